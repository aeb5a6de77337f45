// The shader tree: items, activation, stage selection and in-place rename.
//
// Sections: construction and items; activation and stage selection; rename;
// following the document.
#include "views/tree/shadertree.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <set>

#include "common/dialogs.h"
#include "document/core/engine.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "doc/document.h"
#include "common/editorids.h"
#include "common/enginetext.h"
#include "doc/selection.h"
#include "views/tree/shadertreeitem.h"

namespace {
// The stage patterns take the zero-based stage index, so a shader's first fixed stage reads "Fixed
// Stage #0".
const char* const FIXED_FOLDER_LABEL = "Fixed Path Stages";
const char* const GLSL_FOLDER_LABEL = "GLSL Path Stages";
const char* const FIXED_STAGE_PATTERN = "Fixed Stage #%i";
const char* const GLSL_STAGE_PATTERN = "GLSL Stage #%i";
// editView_t::expanded bits.
constexpr unsigned EXPANDED_SHADER = 1, EXPANDED_FIXED = 2, EXPANDED_GLSL = 4;
// Longest name the tree lets through, in characters.
constexpr size_t SHADER_MAX_TYPED_NAME = SHADER_MAX_NAME_LENGTH - 1;

// The group and stage kinds of one path.
eShaderTreeItem GroupKind(bool glsl) { return glsl ? eShaderTreeItem_GLSLGroup : eShaderTreeItem_FixedGroup; }
// SelectStageItem uses this to check that a stage item's kind matches the path it reads the stage
// from.
eShaderTreeItem StageKind(bool glsl) { return glsl ? eShaderTreeItem_GLSLStage : eShaderTreeItem_FixedStage; }
}  // namespace

// ---- construction and items ------------------------------------------------

ShaderTree::ShaderTree(wxWindow* parent, EditorDocument* document, wxImageList* images)
    : wxTreeCtrl(parent, ID_SHADER_TREE, wxDefaultPosition, wxSize(-1, 150),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT,
                 wxDefaultValidator, "treeCtrl"),
      m_document(document) {
    SetMinSize(wxSize(-1, 150));
    // The root is hidden and every shader item is its direct child; ShaderItemOf, FindShaderItem
    // and the insert positions rely on that depth.
    m_rootItem = AddRoot("Shaders");
    Selection_Clear();
    SetImageList(images);  // not owned
    ConnectDocument();

    Bind(wxEVT_TREE_SEL_CHANGED, &ShaderTree::OnSelChanged, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &ShaderTree::OnItemActivated, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &ShaderTree::OnBeginLabelEdit, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &ShaderTree::OnEndLabelEdit, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ShaderTree::OnItemRightClick, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_KEY_DOWN, &ShaderTree::OnKeyDown, this, ID_SHADER_TREE);
    // The context menu's chosen command is sent through this tree's ProcessWindowEvent, so Rename
    // lands here while the other commands travel on to the parents.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StartRename(); }, ID_RENAME_SHADER);
}

// Adds at most two folders, fixed before GLSL, each only when the shader has stages of that path.
// Each stage item stores its index, which Child matches later. A null shader (the manager no
// longer finds it) leaves the item without children.
void ShaderTree::AppendStageItems(const wxTreeItemId& shaderItem, const CShader* shader) {
    if (!shader) return;
    if (shader->m_numFixedStages > 0) {
        const wxTreeItemId folder = AppendItem(shaderItem, FIXED_FOLDER_LABEL, eIcon_FixedFolder, -1,
                                               new ShaderTreeItem(eShaderTreeItem_FixedGroup));
        for (unsigned n = 0; n < shader->m_numFixedStages; ++n)
            AppendItem(folder, wxString::Format(FIXED_STAGE_PATTERN, static_cast<int>(n)),
                       eIcon_FixedStage, -1, new ShaderTreeItem(eShaderTreeItem_FixedStage, n));
    }
    if (shader->m_numGLSLStages > 0) {
        const wxTreeItemId folder = AppendItem(shaderItem, GLSL_FOLDER_LABEL, eIcon_GLSLFolder, -1,
                                               new ShaderTreeItem(eShaderTreeItem_GLSLGroup));
        for (unsigned n = 0; n < shader->m_numGLSLStages; ++n)
            AppendItem(folder, wxString::Format(GLSL_STAGE_PATTERN, static_cast<int>(n)),
                       eIcon_GLSLStage, -1, new ShaderTreeItem(eShaderTreeItem_GLSLStage, n));
    }
}

