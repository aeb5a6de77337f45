// Shared set-up of the GLSL and Misc. page tests: a started editor whose
// preview canvas has started the renderer, the file system over the
// sample data folder and the test's working folder (where the tests write
// their programs, images and materials), the user's gestures on page
// controls as the toolkit delivers them, and the preview's pixels. Test
// code only.
#pragma once
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

class CShader;

class PageTest : public EditorSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the working folder (a search path of the file system).
    static void WriteFile(const std::string& name, const std::string& bytes);
    // Opens a material file of the working folder through File > Open.
    void OpenMaterial(const std::string& name);
    // The same with a full path.
    void OpenMaterialPath(const wxString& path);
    // A file of the sample data folder beside the executable.
    static wxString DataFile(const wxString& name);
    // Activates the shader and selects one of its stages ("GLSL Stage #0").
    void ShowStage(const wxString& shader, const wxString& folder, const wxString& stage);

    // A control of the notebook's pages by identifier.
    template <class T>
    T* Control(int id) const {
        return wxDynamicCast(wxWindow::FindWindowById(id, frame), T);
    }
    // The user typing text into a field (one change event).
    void Type(int id, const wxString& text);
    // The user choosing an entry of a read-only combo box.
    void Choose(int id, const wxString& text);
    void Click(int id);
    void MoveSlider(int id, int value);
    // The user selecting a row of a list (-1: clearing the selection).
    void SelectRow(wxListCtrl* list, long row);

    // Waits until the preview has drawn two more frames (so one whole frame
    // began after whatever was done before), then reads the pixel at (x, y)
    // from the top left of what it shows (rgb[3] is not written); false
    // when it could not.
    bool NextFramePixel(int x, int y, unsigned char rgb[4]);
};

CShader* FindShader(const char* name);
