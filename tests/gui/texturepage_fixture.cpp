// The texture page tests' editor, image folder and gestures.
#include "gui/texturepage_fixture.h"

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/vfs/vfs.h"
#include "shell/frame.h"
#include "gui/header_renderer.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"
#include "views/pages/propertiesframe.h"

// Builds an uncompressed 24-bit TGA of one colour: an 18-byte header followed by width × height
// pixels in blue, green, red order. For example, 2 × 1 gives 18 + 6 = 24 bytes. Width and height
// are stored low byte first, so each must fit in 16 bits; all other header bytes stay zero.
std::string SolidTGA(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    std::string file(18, '\0');
    file[2] = 2;  // uncompressed true colour
    file[12] = static_cast<char>(width & 0xff);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xff);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 24;
    for (int i = 0; i < width * height; ++i) {
        file += static_cast<char>(b);  // TGA stores B, G, R
        file += static_cast<char>(g);
        file += static_cast<char>(r);
    }
    return file;
}

// Stops if the base setup failed. The file system is restarted with the image folder as its root,
// so textures load from that folder; the assert expects vfs_startup to return 1. The page and its
// preview canvas are kept for the gestures below.
void TexturePageTest::SetUp() {
    EditorSessionTest::SetUp();
    if (HasFatalFailure()) return;
    UseGenericListHeaders();
    ASSERT_FALSE(images.Path().empty());
    vfs_shutdown();
    ASSERT_EQ(vfs_startup(images.Path().c_str()), 1);
    page = frame->GetPropertiesFrame()->GetTexturePage();
    ASSERT_NE(page, nullptr);
    canvas = page->GetPreviewCanvas();
    ASSERT_NE(canvas, nullptr);
}

// Any after-draw callback a test set on the canvas is cleared before the base tears down the
// session.
void TexturePageTest::TearDown() {
    if (canvas) canvas->SetAfterDraw(nullptr);
    EditorSessionTest::TearDown();
}

// Adds a shader, then a stage of the requested kind to whatever shader is selected afterwards, and
// returns nullptr if none is. The modified flag is cleared so that tests see only the page's own
// edits.
CShaderStage* TexturePageTest::SelectNewStage(bool glsl) {
    AddShader();
    CShader* shader = g_selectedShader;
    if (!shader) return nullptr;
    CShaderStage* stage = glsl ? static_cast<CShaderStage*>(shader->AddGLSLStage())
                               : static_cast<CShaderStage*>(shader->AddFixedStage());
    SelectStage(stage);
    frame->SetModified(false);  // adding the shader was an edit; the tests watch the page's
    return stage;
}

// Sets all three selection globals together, with exactly one of the fixed and GLSL pointers
// non-null according to m_isGLSL. RefreshAll then lets the pages read the new selection.
void TexturePageTest::SelectStage(CShaderStage* stage) {
    g_selectedShaderStage = stage;
    g_selectedShaderStageFixed = stage->m_isGLSL ? nullptr : static_cast<CShaderStageFixed*>(stage);
    g_selectedShaderStageGLSL = stage->m_isGLSL ? static_cast<CShaderStageGLSL*>(stage) : nullptr;
    frame->RefreshAll();
}

// Searches the page's child windows by identifier. The casts below are static, so an identifier
// must name a control of the type asked for.
wxWindow* TexturePageTest::Control(int id) const { return wxWindow::FindWindowById(id, page); }
wxListCtrl* TexturePageTest::List(int id) const { return static_cast<wxListCtrl*>(Control(id)); }
bool TexturePageTest::Enabled(int id) const { return Control(id)->IsEnabled(); }

// Sends a button event straight to the control's handler, with the control as its source, as a
// click would.
void TexturePageTest::Click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(Control(id));
    Control(id)->GetEventHandler()->ProcessEvent(event);
}

// Matches the text case-sensitively and fails the test if it is absent. The selection is set
// before the event is sent, and the event carries both the index and the text, so a handler
// reading either one sees the choice.
void TexturePageTest::Choose(int id, const wxString& text) {
    wxComboBox* combo = static_cast<wxComboBox*>(Control(id));
    const int index = combo->FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetEventObject(combo);
    event.SetInt(index);
    event.SetString(text);
    combo->GetEventHandler()->ProcessEvent(event);
}

// Sets the box first, then sends the event with 1 or 0 so that it agrees with the box's value.
void TexturePageTest::Check(int id, bool on) {
    wxCheckBox* box = static_cast<wxCheckBox*>(Control(id));
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// Marks the row both selected and focused.
void TexturePageTest::SelectRow(int id, long row) {
    List(id)->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Selects the first page whose label matches exactly; if no page matches, the test records a
// failure and nothing changes.
void TexturePageTest::PickModifierPage(const wxString& text) {
    wxChoicebook* book = static_cast<wxChoicebook*>(Control(TP_MODIFIER_BOOK));
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == text) {
            book->SetSelection(i);  // sends the page-changed event, as a pick does
            return;
        }
    ADD_FAILURE() << "no modifier page " << text;
}

// Empty when the book has no selected page.
wxString TexturePageTest::ModifierPageText() const {
    wxChoicebook* book = static_cast<wxChoicebook*>(Control(TP_MODIFIER_BOOK));
    return book->GetSelection() == wxNOT_FOUND ? wxString() : book->GetPageText(book->GetSelection());
}

namespace {
// Walks depth first and adds each text control before the controls nested in it, so field indexes
// follow this order.
void CollectTextFields(wxWindow* window, std::vector<wxTextCtrl*>& fields) {
    for (wxWindow* child : window->GetChildren()) {
        if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(child)) fields.push_back(text);
        CollectTextFields(child, fields);
    }
}

// Only the book's current page is searched; with no current page the list is empty.
std::vector<wxTextCtrl*> ShownFields(wxWindow* bookWindow) {
    wxChoicebook* book = static_cast<wxChoicebook*>(bookWindow);
    std::vector<wxTextCtrl*> fields;
    if (book->GetCurrentPage()) CollectTextFields(book->GetCurrentPage(), fields);
    return fields;
}
}  // namespace

std::vector<wxString> TexturePageTest::FieldTexts() const {
    std::vector<wxString> texts;
    for (wxTextCtrl* field : ShownFields(Control(TP_MODIFIER_BOOK))) texts.push_back(field->GetValue());
    return texts;
}

// field indexes the current page's text controls in ShownFields order; wxTextCtrl::SetValue also
// sends a text event, as typing would.
void TexturePageTest::SetField(int field, const wxString& text) {
    const std::vector<wxTextCtrl*> fields = ShownFields(Control(TP_MODIFIER_BOOK));
    ASSERT_LT(static_cast<size_t>(field), fields.size());
    fields[field]->SetValue(text);
}

wxString TexturePageTest::Cell(int listId, long row, int column) const {
    return List(listId)->GetItemText(row, column);
}

// Selects the notebook's second tab, at index 1.
void TexturePageTest::ShowTexturesTab() { frame->GetNotebook()->SetSelection(1); }