// position counts the root's listed children, not the manager's shaders (see OnShaderAdded). The
// item stores the engine name, which lookups compare instead of the displayed label.
wxTreeItemId ShaderTree::InsertShaderItem(size_t position, const std::string& name) {
    return InsertItem(m_rootItem, position, EngineText_ToWx(name), eIcon_Shader, eIcon_ShaderSelected,
                      new ShaderTreeItem(name));
}

// The hidden root has no item data, so it gives null, as an invalid id does.
const ShaderTreeItem* ShaderTree::ItemOf(const wxTreeItemId& item) const {
    return item.IsOk() ? static_cast<const ShaderTreeItem*>(GetItemData(item)) : nullptr;
}

// Freeze and Thaw hold back painting while every item is deleted and made again in the manager's
// order. A selected shader the filter rejects gets no item, so m_selectedShaderItem stays empty.
// Only the active shader is expanded again; the other shaders come back collapsed.
void ShaderTree::Rebuild() {
    Freeze();
    DeleteAllItems();
    // DeleteAllItems also removes the root, so it is added again, and the old active id, which no
    // longer names an item, is dropped.
    m_rootItem = AddRoot("Shaders");
    m_selectedShaderItem = wxTreeItemId();
    const CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const CShader* shader = manager->GetShader(i);
        if (!PassesFilter(shader->m_name)) continue;
        const wxTreeItemId item = InsertShaderItem(GetChildrenCount(m_rootItem, false), shader->GetName());
        AppendStageItems(item, shader);
        if (shader == g_selectedShader) {
            m_selectedShaderItem = item;
            SetItemBold(item, true);
        }
    }
    if (m_selectedShaderItem.IsOk()) {
        Expand(m_selectedShaderItem);
        HighlightSelectedStage(m_selectedShaderItem);
    }
    Thaw();
}

// A text event that leaves Set returning false costs no rebuild.
void ShaderTree::SetFilter(const wxString& text) {
    if (m_filter.Set(text)) Rebuild();
}

bool ShaderTree::PassesFilter(const std::string& name) const { return m_filter.Passes(name); }

// A null name gets an empty label. The item goes at the end and becomes the bold active item, but
// neither the global selection nor the document is told.
void ShaderTree::AddShaderItem(const char* name) {
    SetActiveItem(InsertShaderItem(GetChildrenCount(m_rootItem, false), name ? name : ""));
}

// The synthetic activation runs OnItemActivated, which makes the shader active and tells the
// document. Selecting the first stage then normally reaches SelectStageItem through OnSelChanged.
// A shader without stages still returns true.
bool ShaderTree::ShowShader(const char* name) {
    const wxTreeItemId shaderItem = FindShaderItem(name);
    if (!shaderItem.IsOk()) return false;
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, this, shaderItem);
    ProcessWindowEvent(activate);
    // The first folder's first item: fixed stages come before GLSL ones.
    wxTreeItemIdValue cookie;
    const wxTreeItemId folder = GetFirstChild(shaderItem, cookie);
    const wxTreeItemId stage = folder.IsOk() ? GetFirstChild(folder, cookie) : wxTreeItemId();
    if (stage.IsOk()) {
        EnsureVisible(stage);
        SelectItem(stage);
    }
    return true;
}

// Only the root's direct children are searched, and by stored name, so a shader the filter hides
// is not found and an item whose label is being edited still matches.
wxTreeItemId ShaderTree::FindShaderItem(const char* name) const {
    if (!name) return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(m_rootItem, cookie); item.IsOk();
         item = GetNextChild(m_rootItem, cookie))
        if (const ShaderTreeItem* data = ItemOf(item); data && data->GetName() == name) return item;
    return wxTreeItemId();
}

