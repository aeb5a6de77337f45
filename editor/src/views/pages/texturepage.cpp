// The "Textures" page: construction, the texture list, the wrap and filter
// controls, and the texture map choice with its preview. The modifier list
// and its choice book are in texturepage_modifiers.cpp.
//
// Sections: construction | showing the selection | texture list |
// wrap and filter | texture map
#include "views/pages/texturepage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "document/core/engine.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "widgets/pagegroup.h"
#include "widgets/pagetooltips.h"
#include "doc/selection.h"
#include "views/pages/texturechoices.h"
#include "views/pages/texturepreviewcanvas.h"
#include "views/pages/texturetables.h"
#include "doc/document.h"
#include "doc/editfiles.h"

namespace {
// Control identifiers of the page, all in the 111xx range; the stage page declares its own
// identifiers from 11201 up.
enum {
    ID_ADD_TEXTURE = 11101,
    ID_REMOVE_TEXTURE = 11102,
    ID_WRAP_S = 11103,
    ID_WRAP_T = 11104,
    ID_FILTER = 11105,
    ID_MIPMAPS = 11106,
    ID_TEXTURE_LIST = 11107,
    ID_TEXTURE_CHOICE = 11108,
    ID_APPLY_TEXTURE_MAP = 11109,
    ID_MODIFIER_LIST = 11110,
    ID_MODIFIER_BOOK = 11111,
    ID_ADD_MODIFIER = 11112,
    ID_REMOVE_MODIFIER = 11113,
    ID_APPLY_MODIFIER = 11114,
    ID_EDIT_IMAGE = 11115
};
// The height given to both the texture list and the modifier list.
constexpr int LIST_ROWS = 6;  // rows a list shows without scrolling

// Tooltips keyed by control identifier, applied to the page's controls by Page_SetToolTips in the
// constructor. The modifier text fields are not listed here: CreateModifierPage builds a tooltip
// for each from its label.
const pageToolTip_t TOOL_TIPS[] = {
    {ID_EDIT_IMAGE, "Opens the image file the selected \"texMap\" names in the desktop's program "
                    "for it; the preview follows each save."},
    {ID_TEXTURE_LIST, "The stage's textures; the one selected is edited below. Saved in .lshader "
                      "as \"textures\" (GLSL stages) or the stage's own \"texMap\"."},
    {ID_ADD_TEXTURE, "Adds a texture to the GLSL stage (\"textures\" in .lshader)."},
    {ID_REMOVE_TEXTURE, "Removes the selected texture from the GLSL stage (\"textures\" in "
                        ".lshader)."},
    {ID_WRAP_S, "How the texture repeats across (S). Saved in .lshader as the first value of "
                "\"wrap\"."},
    {ID_WRAP_T, "How the texture repeats down (T). Saved in .lshader as the second value of "
                "\"wrap\"."},
    {ID_FILTER, "How the texture is sampled. Saved in .lshader as \"filter\" (minifying and "
                "magnifying filters)."},
    {ID_MIPMAPS, "Whether the minifying filter uses mipmaps. Saved in .lshader as the first value "
                 "of \"filter\"."},
    {ID_TEXTURE_CHOICE, "An image of the data folder or a built-in texture, previewed below; "
                        "\"Apply Texture Map\" gives it to the selected texture."},
    {ID_APPLY_TEXTURE_MAP, "Gives the chosen image to the selected texture. Saved in .lshader as "
                           "\"texMap\"."},
    {ID_MODIFIER_LIST, "The selected texture's coordinate modifiers, applied in order. Saved in "
                       ".lshader as \"tcMod\"."},
    {ID_ADD_MODIFIER, "Adds a modifier (at most four) to the selected texture (\"tcMod\" in "
                      ".lshader)."},
    {ID_REMOVE_MODIFIER, "Removes the selected modifier (\"tcMod\" in .lshader)."},
    {ID_MODIFIER_BOOK, "The kind of the selected modifier, taken by \"Apply Modifier "
                       "Properties\". Saved in .lshader as the first value of its \"tcMod\" "
                       "entry."},
    {ID_APPLY_MODIFIER, "Stores the kind and values shown in the selected modifier (its \"tcMod\" "
                        "entry in .lshader)."},
};

// Copies the first count strings of texts; count must not exceed the array, as with FILTER_TEXTS
// and its three entries.
wxArrayString Texts(const char* const* texts, size_t count) {
    wxArrayString strings;
    for (size_t i = 0; i < count; ++i) strings.Add(texts[i]);
    return strings;
}

// The box starts on choices[0], so choices must hold at least one entry. The style is OR'd with
// wxCB_READONLY; the texture choice passes wxCB_SORT.
wxComboBox* AddCombo(wxWindow* parent, int id, const wxArrayString& choices, long style = 0) {
    return new wxComboBox(parent, id, choices[0], wxDefaultPosition, wxDefaultSize, choices,
                          wxCB_READONLY | style);
}

// Empties a report list and gives it two columns.
void ResetColumns(wxListCtrl* list, const char* first, const char* second) {
    // ClearAll drops the columns as well as the rows, so both columns are inserted again on every
    // reset.
    list->ClearAll();
    list->InsertColumn(0, first);
    list->InsertColumn(1, second);
}

// Selects and focuses a row.
void SelectRow(wxListCtrl* list, long row) {
    // The second mask names which state bits the first argument sets, so both selection and focus
    // are set together.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}
}  // namespace

// ---- construction ---------------------------------------------------------------

TexturePage::TexturePage(wxWindow* parent, EditorDocument* document, IMainGLContext* mainContext)
    : PropertyPage(parent, "Textures", document), m_mainContext(mainContext) {
    // The groups must exist before the tooltips are set and the choices are listed, since those
    // reach into their controls; ShowSelection comes last so that every group it enables or fills
    // exists.
    CreateTextureListGroup();
    CreatePropertiesGroup();
    CreateMapGroup();
    CreateModifierGroup();
    Page_SetToolTips(this, TOOL_TIPS);
    FinishControls();
    ReloadTextureChoices();
    ShowSelection();
    // Without a document the page follows no resource signals, so the preview never lets go of its
    // texture on a reset.
    if (document) FollowDocument(document);
}

void TexturePage::FollowDocument(EditorDocument* document) {
    // A texture held past its manager's reset would be released after it
    // was freed.
    Follow(document->resourcesReleasing.Connect([this] { m_preview->SetTexture(nullptr); }));
    // A texture file read again looks different in the same object.
    Follow(document->resourcesReplaced.Connect([this] { m_preview->RequestFrame(); }));
    // Through ReloadTextureChoices this also shows the stage's texture again when a stage is
    // selected.
    Follow(document->resourcesReloaded.Connect([this] { ReloadTextureChoices(); }));
}

void TexturePage::CreateTextureListGroup() {
    // PageGroup adds a captioned group to the page's panel; controls are created in its box and
    // placed with its Add calls.
    PageGroup group(GetPanel(), "Texture List");
    wxWindow* box = group.GetBox();
    m_textureList = group.AddList(ID_TEXTURE_LIST, LIST_ROWS);
    m_addTexture = new wxButton(box, ID_ADD_TEXTURE, "Add Texture");
    m_removeTexture = new wxButton(box, ID_REMOVE_TEXTURE, "Remove Selected Texture");
    group.AddWide(m_addTexture);
    group.AddWide(m_removeTexture);
    // Selection events set m_selectedTexture and show that texture; deselection sets it to -1 and
    // disables the editing groups.
    m_textureList->Bind(wxEVT_LIST_ITEM_SELECTED, &TexturePage::OnTextureSelected, this);
    m_textureList->Bind(wxEVT_LIST_ITEM_DESELECTED, &TexturePage::OnTextureDeselected, this);
    m_addTexture->Bind(wxEVT_BUTTON, &TexturePage::OnAddTexture, this);
    m_removeTexture->Bind(wxEVT_BUTTON, &TexturePage::OnRemoveTexture, this);
}

void TexturePage::CreatePropertiesGroup() {
    PageGroup group(GetPanel(), "Texture Properties");
    // Kept so that ShowTexture can enable or disable the whole group at once.
    m_propertiesGroup = group.GetPanel();
    wxWindow* box = group.GetBox();
    // Both wrap boxes offer the same texts from WRAP_TABLE.
    const wxArrayString wraps = WRAP_TABLE.Texts();
    m_wrapS = AddCombo(box, ID_WRAP_S, wraps);
    m_wrapT = AddCombo(box, ID_WRAP_T, wraps);
    // The box starts on the last of the three filter texts, with mipmaps on, until ShowTexture
    // shows a texture's own values.
    m_filter = AddCombo(box, ID_FILTER, Texts(FILTER_TEXTS, 3));
    m_filter->SetValue(FILTER_TEXTS[2]);
    m_mipmaps = new wxCheckBox(box, ID_MIPMAPS, "Use MipMaps");
    m_mipmaps->SetValue(true);
    // One above the other: side by side, "Clamp To Edge" does not fit.
    wxBoxSizer* wrapRow = new wxBoxSizer(wxVERTICAL);
    wrapRow->Add(m_wrapS, 0, wxEXPAND | wxBOTTOM, 2);
    wrapRow->Add(m_wrapT, 0, wxEXPAND);
    wxBoxSizer* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(m_filter, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, 2);
    filterRow->Add(m_mipmaps, 0, wxALIGN_CENTER_VERTICAL);
    group.AddText("Texture Tiling Mode:");
    group.AddWide(wrapRow);
    group.AddText("Filtering Mode:");
    group.AddWide(filterRow);
    // Both wrap boxes share OnWrap, which reads both and writes the pair in one edit. The filter
    // box and the mipmap box share OnFilter, as both feed Filter_OfText.
    m_wrapS->Bind(wxEVT_COMBOBOX, &TexturePage::OnWrap, this);
    m_wrapT->Bind(wxEVT_COMBOBOX, &TexturePage::OnWrap, this);
    m_filter->Bind(wxEVT_COMBOBOX, &TexturePage::OnFilter, this);
    m_mipmaps->Bind(wxEVT_CHECKBOX, &TexturePage::OnFilter, this);
}

void TexturePage::CreateMapGroup() {
    PageGroup group(GetPanel(), "Texture Map");
    m_mapGroup = group.GetPanel();
    wxWindow* box = group.GetBox();
    wxButton* apply = new wxButton(box, ID_APPLY_TEXTURE_MAP, "Apply Texture Map");
    const char* const initial[] = {"$default"};
    // The single "$default" entry only gives AddCombo a first choice; ReloadTextureChoices
    // replaces the list. With wxCB_SORT the built-in names and file names appear in sorted order,
    // not in the order listed.
    m_textureChoice = AddCombo(box, ID_TEXTURE_CHOICE, Texts(initial, 1), wxCB_SORT);
    m_sizeLabel = new wxStaticText(box, wxID_ANY, "Size: 0 x 0");
    m_bitsLabel = new wxStaticText(box, wxID_ANY, "BPP: 0");
    // The context may be null, in which case the canvas has no GL context to share.
    m_preview = new TexturePreviewCanvas(box, m_mainContext);
    wxBoxSizer* labels = new wxBoxSizer(wxHORIZONTAL);
    labels->Add(m_sizeLabel, 1);
    labels->Add(m_bitsLabel, 1);
    m_editImage = new wxButton(box, ID_EDIT_IMAGE, "Edit Image...");
    group.AddWide(apply);
    group.AddWide(m_textureChoice);
    group.AddWide(m_editImage);
    group.AddText("Texture Map Preview:");
    group.AddWide(labels);
    group.AddFixed(m_preview);
    apply->Bind(wxEVT_BUTTON, &TexturePage::OnApplyTextureMap, this);
    // Opens the file behind the selected texture's name; with no texture selected the click does
    // nothing. ShowTexture enables the button only when EditFiles_TextureFile gives a non-empty
    // path.
    m_editImage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const textureFields_t texture = SelectedTexture();
        if (texture.name) EditFiles_Open({EditFiles_TextureFile(*texture.name)});
    });
    m_textureChoice->Bind(wxEVT_COMBOBOX, &TexturePage::OnTextureChoice, this);
}

