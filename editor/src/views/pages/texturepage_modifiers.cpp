// The "Textures" page's tcMod controls: the modifier list, the choice book
// of modifier kinds with its fields, and adding, removing and applying
// modifiers of the selected texture.
#include <wx/button.h>
#include <wx/choicebk.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/shader/shaderstage.h"
#include "document/texture/texture.h"
#include "widgets/pagenumbers.h"
#include "doc/selection.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturetables.h"

namespace {
// p0..p5 a page shows when the modifier's kind is not the page's own.
const float PAGE_DEFAULTS[eModifierPage_Count][6] = {
    {0, 0, 0, 0, 0, 0},      // translate U, V
    {1, 1, 0, 0, 0, 0},      // scale U, V
    {0, 0, 0, 0, 0, 0},      // rotate rate
    {0, 0, 0, 0, 0, 0},      // scroll U, V
    {0, 0, 0, 0, 100, 100},  // transform: start X, Y, new width, height in p2..p5
};

// Maps a book page to a tcMod kind through its tab text. A page outside the book, such as -1 when
// nothing is selected, or a text with no TCMOD_TABLE row gives -1.
int KindOfPage(const wxChoicebook* book, int page) {
    if (page < 0 || static_cast<size_t>(page) >= book->GetPageCount()) return -1;
    return TCMOD_TABLE.ValueOf(book->GetPageText(page), -1);
}


// A missing field reads as 0, so a page with fewer fields leaves the remaining parameters at zero.
float ReadField(const wxTextCtrl* field) {
    return field ? PageNumber_ReadFloat(std::string(field->GetValue().utf8_str())) : 0.0f;
}
}  // namespace

// ---- list -------------------------------------------------------------------------

void TexturePage::RebuildModifierList() {
    ShowingSelection showing(this);
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(g_selectedShaderStage && texture.name);
    if (!texture.name) return;
    // While set, the select and deselect events raised by clearing and refilling the list are
    // ignored. The chosen row is then shown once by ShowModifier below.
    m_rebuilding = true;
    // ClearAll also drops the columns, which is why they are inserted again on every rebuild.
    m_modifierList->ClearAll();
    m_modifierList->InsertColumn(0, "ID");
    m_modifierList->InsertColumn(1, "Modifier Type");
    const unsigned count = NumModifiers();
    for (unsigned i = 0; i < count; ++i) {
        // Kinds without a table row (turb, stretch) still get a row, with an empty type text.
        const char* key = TCMOD_TABLE.TextOf(texture.tcMods[i].kind);
        ENGINE_ASSERT_MSG(key, "Unrecognized TCMod func.");
        m_modifierList->InsertItem(i, wxString::Format("%i", static_cast<int>(i)));
        m_modifierList->SetItem(i, 1, key ? key : "");
    }
    m_modifierList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_modifierList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    // The first modifier is selected when there is one. With none, -1 makes ShowModifier disable
    // the book, Apply and Remove.
    m_selectedModifier = -1;
    if (count > 0) {
        m_modifierList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_selectedModifier = 0;
    }
    m_rebuilding = false;
    ShowModifier();
    // This call is needed after ShowModifier, because its no-selection path returns before
    // updating the Add button.
    UpdateAddModifier();
}

// Add stays enabled only while the texture has fewer than STAGE_MAX_TCMODS modifiers.
void TexturePage::UpdateAddModifier() { m_addModifier->Enable(NumModifiers() < STAGE_MAX_TCMODS); }