void ShaderTree::RemoveShaderItem(const char* name) {
    const wxTreeItemId item = FindShaderItem(name);
    if (!item.IsOk()) return;
    // The active id is cleared before Delete so that no later comparison uses the id of a deleted
    // item.
    const bool wasActive = item == m_selectedShaderItem;
    if (wasActive) m_selectedShaderItem = wxTreeItemId();
    Delete(item);
    // Once idle, the toolkit's tree highlights a neighbour of a deleted
    // selection, which is not being edited. With the active shader gone the
    // hidden root takes the selection instead (where the tree itself puts it
    // when nothing else is), so nothing visible is highlighted.
    if (wasActive) {
        UnselectAll();
        SelectItem(m_rootItem);
    }
}

// Only the stage folders are rebuilt, after the document reports a change to the shader's stages.
// The shader is looked up again by name, so one the manager no longer knows keeps an item without
// folders.
void ShaderTree::RefreshShaderItem(const char* name) {
    const wxTreeItemId item = FindShaderItem(name);
    if (!item.IsOk()) return;
    // The folders the user opened stay open and the selected stage stays
    // highlighted; a folder new to the shader opens to show its stage.
    const bool shaderOpen = IsExpanded(item);
    // Folders are remembered by kind because their ids die with DeleteChildren. A kind that was
    // not there before is missing from the set, so its new folder opens.
    std::set<eShaderTreeItem> closedFolders;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId folder = GetFirstChild(item, cookie); folder.IsOk();
         folder = GetNextChild(item, cookie))
        if (!IsExpanded(folder)) closedFolders.insert(ItemOf(folder)->GetKind());
    DeleteChildren(item);
    AppendStageItems(item, CShaderManager::GetInstance()->FindShader(name));
    for (wxTreeItemId folder = GetFirstChild(item, cookie); folder.IsOk();
         folder = GetNextChild(item, cookie))
        if (!closedFolders.count(ItemOf(folder)->GetKind())) Expand(folder);
    // The shader opens when it was open or when no folder was closed. For example, a collapsed
    // shader without stages that gains its first fixed stage has an empty set, so both the shader
    // and the new folder open.
    if (shaderOpen || closedFolders.empty()) Expand(item);
    HighlightSelectedStage(item);
}

void ShaderTree::HighlightSelectedStage(const wxTreeItemId& shaderItem) {
    // The highlight is moved only on the active item and only while a stage is selected.
    // m_highlighting makes OnSelChanged ignore the event that SelectItem sends, so the stage is
    // not selected again from the tree.
    if (!g_selectedShader || shaderItem != m_selectedShaderItem || !g_selectedShaderStage) return;
    const wxTreeItemId stage = SelectedStageItem(shaderItem);
    if (!stage.IsOk()) return;
    // The stage is selected already: only the highlight moves.
    m_highlighting = true;
    SelectItem(stage);
    m_highlighting = false;
}

// Maps the global stage back to an item. A negative IndexOfStage means the shader does not hold
// the stage. The index is then looked for in the folder of the stage's own path, and any missing
// step gives an empty id.
wxTreeItemId ShaderTree::SelectedStageItem(const wxTreeItemId& shaderItem) const {
    const CShader* shader = g_selectedShader;
    const CShaderStage* stage = g_selectedShaderStage;
    if (!shader || !stage) return wxTreeItemId();
    const int index = shader->IndexOfStage(stage);
    if (index < 0) return wxTreeItemId();
    const wxTreeItemId folder = Child(shaderItem, GroupKind(stage->m_isGLSL));
    return Child(folder, StageKind(stage->m_isGLSL), static_cast<unsigned>(index));
}

// ---- activation and stage selection -----------------------------------------

wxTreeItemId ShaderTree::ShaderItemOf(wxTreeItemId item) const {
    // Climbs until the parent is the hidden root, so a stage, a folder or the shader item itself
    // all give the shader item. The root, whose parent is invalid, gives an empty id.
    while (item.IsOk()) {
        const wxTreeItemId parent = GetItemParent(item);
        if (parent == m_rootItem) return item;
        item = parent;
    }
    return wxTreeItemId();
}