void TexturePage::CreateModifierGroup() {
    PageGroup group(GetPanel(), "TexCoord Modifiers");
    m_modifierGroup = group.GetPanel();
    wxWindow* box = group.GetBox();
    m_modifierList = group.AddList(ID_MODIFIER_LIST, LIST_ROWS);
    m_addModifier = new wxButton(box, ID_ADD_MODIFIER, "Add Modifier");
    m_removeModifier = new wxButton(box, ID_REMOVE_MODIFIER, "Remove Selected Modifier");
    // The pages must be created in eModifierPage order, because AddPage appends and the page index
    // is then used as the eModifierPage value.
    m_cbModifiers = new wxChoicebook(box, ID_MODIFIER_BOOK);
    CreateModifierPage(eModifierPage_Translate, "Modifier - Translate",
                       {"Translate U (0.0 - 1.0): ", "Translate V (0.0 - 1.0): "});
    CreateModifierPage(eModifierPage_Scale, "Modifier - Scale", {"Scale U: ", "Scale V: "});
    CreateModifierPage(eModifierPage_Rotate, "Modifier - Rotate", {"Rotate Rate (degrees/sec): "});
    CreateModifierPage(eModifierPage_Scroll, "Modifier - Scroll",
                       {"Scroll U (img/sec): ", "Scroll V (img/sec): "});
    CreateModifierPage(eModifierPage_Transform, "Modifier - Transform",
                       {"Start X (0 - img width): ", "Start Y (0 - img height): ",
                        "New Width (pixels): ", "New Height (pixels): "});
    // ChangeSelection sends no page-changed event, and the handler is bound only further down
    // anyway.
    m_cbModifiers->ChangeSelection(eModifierPage_Scroll);
    m_applyModifier = new wxButton(box, ID_APPLY_MODIFIER, "Apply Modifier Properties");
    group.AddWide(m_addModifier);
    group.AddWide(m_removeModifier);
    // A 4-pixel gap between the list buttons and the modifier kind.
    group.AddGap(4);
    group.AddText("Modifier Type:");
    group.AddWide(m_cbModifiers);
    group.AddWide(m_applyModifier);
    m_modifierList->Bind(wxEVT_LIST_ITEM_SELECTED, &TexturePage::OnModifierSelected, this);
    m_modifierList->Bind(wxEVT_LIST_ITEM_DESELECTED, &TexturePage::OnModifierDeselected, this);
    m_cbModifiers->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &TexturePage::OnModifierPageChanged, this);
    m_addModifier->Bind(wxEVT_BUTTON, &TexturePage::OnAddModifier, this);
    m_removeModifier->Bind(wxEVT_BUTTON, &TexturePage::OnRemoveModifier, this);
    m_applyModifier->Bind(wxEVT_BUTTON, &TexturePage::OnApplyModifier, this);
}

