// The shader tree: items, activation, stage selection and in-place rename.
//
// Sections: construction and items; activation and stage selection; rename;
// following the document.
#include "shadertree.h"

#include <wx/msgdlg.h>

#include <cstdio>

#include "dialogs.h"
#include "document/core/engine.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document.h"
#include "editorids.h"
#include "enginetext.h"
#include "selection.h"

namespace {
// The folder labels are also looked up by text (Child) when views are captured and restored, so
// the labels made here and those searched for must match.
const char* const FIXED_FOLDER_LABEL = "Fixed Path Stages";
const char* const GLSL_FOLDER_LABEL = "GLSL Path Stages";
// The stage patterns both make the labels and parse them back in StageNumber; OnSelChanged also
// tells the kinds apart by the prefix "Fixed Stage", so all three must change together.
const char* const FIXED_STAGE_PATTERN = "Fixed Stage #%i";
const char* const GLSL_STAGE_PATTERN = "GLSL Stage #%i";
// editView_t::expanded bits.
constexpr unsigned EXPANDED_SHADER = 1, EXPANDED_FIXED = 2, EXPANDED_GLSL = 4;
// Longest name the tree lets through, in characters.
constexpr size_t SHADER_MAX_TYPED_NAME = SHADER_MAX_NAME_LENGTH - 1;

// The stage number in a stage item's label, or -1.
int StageNumber(const wxString& label, const char* pattern) {
    // sscanf has to match the whole literal prefix before the number: "GLSL Stage #3" gives 3 with
    // the GLSL pattern and -1 with the fixed one, which fails at its first letter.
    int number = -1;
    const std::string text(label.utf8_str());
    if (std::sscanf(text.c_str(), pattern, &number) != 1) return -1;
    return number;
}
}  // namespace

// ---- construction and items ------------------------------------------------

ShaderTree::ShaderTree(wxWindow* parent, EditorDocument* document, wxImageList* images)
    : wxTreeCtrl(parent, ID_SHADER_TREE, wxDefaultPosition, wxSize(-1, 150),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT,
                 wxDefaultValidator, "treeCtrl"),
      m_document(document) {
    // The root is hidden (wxTR_HIDE_ROOT), so shader items show as the top level.
    SetMinSize(wxSize(-1, 150));
    m_rootItem = AddRoot("Shaders");
    // The tree starts with no shader or stage selected.
    Selection_Clear();
    SetImageList(images);  // not owned
    ConnectDocument();

    Bind(wxEVT_TREE_SEL_CHANGED, &ShaderTree::OnSelChanged, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &ShaderTree::OnItemActivated, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &ShaderTree::OnBeginLabelEdit, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &ShaderTree::OnEndLabelEdit, this, ID_SHADER_TREE);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ShaderTree::OnItemRightClick, this, ID_SHADER_TREE);
}

// Stages are numbered from 0 in their folder, and a folder exists only for a kind with at least
// one stage, so the first child of a shader item is the fixed folder when there is one.
void ShaderTree::AppendStageItems(const wxTreeItemId& shaderItem, const CShader* shader) {
    if (!shader) return;
    if (shader->m_numFixedStages > 0) {
        const wxTreeItemId folder = AppendItem(shaderItem, FIXED_FOLDER_LABEL, eIcon_FixedFolder);
        for (unsigned n = 0; n < shader->m_numFixedStages; ++n)
            AppendItem(folder, wxString::Format(FIXED_STAGE_PATTERN, static_cast<int>(n)),
                       eIcon_FixedStage);
    }
    if (shader->m_numGLSLStages > 0) {
        const wxTreeItemId folder = AppendItem(shaderItem, GLSL_FOLDER_LABEL, eIcon_GLSLFolder);
        for (unsigned n = 0; n < shader->m_numGLSLStages; ++n)
            AppendItem(folder, wxString::Format(GLSL_STAGE_PATTERN, static_cast<int>(n)),
                       eIcon_GLSLStage);
    }
}

void ShaderTree::Rebuild() {
    // DeleteAllItems leaves every stored item id stale, so the active item is forgotten and no
    // item is bold afterwards.
    DeleteAllItems();
    m_rootItem = AddRoot("Shaders");
    m_selectedShaderItem = wxTreeItemId();
    const CShaderManager* manager = CShaderManager::GetInstance();
    // Items follow the manager's order, the same order by index that OnShaderAdded keeps when it
    // inserts.
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        const CShader* shader = manager->GetShader(i);
        const wxTreeItemId item = AppendItem(m_rootItem, EngineText_ToWx(shader->GetName()),
                                             eIcon_Shader, eIcon_ShaderSelected);
        AppendStageItems(item, shader);
    }
}