// The shader is looked up by stored name on each call, so null comes back for folders, stages, and
// shaders the manager no longer has.
CShader* ShaderTree::ShaderOf(const wxTreeItemId& shaderItem) const {
    const ShaderTreeItem* data = ItemOf(shaderItem);
    if (!data || data->GetKind() != eShaderTreeItem_Shader) return nullptr;
    return CShaderManager::GetInstance()->FindShader(data->GetName().c_str());
}

void ShaderTree::OnItemActivated(wxTreeEvent& event) {
    const wxTreeItemId shaderItem = ShaderItemOf(event.GetItem());
    // Activating the already active shader does nothing, so the document sees no second change.
    // Activating the root clears the active item and still tells the document, without calling
    // Selection_SetShader.
    if (shaderItem == m_selectedShaderItem) return;
    SetActiveItem(shaderItem);
    if (shaderItem.IsOk()) Selection_SetShader(ShaderOf(shaderItem));
    m_document->SelectionChanged();
}

void ShaderTree::OnSelChanged(wxTreeEvent& event) {
    // Selections that HighlightSelectedStage or RestoreView make are ignored, so only the user's
    // clicks and ShowShader change the selected stage.
    if (!m_highlighting && !m_restoring) SelectStageItem(event.GetItem());
}

void ShaderTree::SelectStageItem(const wxTreeItemId& item) {
    // Only a leaf two levels below the active shader is accepted. A shader item without stages is
    // a leaf too, and the folder-is-root test drops it.
    if (!item.IsOk() || item == m_rootItem || ItemHasChildren(item)) return;
    const wxTreeItemId folder = GetItemParent(item);
    if (folder == m_rootItem) return;
    if (!m_selectedShaderItem.IsOk() || GetItemParent(folder) != m_selectedShaderItem) return;
    CShader* shader = g_selectedShader;
    if (!shader) return;  // the active item names no shader the manager knows

    const ShaderTreeItem* data = ItemOf(item);
    // A stage that GetStage no longer finds leaves the selected stage as it was, yet the document
    // is still told.
    const bool glsl = data && data->GetKind() == eShaderTreeItem_GLSLStage;
    if (data && data->GetKind() == StageKind(glsl))
        if (CShaderStage* stage = shader->GetStage(glsl, data->GetIndex())) Selection_SetStage(stage);
    m_document->SelectionChanged();
}

// ---- rename --------------------------------------------------------------------

// The right click picks what it is on, as a double click on its shader and
// a click on a stage would, then opens the menu.
void ShaderTree::OnItemRightClick(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    const wxTreeItemId shaderItem = ShaderItemOf(item);
    // A click that is on no shader's branch opens no menu.
    if (!shaderItem.IsOk()) return;
    if (shaderItem != m_selectedShaderItem) {
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, this, shaderItem);
        ProcessWindowEvent(activate);
    }
    // An item that was already selected sends no selection event when selected again, so the stage
    // is picked directly instead.
    if (item != GetSelection()) SelectItem(item);
    else SelectStageItem(item);  // selected before its shader was active
    wxMenu menu;
    menu.Append(ID_RENAME_SHADER, "Rena&me\tF2", "Rename the shader being edited");
    menu.Enable(ID_RENAME_SHADER, m_selectedShaderItem.IsOk());
    menu.AppendSeparator();
    if (m_appendCommands) m_appendCommands(&menu);
    const int chosen = Dialogs().PopupMenu(this, menu);
    // wxID_NONE is taken as a dismissed menu.
    if (chosen == wxID_NONE) return;
    // Rename is the tree's; the Shader menu's commands travel up to the frame.
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(this);
    // Command events propagate, so ID_RENAME_SHADER is caught by the tree's own binding and every
    // other command reaches the parents.
    ProcessWindowEvent(command);
}

void ShaderTree::StartRename() {
    if (m_selectedShaderItem.IsOk()) EditLabel(m_selectedShaderItem);
}

void ShaderTree::OnKeyDown(wxTreeEvent& event) {
    // F2 is consumed; other keys are skipped so the tree's own navigation still handles them.
    if (event.GetKeyCode() == WXK_F2) StartRename();
    else event.Skip();
}