void TexturePage::CreateModifierPage(eModifierPage page, const wxString& caption,
                                     const std::initializer_list<const char*>& labels) {
    // Short names indexed by eModifierPage, used both as the book's choice texts and in the field
    // tooltips.
    static const char* const PAGE_TEXTS[eModifierPage_Count] = {"Translate", "Scale", "Rotate",
                                                                "Scroll", "Transform"};
    // Each book page is its own panel with a vertical sizer, so that the PageGroup can place its
    // box in it.
    wxPanel* panel = new wxPanel(m_cbModifiers);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    PageGroup group(panel, caption);
    // Counts the labels; a page may have at most MODIFIER_PAGE_MAX_FIELDS of them, and Transform
    // uses all four. Slots past the last label stay null.
    int field = 0;
    for (const char* label : labels) {
        m_fields[page][field] = new wxTextCtrl(group.GetBox(), wxID_ANY, "0");
        // The field's name is the label up to its last colon, e.g. "Scale U: " gives "Scale U".
        // The value number is the field index plus 2, or plus 4 for Transform: Scale V (field 1)
        // is value 3, Transform "New Width" (field 2) is value 6.
        m_fields[page][field]->SetToolTip(wxString::Format(
            "%s of the %s modifier, taken by \"Apply Modifier Properties\". Saved in .lshader as "
            "value %d of its \"tcMod\" entry.",
            wxString(label).BeforeLast(':').Trim(), PAGE_TEXTS[page],
            field + (page == eModifierPage_Transform ? 4 : 2)));
        group.AddRow(label, m_fields[page][field++]);
    }
    m_cbModifiers->AddPage(panel, PAGE_TEXTS[page]);
}