void ShaderTree::AddShaderItem(const char* name) {
    // The new item becomes the bold active item, but the global selection is not changed here.
    SetActiveItem(AppendItem(m_rootItem, EngineText_ToWx(name), eIcon_Shader, eIcon_ShaderSelected));
}

bool ShaderTree::ShowShader(const char* name) {
    const wxTreeItemId shaderItem = FindShaderItem(name);
    if (!shaderItem.IsOk()) return false;
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, this, shaderItem);
    // The activation event is processed at once, so OnItemActivated has made the shader active
    // before its stage is selected below.
    ProcessWindowEvent(activate);
    // The first folder's first item: fixed stages come before GLSL ones.
    wxTreeItemIdValue cookie;
    const wxTreeItemId folder = GetFirstChild(shaderItem, cookie);
    const wxTreeItemId stage = folder.IsOk() ? GetFirstChild(folder, cookie) : wxTreeItemId();
    if (stage.IsOk()) {
        EnsureVisible(stage);
        // Selecting the stage fires OnSelChanged, which selects that stage since its shader is now
        // the active one; a shader without stages stays selected as a whole.
        SelectItem(stage);
    }
    return true;
}

wxTreeItemId ShaderTree::FindShaderItem(const char* name) const {
    const wxString label = EngineText_ToWx(name);
    wxTreeItemIdValue cookie;
    // A linear scan over the top-level items; the first whose text equals the converted name wins.
    for (wxTreeItemId item = GetFirstChild(m_rootItem, cookie); item.IsOk();
         item = GetNextChild(m_rootItem, cookie))
        if (GetItemText(item) == label) return item;
    return wxTreeItemId();
}

void ShaderTree::RemoveShaderItem(const char* name) {
    const wxTreeItemId item = FindShaderItem(name);
    if (!item.IsOk()) return;
    // The active id is cleared before Delete so that it never refers to a removed item.
    if (item == m_selectedShaderItem) m_selectedShaderItem = wxTreeItemId();
    Delete(item);
}

void ShaderTree::RefreshShaderItem(const char* name) {
    const wxTreeItemId item = FindShaderItem(name);
    if (!item.IsOk()) return;
    // The children are rebuilt from the manager's current stage counts; a name the manager no
    // longer knows leaves the item with no children.
    DeleteChildren(item);
    AppendStageItems(item, CShaderManager::GetInstance()->FindShader(name));
}

// ---- activation and stage selection -----------------------------------------

wxTreeItemId ShaderTree::ShaderItemOf(wxTreeItemId item) const {
    // Climbs until the parent is the hidden root: a shader item gives itself, a folder or stage
    // its shader item, and the root (whose parent is invalid) an invalid id.
    while (item.IsOk()) {
        const wxTreeItemId parent = GetItemParent(item);
        if (parent == m_rootItem) return item;
        item = parent;
    }
    return wxTreeItemId();
}

CShader* ShaderTree::ShaderOfLabel(const wxString& label) const {
    const CShaderManager* manager = CShaderManager::GetInstance();
    // The label is first read as UTF-8 for the lookup.
    if (CShader* shader = manager->FindShader(EngineText_FromWx(label).c_str())) return shader;
    // A name that is not UTF-8 is shown as Latin-1.
    return manager->FindShader(EngineText_FromWx(label, true).c_str());
}

void ShaderTree::OnItemActivated(wxTreeEvent& event) {
    const wxTreeItemId shaderItem = ShaderItemOf(event.GetItem());
    // Activating any part of the already active shader does nothing; this also covers an invalid
    // item while none is active.
    if (shaderItem == m_selectedShaderItem) return;
    SetActiveItem(shaderItem);
    // A label the manager does not know sets a null shader, and the document is still told that
    // the selection changed.
    if (shaderItem.IsOk()) Selection_SetShader(ShaderOfLabel(GetItemText(shaderItem)));
    m_document->SelectionChanged();
}