void ShaderTree::OnBeginLabelEdit(wxTreeEvent& event) {
    // Only the active shader's label can be edited; folders, stages and other shaders are vetoed.
    if (!event.GetItem().IsOk() || event.GetItem() != m_selectedShaderItem) event.Veto();
}

void ShaderTree::ShowRenameError(const wxString& reason) {
    Dialogs().Message(this, "Unable to rename shader: " + reason, "Error", wxICON_ERROR);
}

bool ShaderTree::AcceptNewName(const wxString& name, const wxString& current) {
    // An empty or unchanged name is dropped without a message, and a cancelled edit arrives empty.
    // After that the checks run in order (length, spaces, the writer's reason), and only the first
    // failure is shown.
    if (name.empty() || name == current) return false;
    if (name.length() > SHADER_MAX_TYPED_NAME) {
        ShowRenameError(wxString::Format("Shader names cannot be longer than %i characters.",
                                         static_cast<int>(SHADER_MAX_TYPED_NAME)));
        return false;
    }
    if (name.Find(' ') != wxNOT_FOUND) {
        ShowRenameError("Shader names cannot contain spaces.");
        return false;
    }
    // A name the .lshader writer would leave out would vanish at the next save.
    if (const char* reason = CLShaderLoader::UnwritableNameReason(EngineText_FromWx(name).c_str())) {
        ShowRenameError(reason);
        return false;
    }
    return true;
}

void ShaderTree::OnEndLabelEdit(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    ENGINE_ASSERT(item.IsOk() && item == m_selectedShaderItem);
    // The label is set here (or kept): the toolkit must not apply the text.
    event.Veto();
    if (!item.IsOk() || item != m_selectedShaderItem) return;

    // Only trailing spaces are trimmed. "water  " becomes "water", while a leading space still
    // fails the space check.
    wxString name = event.IsEditCancelled() ? wxString() : event.GetLabel();
    name.Trim(true);
    const wxString current = GetItemText(item);
    if (!AcceptNewName(name, current)) return;

    CShader* shader = ShaderOf(item);
    // The document renames the item (as stored: lower case), see OnShaderRenamed.
    if (!m_document->RenameShader(shader, EngineText_FromWx(name)))
        ShowRenameError(wxString::Format("A shader already exists with the name %s.", name));
}

// ---- following the document ------------------------------------------------------

void ShaderTree::ConnectDocument() {
    std::vector<ScopedConnection>& c = m_connections;
    c.push_back(m_document->shaderAdded.Connect([this](CShader* shader, unsigned index) { OnShaderAdded(shader, index); }));
    c.push_back(m_document->shaderRemoved.Connect(
        [this](CShader*, const std::string& name) { RemoveShaderItem(name.c_str()); }));
    c.push_back(m_document->shaderRenamed.Connect(
        [this](CShader* shader, const std::string& oldName) { OnShaderRenamed(shader, oldName); }));
    c.push_back(m_document->stagesChanged.Connect([this](CShader* shader) { RefreshShaderItem(shader->GetName()); }));
    // The document's selection change only moves the bold active mark; it selects no stage item.
    c.push_back(m_document->selectionChanged.Connect([this] { ShowActiveShader(); }));
    c.push_back(m_document->captureView.Connect([this](editView_t* view) { CaptureView(view); }));
    c.push_back(m_document->restoreView.Connect([this](const editView_t& view) { RestoreView(view); }));
}

// index is the shader's place in the manager's list; among the listed
// items it comes after the shaders before it that the filter lets through.
void ShaderTree::OnShaderAdded(CShader* shader, unsigned index) {
    // Example: the manager lists "wall", "floor", "wallpaper", the filter is "wall", and "wall2"
    // arrives at index 3. Shaders 0 and 2 pass, so listed is 2 and the new item becomes the third
    // one shown. Stopping at GetShaderCount keeps an index past the end from being read.
    if (!PassesFilter(shader->m_name)) return;
    const CShaderManager* manager = CShaderManager::GetInstance();
    unsigned listed = 0;
    for (unsigned i = 0; i < index && i < manager->GetShaderCount(); ++i)
        if (PassesFilter(manager->GetShader(i)->m_name)) ++listed;
    AppendStageItems(InsertShaderItem(listed, shader->GetName()), shader);
}