// ---- showing the selection ------------------------------------------------------

void TexturePage::ShowSelection() {
    ShowingSelection showing(this);
    // Without a stage the list is emptied and the page disabled; the groups keep whatever they
    // last showed.
    if (!g_selectedShaderStage) {
        ClearTextureList();
        Enable(false);
        return;
    }
    // RebuildTextureList selects the first texture and shows it.
    Enable(true);
    RebuildTextureList();
}

void TexturePage::ReloadTextureChoices() {
    ShowingSelection showing(this);
    wxArrayString names;
    // Each name is turned into its displayed form; ShowChosenTexture and OnApplyTextureMap map it
    // back with NameOf. The default limit of TextureChoices_List applies.
    for (const std::string& name : TextureChoices_List()) names.Add(m_names.Show(name));
    // Read before Set replaces the entries, so the shown choice survives the reload; an empty
    // value falls back to "$default".
    const wxString chosen = m_textureChoice->GetValue();
    m_textureChoice->Set(names);
    ShowInChoices(chosen.empty() ? wxString("$default") : chosen);
    // With a stage selected, ShowTexture shows the stage's own texture name, replacing the kept
    // choice.
    if (g_selectedShaderStage) ShowTexture();
}

TexturePage::textureFields_t TexturePage::SelectedTexture() const {
    textureFields_t fields;
    // -1 means no texture is selected: every pointer stays null and callers test name.
    if (m_selectedTexture < 0) return fields;
    // A fixed stage holds one texture, so any non-negative index gives its fields. It is checked
    // before the GLSL stage.
    if (CShaderStageFixed* stage = g_selectedShaderStageFixed) {
        fields = {&stage->m_textureName, &stage->m_texture, &stage->m_wrapS, &stage->m_wrapT,
                  &stage->m_minFilter, &stage->m_magFilter, stage->m_tcMods, &stage->m_numTCMod};
    } else if (CShaderStageGLSL* stage = g_selectedShaderStageGLSL) {
        // Clamped so that the index into m_textures stays within STAGE_MAX_TEXTURES even if
        // m_numTextures is larger.
        const unsigned count = std::min(stage->m_numTextures, STAGE_MAX_TEXTURES);
        if (static_cast<unsigned>(m_selectedTexture) >= count) return fields;
        stageTexture_t& record = stage->m_textures[m_selectedTexture];
        fields = {&record.name, &record.tex, &record.wrapS, &record.wrapT, &record.minFilter,
                  &record.magFilter, record.tcMods, &record.numTCMod};
    }
    return fields;
}