void TexturePage::ShowModifier() {
    ShowingSelection showing(this);
    const textureFields_t texture = SelectedTexture();
    // An index past the end, as after a removal shrank the list, is treated like no selection. The
    // Add button is left as it was.
    if (m_selectedModifier < 0 || static_cast<unsigned>(m_selectedModifier) >= NumModifiers()) {
        m_selectedModifier = -1;
        m_cbModifiers->Enable(false);
        m_applyModifier->Enable(false);
        m_removeModifier->Enable(false);
        return;
    }
    UpdateAddModifier();
    const tcMod_t& mod = texture.tcMods[m_selectedModifier];
    const char* pageText = TCMOD_TABLE.TextOf(mod.kind);
    ENGINE_ASSERT_MSG(pageText, "Unrecognized TCMod func.");
    m_cbModifiers->Enable(true);
    m_applyModifier->Enable(true);
    m_removeModifier->Enable(true);
    // A kind the page cannot show (turb, stretch) leaves the book as it was.
    if (!pageText) return;
    // This finds the book page whose tab text equals the kind's table text. When no page matches,
    // the book stays as it was.
    size_t i = 0;
    while (i < m_cbModifiers->GetPageCount() && m_cbModifiers->GetPageText(i) != pageText) ++i;
    ENGINE_ASSERT_MSG(i!=m_cbModifiers->GetPageCount(), "Unrecognized page name.");
    if (i == m_cbModifiers->GetPageCount()) return;
    // ChangeSelection raises no page-changed event, so OnModifierPageChanged does not run and the
    // stored values are filled in directly below.
    m_cbModifiers->ChangeSelection(i);
    ShowModifierValues(static_cast<int>(i), mod.raw);
}

// Fills a page's fields: "%f" of p0 and p1, or "%i" of p2..p5 for a transform.
void TexturePage::ShowModifierValues(int page, const float raw[6]) {
    // A transform's fields show raw[2..5], truncated to whole numbers, because ReadModifier puts
    // the texture's width and height in raw[0] and raw[1]. Other pages show raw[field].
    const bool transform = page == eModifierPage_Transform;
    for (int field = 0; field < MODIFIER_PAGE_MAX_FIELDS; ++field) {
        wxTextCtrl* text = m_fields[page][field];
        // Pages with fewer fields than MODIFIER_PAGE_MAX_FIELDS leave the remaining slots null.
        if (!text) continue;
        const std::string value =
            transform ? PageNumber_FormatInt(PageNumber_Truncate(raw[field + 2]))
                      : PageNumber_FormatFloat(raw[field]);
        // ChangeValue, unlike SetValue, sends no text-changed event.
        text->ChangeValue(wxString::FromUTF8(value.c_str()));
    }
}

// The page must be below eModifierPage_Count, the number of rows in PAGE_DEFAULTS.
void TexturePage::ShowModifierDefaults(int page) { ShowModifierValues(page, PAGE_DEFAULTS[page]); }

void TexturePage::OnModifierSelected(wxListEvent& event) {
    if (m_rebuilding) return;
    // The list index is the modifier's index, because rows are inserted in stored order.
    m_selectedModifier = static_cast<int>(event.GetIndex());
    ShowModifier();
}

void TexturePage::OnModifierDeselected(wxListEvent&) {
    if (m_rebuilding) return;
    m_selectedModifier = -1;
    ShowModifier();
}

// The user picked another kind: its fields show the stored values when the
// stored modifier is of that kind, else the kind's defaults. The stage is
// changed only by "Apply Modifier Properties".
void TexturePage::OnModifierPageChanged(wxBookCtrlEvent& event) {
    const int page = event.GetSelection();
    if (m_selectedModifier < 0 || page < 0 || page >= eModifierPage_Count) return;
    const textureFields_t texture = SelectedTexture();
    if (!texture.name || static_cast<unsigned>(m_selectedModifier) >= NumModifiers()) return;
    const tcMod_t& mod = texture.tcMods[m_selectedModifier];
    // For example, with a stored scroll, picking the Scale page shows Scale's defaults 1 and 1.
    // Picking Scroll again brings back the stored values.
    if (KindOfPage(m_cbModifiers, page) == mod.kind)
        ShowModifierValues(page, mod.raw);
    else
        ShowModifierDefaults(page);
}

// ---- add, remove, apply ---------------------------------------------------------------