void ShaderTree::OnShaderRenamed(CShader* shader, const std::string& oldName) {
    // With an empty filter only the stored name and the label change, so the item keeps its place,
    // its open folders and its selection.
    if (!m_filter.IsEmpty()) {  // the new name may be filtered in or out
        Rebuild();
        return;
    }
    const wxTreeItemId item = FindShaderItem(oldName.c_str());
    if (!item.IsOk()) return;
    // The stored name is updated so that later FindShaderItem calls match the new name.
    static_cast<ShaderTreeItem*>(GetItemData(item))->SetName(shader->GetName());
    SetItemText(item, EngineText_ToWx(shader->GetName()));
}

void ShaderTree::SetActiveItem(const wxTreeItemId& item) {
    // The bold mark moves from the old active item to the new one; an empty id leaves no shader
    // bold.
    if (item == m_selectedShaderItem) return;
    if (m_selectedShaderItem.IsOk()) SetItemBold(m_selectedShaderItem, false);
    if (item.IsOk()) SetItemBold(item, true);
    m_selectedShaderItem = item;
}

void ShaderTree::ShowActiveShader() {
    // When the active item already names the selected shader, nothing changes. A selected shader
    // the filter hides leaves no active item.
    if (!g_selectedShader) return;  // an active item may name no known shader
    const ShaderTreeItem* active = ItemOf(m_selectedShaderItem);
    if (active && active->GetName() == g_selectedShader->GetName()) return;
    SetActiveItem(FindShaderItem(g_selectedShader->GetName()));
}

void ShaderTree::CaptureView(editView_t* view) const {
    const wxTreeItemId item = m_selectedShaderItem;
    // Bits are only ORed in, so the caller's starting value stays. Without an active item nothing
    // is written.
    if (!item.IsOk()) return;
    auto expanded = [this](const wxTreeItemId& part) { return part.IsOk() && IsExpanded(part); };
    if (expanded(item)) view->expanded |= EXPANDED_SHADER;
    if (expanded(Child(item, eShaderTreeItem_FixedGroup))) view->expanded |= EXPANDED_FIXED;
    if (expanded(Child(item, eShaderTreeItem_GLSLGroup))) view->expanded |= EXPANDED_GLSL;
}

// The document has selected what view names; the tree shows it.
void ShaderTree::RestoreView(const editView_t& view) {
    // m_restoring keeps the SelectItem below from being taken as the user choosing a stage.
    m_restoring = true;
    // Both no selected shader and a filtered-out one give an empty id, which clears the active
    // item and restores nothing else.
    const wxTreeItemId item = g_selectedShader ? FindShaderItem(g_selectedShader->GetName()) : wxTreeItemId();
    SetActiveItem(item);
    if (item.IsOk()) {
        const struct { unsigned bit; wxTreeItemId id; } parts[] = {
            {EXPANDED_SHADER, item},
            {EXPANDED_FIXED, Child(item, eShaderTreeItem_FixedGroup)},
            {EXPANDED_GLSL, Child(item, eShaderTreeItem_GLSLGroup)}};
        for (const auto& part : parts) {
            if (!part.id.IsOk()) continue;
            if (view.expanded & part.bit) Expand(part.id);
            else Collapse(part.id);
        }
        const wxTreeItemId stage = SelectedStageItem(item);
        // Without a selected stage item, the shader item itself is selected.
        const wxTreeItemId selected = stage.IsOk() ? stage : item;
        EnsureVisible(selected);
        SelectItem(selected);
    }
    m_restoring = false;
}

wxTreeItemId ShaderTree::Child(const wxTreeItemId& parent, eShaderTreeItem kind, unsigned index) const {
    // An invalid parent gives an empty id, so lookups can pass through a missing folder, as
    // SelectedStageItem does.
    if (!parent.IsOk()) return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk(); item = GetNextChild(parent, cookie))
        if (const ShaderTreeItem* data = ItemOf(item); data && data->GetKind() == kind && data->GetIndex() == index)
            return item;
    return wxTreeItemId();
}