unsigned TexturePage::NumModifiers() const {
    const textureFields_t texture = SelectedTexture();
    // No texture gives 0; otherwise the count is clamped to STAGE_MAX_TCMODS, like the texture
    // count above.
    return texture.numTCMod ? std::min(*texture.numTCMod, STAGE_MAX_TCMODS) : 0;
}

// ---- texture list ---------------------------------------------------------------

void TexturePage::ClearTextureList() {
    // Set so that the selection handlers ignore any events ClearAll raises.
    m_rebuilding = true;
    m_textureList->ClearAll();
    m_rebuilding = false;
    m_selectedTexture = -1;
}

void TexturePage::RebuildTextureList() {
    ShowingSelection showing(this);
    m_rebuilding = true;
    // Remove stays disabled until ShowTexture enables it for a selected GLSL texture.
    ResetColumns(m_textureList, "ID", "Texture");
    m_removeTexture->Enable(false);
    m_selectedTexture = -1;
    if (g_selectedShaderStageFixed) {
        // A fixed stage always lists exactly one row, "0", and Add stays disabled because it
        // cannot hold another texture.
        m_textureList->InsertItem(0, "0");
        m_textureList->SetItem(0, 1, m_names.Show(g_selectedShaderStageFixed->m_textureName));
        m_addTexture->Enable(false);
    } else if (CShaderStageGLSL* stage = g_selectedShaderStageGLSL) {
        // Rows are numbered 0..count-1, so a row is also the texture's index. Add stays enabled
        // while count is below STAGE_MAX_TEXTURES.
        const unsigned count = std::min(stage->m_numTextures, STAGE_MAX_TEXTURES);
        for (unsigned i = 0; i < count; ++i) {
            m_textureList->InsertItem(i, wxString::Format("%i", static_cast<int>(i)));
            m_textureList->SetItem(i, 1, m_names.Show(stage->m_textures[i].name));
        }
        m_addTexture->Enable(count < STAGE_MAX_TEXTURES);
    }
    // The ID column is sized to fit its header, and the name column to fit its entries.
    m_textureList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_textureList->SetColumnWidth(1, wxLIST_AUTOSIZE);
    // The first row is selected, and m_selectedTexture is set here directly because the handlers
    // skip events while m_rebuilding is set. An empty list leaves it at -1.
    if (m_textureList->GetItemCount() > 0) {
        SelectRow(m_textureList, 0);
        m_selectedTexture = 0;
    }
    m_rebuilding = false;
    // Called after m_rebuilding is cleared, with m_selectedTexture already set.
    ShowTexture();
}