void TexturePage::OnAddModifier(wxCommandEvent&) {
    ENGINE_ASSERT(m_selectedTexture >= 0);
    // With no texture or a full modifier list, the stage is left untouched.
    if (!SelectedTexture().name || NumModifiers() >= STAGE_MAX_TCMODS) return;
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    ApplyEdit("Add Modifier", 0, [index] {
        // A new modifier is always a scroll with rates 0.5 and 0.5. The user then changes it on
        // the book and applies.
        const float params[6] = {0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
        g_selectedShaderStage->AddTCMod(index, TCMOD_SCROLL, params);
    });
    // The rebuild selects the first modifier, not the one just added.
    RebuildModifierList();
}

void TexturePage::OnRemoveModifier(wxCommandEvent&) {
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(m_selectedTexture >= 0 && m_selectedModifier >= 0);
    const unsigned count = NumModifiers();
    if (!texture.name || m_selectedModifier < 0 || static_cast<unsigned>(m_selectedModifier) >= count)
        return;
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    // Both indices are captured by value, since the rebuild below resets m_selectedModifier.
    const unsigned removed = static_cast<unsigned>(m_selectedModifier);
    // Through the stage, which recomputes the rotation centre of the rest.
    ApplyEdit("Remove Modifier", 0, [index, removed] { g_selectedShaderStage->RemoveTCMod(index, removed); });
    // The rows after the removed one are renumbered, and the first row is selected.
    RebuildModifierList();
}

bool TexturePage::ReadModifier(int* kind, float params[6]) {
    const int page = m_cbModifiers->GetSelection();
    *kind = KindOfPage(m_cbModifiers, page);
    // Params are zero-filled first, so slots a kind does not read stay 0.
    std::fill(params, params + 6, 0.0f);
    // The kind is -1 when the book has no selection or its page text names no kind.
    if (*kind < 0) return false;
    if (*kind != TCMOD_TRANSFORM) {
        params[0] = ReadField(m_fields[page][0]);
        params[1] = ReadField(m_fields[page][1]);  // null for rotate: 0
        return true;
    }
    const CTexture* image = *SelectedTexture().texture;
    if (!image) {
        CConsole::GetInstance()->Print("Invalid texture selected, aborting modifier apply.\n");
        return false;
    }
    // A transform carries the texture's size in params[0..1] and the four fields in params[2..5].
    // For example, a 256 by 128 texture with fields 0, 0, 100, 100 gives {256, 128, 0, 0, 100,
    // 100}.
    params[0] = static_cast<float>(image->m_width);
    params[1] = static_cast<float>(image->m_height);
    // A zero side is rejected with a console message, and the stage is not changed.
    if (image->m_width == 0 || image->m_height == 0) {
        CConsole::GetInstance()->Print("Invalid texture size, aborting modifier apply.\n");
        return false;
    }
    for (int field = 0; field < 4; ++field) params[field + 2] = ReadField(m_fields[page][field]);
    return true;
}

void TexturePage::OnApplyModifier(wxCommandEvent&) {
    const textureFields_t texture = SelectedTexture();
    ENGINE_ASSERT(m_selectedTexture>=0 && m_selectedModifier>=0);
    if (!texture.name || m_selectedModifier < 0 || static_cast<unsigned>(m_selectedModifier) >= NumModifiers())
        return;
    int kind = -1;
    float params[6];
    // A failed read leaves both the stage and the page as they were.
    if (!ReadModifier(&kind, params)) return;
    const unsigned index = static_cast<unsigned>(m_selectedTexture);
    const unsigned modifier = static_cast<unsigned>(m_selectedModifier);
    ApplyEdit("Modifier Properties", 0, [index, modifier, kind, &params] {
        g_selectedShaderStage->SetTCMod(index, modifier, static_cast<unsigned>(kind), params);
    });
    // Only this row's type text is updated, so the selection stays. The kind may now differ from
    // before if another page was applied.
    m_modifierList->SetItem(modifier, 1, TCMOD_TABLE.TextOf(kind));
    // This refills the book from the stored modifier, so the fields show what the stage now holds.
    ShowModifier();
}
