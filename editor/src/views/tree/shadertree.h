// The shader tree: every shader of the open file with its fixed and GLSL
// stages. Activating an item makes its shader the one being edited (shown
// bold); selecting a stage item of that shader selects the stage; the
// active shader is renamed in place through the document. Changes the
// selection through the selection code and tells the document; follows the
// document's signals (shaders added, removed, renamed, stages changed, the
// view of an undone step). Holds no shader pointers: each item carries
// what it stands for (ShaderTreeItem), a shader item the stored name.
#pragma once
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "common/scopedconnection.h"
#include "common/shaderfilter.h"
#include "views/tree/shadertreeitem.h"

class CShader;
class EditorDocument;
class wxImageList;
class wxMenu;
struct editView_t;

class ShaderTree : public wxTreeCtrl {
public:
    // images: the 16 x 16 icons (not owned); document outlives the tree.
    ShaderTree(wxWindow* parent, EditorDocument* document, wxImageList* images);

    // Deletes every item and lists the shader manager's shaders again (those
    // the filter lets through); the selected shader's item, when listed, is
    // the active one (none after New and Open, which clear the selection).
    void Rebuild();
    // Lists only the shaders whose names contain text, compared without
    // regard to letter case; empty text lists them all.
    void SetFilter(const wxString& text);
    const wxString& GetFilter() const { return m_filter.GetText(); }
    // Adds the Shader menu's commands to the context menu (the frame's).
    void SetContextCommands(std::function<void(wxMenu*)> append) { m_appendCommands = std::move(append); }
    // Appends a shader item without children and makes it the active
    // (bold) item; the tree's selection does not move.
    void AddShaderItem(const char* name);
    // Deletes the item of the shader named name; when it was the
    // active item, no item is active afterwards.
    void RemoveShaderItem(const char* name);
    // Recreates the folders and stage items of the shader named name from
    // the shader's current stages.
    void RefreshShaderItem(const char* name);

    wxTreeItemId GetRootItem() const { return m_rootItem; }
    wxTreeItemId GetSelectedShaderItem() const { return m_selectedShaderItem; }
    // The item of the shader named name (the stored bytes), or an empty id.
    wxTreeItemId FindShaderItem(const char* name) const;
    // Activates the item of the shader named name and selects its first
    // stage item, as a double click on the shader and a click on the stage
    // would; false, changing nothing, when no shader item has that name.
    bool ShowShader(const char* name);
    // Starts the in-place rename of the active shader (the context menu's
    // "Rename", F2); nothing without one.
    void StartRename();

private:
    void OnSelChanged(wxTreeEvent& event);
    // Selects the stage of a stage item of the active shader (the globals,
    // then EditorFrame::RefreshAll); any other item changes nothing.
    void SelectStageItem(const wxTreeItemId& item);
    void OnItemActivated(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);

    // The document's signals.
    void ConnectDocument();
    void OnShaderAdded(CShader* shader, unsigned index);
    void OnShaderRenamed(CShader* shader, const std::string& oldName);
    // The active (bold) item follows the selected shader.
    void ShowActiveShader();
    void SetActiveItem(const wxTreeItemId& item);
    // Expansion of the active shader's item and folders, as editView_t bits.
    void CaptureView(editView_t* view) const;
    void RestoreView(const editView_t& view);

    void AppendStageItems(const wxTreeItemId& shaderItem, const CShader* shader);
    // A shader's item at position among the root's children, labelled with
    // the name as the toolkit shows engine text.
    wxTreeItemId InsertShaderItem(size_t position, const std::string& name);
    // What an item stands for; null for the hidden root.
    const ShaderTreeItem* ItemOf(const wxTreeItemId& item) const;
    // Highlights the item of the selected stage when it belongs to the
    // active shader's item.
    void HighlightSelectedStage(const wxTreeItemId& shaderItem);
    // The item of the selected stage under a shader item, or an empty id.
    wxTreeItemId SelectedStageItem(const wxTreeItemId& shaderItem) const;
    bool PassesFilter(const std::string& name) const;
    // The child of parent of this kind (and stage index), or an empty id.
    wxTreeItemId Child(const wxTreeItemId& parent, eShaderTreeItem kind, unsigned index = 0) const;
    // The child of the root an item belongs to, or an empty id.
    wxTreeItemId ShaderItemOf(wxTreeItemId item) const;
    // The shader a shader item stands for, or null.
    CShader* ShaderOf(const wxTreeItemId& shaderItem) const;
    // The rename checks; false (after any message) when the edit is refused.
    bool AcceptNewName(const wxString& name, const wxString& current);
    void ShowRenameError(const wxString& reason);

    EditorDocument* m_document;           // not owned
    std::vector<ScopedConnection> m_connections;  // the document's signals followed
    bool m_restoring = false;             // RestoreView is selecting items
    wxTreeItemId m_rootItem;              // "Shaders", hidden
    wxTreeItemId m_selectedShaderItem;    // the active shader's item, bold; may be empty
    std::function<void(wxMenu*)> m_appendCommands;  // see SetContextCommands
    ShaderFilter m_filter;                // empty lists every shader
    bool m_highlighting = false;          // set while HighlightSelectedStage moves the highlight
};