void TexturePage::ShowTexture() {
    ShowingSelection showing(this);
    const textureFields_t texture = SelectedTexture();
    // With no texture the three editing groups and Remove are disabled; Add keeps the state
    // RebuildTextureList gave it.
    if (!texture.name) {
        m_propertiesGroup->Enable(false);
        m_mapGroup->Enable(false);
        m_modifierGroup->Enable(false);
        m_removeTexture->Enable(false);
        return;
    }
    m_propertiesGroup->Enable(true);
    m_mapGroup->Enable(true);
    m_modifierGroup->Enable(true);
    // The modifier list is rebuilt from the selected texture's tcMods.
    RebuildModifierList();
    // Only a GLSL stage's textures can be removed; for a fixed stage Remove keeps the disabled
    // state RebuildTextureList gave it.
    if (g_selectedShaderStageGLSL) m_removeTexture->Enable(true);
    m_wrapS->SetValue(Wrap_Text(*texture.wrapS));
    m_wrapT->SetValue(Wrap_Text(*texture.wrapT));
    // The filter box and the mipmap box are both derived from the minifying filter alone; the
    // magnifying filter is not read here.
    const filterShown_t filter = Filter_Shown(*texture.minFilter);
    m_filter->SetValue(filter.text);
    m_mipmaps->SetValue(filter.mipmaps);
    // ShowInChoices adds the name to the box when it is missing, so the preview below draws the
    // stage's own texture.
    ShowInChoices(m_names.Show(*texture.name));
    ShowChosenTexture();
    // Enabled only when EditFiles_TextureFile finds a file for the name.
    m_editImage->Enable(!EditFiles_TextureFile(*texture.name).empty());
}

void TexturePage::OnTextureSelected(wxListEvent& event) {
    // Events raised while the list is being refilled are skipped; RebuildTextureList sets the
    // selection itself.
    if (m_rebuilding) return;
    m_selectedTexture = static_cast<int>(event.GetIndex());
    ShowTexture();
}

void TexturePage::OnTextureDeselected(wxListEvent&) {
    if (m_rebuilding) return;
    m_selectedTexture = -1;
    ShowTexture();
}

void TexturePage::OnAddTexture(wxCommandEvent&) {
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    // Same limit as the Add button's enabled state, checked again here.
    if (!stage || stage->m_numTextures >= STAGE_MAX_TEXTURES) return;
    // The new texture starts as "$default". The shader's resources are unloaded so that the new
    // record gets its texture at the next load, and the rebuilt list then selects row 0, not the
    // new one.
    ApplyEdit("Add Texture", 0, [stage] { stage->AddTexture("$default"); });
    if (g_selectedShader) g_selectedShader->UnloadResources();
    RebuildTextureList();
}