void ShaderTree::OnSelChanged(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    // Items with children (shaders with stages, folders) and any change made while RestoreView
    // runs are ignored; only leaf stage items go on.
    if (m_restoring || !item.IsOk() || item == m_rootItem || ItemHasChildren(item)) return;
    const wxTreeItemId folder = GetItemParent(item);
    // A top-level leaf is a shader without stages, not a stage.
    if (folder == m_rootItem) return;
    // Stages of a shader other than the active one do not change the selection; the user must
    // activate that shader first.
    if (!m_selectedShaderItem.IsOk() || GetItemParent(folder) != m_selectedShaderItem) return;
    CShader* shader = g_selectedShader;
    if (!shader) return;  // the active item names no shader the manager knows

    const wxString label = GetItemText(item);
    // Any other leaf under a folder is taken as GLSL; the number must then parse and fall below
    // the shader's count of that kind, or no stage is set.
    if (label.StartsWith("Fixed Stage")) {
        const int n = StageNumber(label, FIXED_STAGE_PATTERN);
        if (n >= 0 && static_cast<unsigned>(n) < shader->m_numFixedStages)
            Selection_SetStage(shader->m_fixedStages[n]);
    } else {
        const int n = StageNumber(label, GLSL_STAGE_PATTERN);
        if (n >= 0 && static_cast<unsigned>(n) < shader->m_numGLSLStages)
            Selection_SetStage(shader->m_glslStages[n]);
    }
    // The document hears of a change even when no stage was set.
    m_document->SelectionChanged();
}

// ---- rename --------------------------------------------------------------------

void ShaderTree::OnItemRightClick(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    // Renaming starts only from a right click on the active shader item.
    if (item.IsOk() && item == m_selectedShaderItem) EditLabel(item);
}

void ShaderTree::OnBeginLabelEdit(wxTreeEvent& event) {
    // Any other item, reached by a keyboard or double click start, is refused.
    if (!event.GetItem().IsOk() || event.GetItem() != m_selectedShaderItem) event.Veto();
}

void ShaderTree::ShowRenameError(const wxString& reason) {
    Dialogs().Message(this, "Unable to rename shader: " + reason, "Error", wxICON_ERROR);
}

bool ShaderTree::AcceptNewName(const wxString& name, const wxString& current) {
    // An empty or unchanged name is dropped silently, with no message; a cancelled edit arrives
    // here as empty.
    if (name.empty() || name == current) return false;
    // The length is counted in wxString characters, not in the bytes of the engine text.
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
    // The assert may be compiled out, so the check is repeated here as a plain return.
    if (!item.IsOk() || item != m_selectedShaderItem) return;

    wxString name = event.IsEditCancelled() ? wxString() : event.GetLabel();
    // Only trailing blanks are trimmed; a leading blank is caught by the space check.
    name.Trim(true);
    const wxString current = GetItemText(item);
    if (!AcceptNewName(name, current)) return;

    CShader* shader = ShaderOfLabel(current);
    // The document renames the item (as stored: lower case), see OnShaderRenamed.
    if (!m_document->RenameShader(shader, EngineText_FromWx(name)))
        ShowRenameError(wxString::Format("A shader already exists with the name %s.", name));
}

// ---- following the document ------------------------------------------------------

void ShaderTree::ConnectDocument() {
    // Each document signal maps to one tree update, so the tree follows the document's changes
    // rather than making them itself.
    m_document->shaderAdded.Connect([this](CShader* shader, unsigned index) { OnShaderAdded(shader, index); });
    m_document->shaderRemoved.Connect(
        [this](CShader*, const std::string& name) { RemoveShaderItem(name.c_str()); });
    m_document->shaderRenamed.Connect(
        [this](CShader* shader, const std::string& oldName) { OnShaderRenamed(shader, oldName); });
    // A stage added or removed rebuilds that shader's folders and stage items under it.
    m_document->stagesChanged.Connect([this](CShader* shader) { RefreshShaderItem(shader->GetName()); });
    m_document->selectionChanged.Connect([this] { ShowActiveShader(); });
    m_document->captureView.Connect([this](editView_t* view) { CaptureView(view); });
    m_document->restoreView.Connect([this](const editView_t& view) { RestoreView(view); });
}

void ShaderTree::OnShaderAdded(CShader* shader, unsigned index) {
    // Inserting at the manager's index keeps the tree in the same order as the manager.
    const wxTreeItemId item = InsertItem(m_rootItem, index, EngineText_ToWx(shader->GetName()),
                                         eIcon_Shader, eIcon_ShaderSelected);
    AppendStageItems(item, shader);
}

