// A started editor whose file system reads a temporary folder of test
// images, with a shader selected for the "Textures" page, and the user's
// gestures on that page (buttons, combo boxes, list rows, fields).
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

#include "fixtures/temp_folder.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

class CShader;
class CShaderStage;
class TexturePage;
class TexturePreviewCanvas;
class wxListCtrl;
class wxWindow;

// Window ids of the page's controls.
enum {
    TP_ADD_TEXTURE = 11101,
    TP_REMOVE_TEXTURE = 11102,
    TP_WRAP_S = 11103,
    TP_WRAP_T = 11104,
    TP_FILTER = 11105,
    TP_MIPMAPS = 11106,
    TP_TEXTURE_LIST = 11107,
    TP_TEXTURE_CHOICE = 11108,
    TP_APPLY_TEXTURE_MAP = 11109,
    TP_MODIFIER_LIST = 11110,
    TP_MODIFIER_BOOK = 11111,
    TP_ADD_MODIFIER = 11112,
    TP_REMOVE_MODIFIER = 11113,
    TP_APPLY_MODIFIER = 11114
};

// An uncompressed 24-bit TGA of one colour.
std::string SolidTGA(int width, int height, unsigned char r, unsigned char g, unsigned char b);

class TexturePageTest : public EditorSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new shader, selected, holding one stage of the kind asked for,
    // which becomes the selection; the page shows it.
    CShaderStage* SelectNewStage(bool glsl);
    // Selects a stage of the selected shader, as the tree does.
    void SelectStage(CShaderStage* stage);

    wxWindow* Control(int id) const;
    wxListCtrl* List(int id) const;
    bool Enabled(int id) const;
    void Click(int id);
    void Choose(int id, const wxString& text);
    void Check(int id, bool on);
    void SelectRow(int id, long row);
    // The book's page of that text, picked as the user picks it.
    void PickModifierPage(const wxString& text);
    wxString ModifierPageText() const;
    // The text fields of the shown book page, top to bottom.
    std::vector<wxString> FieldTexts() const;
    void SetField(int field, const wxString& text);
    wxString Cell(int listId, long row, int column) const;
    // Shows the "Textures" tab as the user does.
    void ShowTexturesTab();

    TempFolder images;  // the file system's search path while the test runs
    TexturePage* page = nullptr;
    TexturePreviewCanvas* canvas = nullptr;
};