void TexturePage::OnRemoveTexture(wxCommandEvent&) {
    CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    if (!stage) return;
    // The first selected row must still lie within the stage's clamped texture count before
    // anything is removed.
    const long row = m_textureList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || static_cast<unsigned long>(row) >= std::min(stage->m_numTextures, STAGE_MAX_TEXTURES))
        return;
    ApplyEdit("Remove Texture", 0, [stage, row] { stage->RemoveTexture(static_cast<unsigned>(row)); });
    // After the rebuild the first texture is selected again.
    RebuildTextureList();
}

// ---- wrap and filter --------------------------------------------------------------

void TexturePage::OnWrap(wxCommandEvent&) {
    // Reads both boxes, so one handler serves both; no edit is made when neither value differs
    // from the texture's.
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(m_selectedTexture >= 0);
    if (!texture.name) return;
    const GLenum s = Wrap_OfText(m_wrapS->GetValue());
    const GLenum t = Wrap_OfText(m_wrapT->GetValue());
    if (s == *texture.wrapS && t == *texture.wrapT) return;
    // The index and both modes are captured by value; the edit goes through the selected stage's
    // SetWrap.
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    ApplyEdit("Texture Wrap", 0, [index, s, t] { g_selectedShaderStage->SetWrap(index, s, t); });
}

void TexturePage::OnFilter(wxCommandEvent&) {
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(m_selectedTexture >= 0);
    if (!texture.name) return;
    // Filter_OfText turns the box text and the mipmap flag into a minifying and magnifying pair;
    // the edit is skipped only when both match.
    const filterPair_t filter = Filter_OfText(std::string(m_filter->GetValue().utf8_str()), m_mipmaps->GetValue());
    if (filter.minFilter == *texture.minFilter && filter.magFilter == *texture.magFilter) return;
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    ApplyEdit("Texture Filter", 0, [index, filter] {
        g_selectedShaderStage->SetFilter(index, filter.minFilter, filter.magFilter);
    });
}

// ---- texture map ------------------------------------------------------------------

// Shows name in the texture choice box. A read-only box can only show one of
// its entries, so a name the data folder does not list (a file elsewhere or
// missing) is added; otherwise the box would show, and the preview draw,
// another texture than the stage's.
void TexturePage::ShowInChoices(const wxString& name) {
    // The true asks for a case-sensitive search, so a name differing only in letter case is
    // appended as its own entry.
    if (m_textureChoice->FindString(name, true) == wxNOT_FOUND) m_textureChoice->Append(name);
    m_textureChoice->SetValue(name);
}

// Hands the chosen name to the preview and shows the size of what it holds.
// Nothing reaches the stage.
void TexturePage::ShowChosenTexture() {
    // NameOf maps the shown text back to the engine name before the preview loads it. With no
    // texture loaded the labels show "0 x 0" and "BPP: 0".
    m_preview->SetTexture(m_names.NameOf(m_textureChoice->GetValue()).c_str());
    const CTexture* texture = m_preview->GetTexture();
    m_sizeLabel->SetLabel(wxString::Format("Size: %i x %i", texture ? texture->m_width : 0,
                                           texture ? texture->m_height : 0));
    m_bitsLabel->SetLabel(wxString::Format("BPP: %i", texture ? texture->m_bits : 0));
}

// Choosing only changes the preview; the stage changes only through "Apply Texture Map".
void TexturePage::OnTextureChoice(wxCommandEvent&) { ShowChosenTexture(); }

void TexturePage::OnApplyTextureMap(wxCommandEvent&) {
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(m_selectedTexture >= 0);
    if (!texture.name) return;
    const std::string name = m_names.NameOf(m_textureChoice->GetValue());
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    // When the name is unchanged no edit is made, but the row, the column widths and the resource
    // unload below still run.
    if (name != *texture.name)
        ApplyEdit("Texture Map", 0, [index, &name] { g_selectedShaderStage->SetTexture(index, name.c_str()); });
    // Reads the name through the pointer into the stage, so the row shows what the stage holds
    // after the edit.
    m_textureList->SetItem(m_selectedTexture, 1, m_names.Show(*texture.name));
    m_textureList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_textureList->SetColumnWidth(1, wxLIST_AUTOSIZE);
    // The stage takes the new image at its next resource load.
    if (g_selectedShader) g_selectedShader->UnloadResources();
}