void ShaderTree::OnShaderRenamed(CShader* shader, const std::string& oldName) {
    // The item is found by its old text, then shows the name as the shader now stores it.
    const wxTreeItemId item = FindShaderItem(oldName.c_str());
    if (item.IsOk()) SetItemText(item, EngineText_ToWx(shader->GetName()));
}

void ShaderTree::SetActiveItem(const wxTreeItemId& item) {
    // Only one item is bold: the previous one loses it before the new one gets it, and an invalid
    // item leaves none bold.
    if (item == m_selectedShaderItem) return;
    if (m_selectedShaderItem.IsOk()) SetItemBold(m_selectedShaderItem, false);
    if (item.IsOk()) SetItemBold(item, true);
    m_selectedShaderItem = item;
}

void ShaderTree::ShowActiveShader() {
    if (!g_selectedShader) return;  // an active item may name no known shader
    const wxString name = EngineText_ToWx(g_selectedShader->GetName());
    // Nothing changes when the active item already shows this name.
    if (m_selectedShaderItem.IsOk() && GetItemText(m_selectedShaderItem) == name) return;
    SetActiveItem(FindShaderItem(g_selectedShader->GetName()));
}

void ShaderTree::CaptureView(editView_t* view) const {
    const wxTreeItemId item = m_selectedShaderItem;
    if (!item.IsOk()) return;
    // The bits are OR-ed into view->expanded and never cleared here: an expanded shader with only
    // its GLSL folder open adds 1 | 4 = 5.
    auto expanded = [this](const wxTreeItemId& part) { return part.IsOk() && IsExpanded(part); };
    if (expanded(item)) view->expanded |= EXPANDED_SHADER;
    if (expanded(Child(item, FIXED_FOLDER_LABEL))) view->expanded |= EXPANDED_FIXED;
    if (expanded(Child(item, GLSL_FOLDER_LABEL))) view->expanded |= EXPANDED_GLSL;
}

// The document has selected what view names; the tree shows it.
void ShaderTree::RestoreView(const editView_t& view) {
    // While set, the Expand, Collapse and SelectItem calls below do not reach OnSelChanged, so
    // restoring a view does not change the document's selection again.
    m_restoring = true;
    const wxTreeItemId item = g_selectedShader ? FindShaderItem(g_selectedShader->GetName()) : wxTreeItemId();
    SetActiveItem(item);
    if (item.IsOk()) {
        const struct { unsigned bit; wxTreeItemId id; } parts[] = {
            {EXPANDED_SHADER, item},
            {EXPANDED_FIXED, Child(item, FIXED_FOLDER_LABEL)},
            {EXPANDED_GLSL, Child(item, GLSL_FOLDER_LABEL)}};
        for (const auto& part : parts) {
            // A folder the shader no longer has is skipped; its bit has no effect.
            if (!part.id.IsOk()) continue;
            if (view.expanded & part.bit) Expand(part.id);
            else Collapse(part.id);
        }
        wxTreeItemId selected = item;
        // The stage item is looked for by the label it would have: a GLSL stage at index 2 is
        // "GLSL Stage #2" in the GLSL folder. When no such item exists, the shader item itself is
        // selected.
        if (g_selectedShaderStage) {
            const bool glsl = g_selectedShaderStage->m_isGLSL;
            const wxTreeItemId folder = Child(item, glsl ? GLSL_FOLDER_LABEL : FIXED_FOLDER_LABEL);
            const wxString label = wxString::Format(glsl ? GLSL_STAGE_PATTERN : FIXED_STAGE_PATTERN,
                                                    g_selectedShader->IndexOfStage(g_selectedShaderStage));
            if (folder.IsOk() && Child(folder, label).IsOk()) selected = Child(folder, label);
        }
        EnsureVisible(selected);
        SelectItem(selected);
    }
    m_restoring = false;
}

// An invalid parent gives an invalid id, which lets calls be chained, as in Child(Child(item,
// folder), label).
wxTreeItemId ShaderTree::Child(const wxTreeItemId& parent, const wxString& label) const {
    if (!parent.IsOk()) return wxTreeItemId();
    wxTreeItemIdValue cookie;
    // The first child with exactly this text wins.
    for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk(); item = GetNextChild(parent, cookie))
        if (GetItemText(item) == label) return item;
    return wxTreeItemId();
}
