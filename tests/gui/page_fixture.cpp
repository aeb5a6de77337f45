// The page tests' editor, data folders, control gestures and preview pixels.
#include <GL/glew.h>

#include "gui/page_fixture.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <fstream>

#include "app/app.h"
#include "document/materials/shadermanager.h"
#include "document/vfs/vfs.h"
#include "shell/frame.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "views/preview/previewcanvas.h"
#include "renderer/gl/renderstate.h"
#include "doc/selection.h"
#include "views/tree/shadertree.h"
#include "gui/editor_helpers.h"

// Requires a preview canvas, a started renderer and GLSL on the display, then restarts the file
// system so that files written into the working folder are found.
void PageTest::SetUp() {
    EditorSessionTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(PreviewOrNull(), nullptr) << "no preview canvas (no OpenGL on the display?)";
    ASSERT_TRUE(session->PumpUntil([] { return Preview()->IsInitialized(); }))
        << "the preview never started the renderer";
    ASSERT_TRUE(CRenderState::GetInstance()->GetCapabilities().glsl) << "the test display offers no GLSL";
    vfs_shutdown();
    // The data folder comes first, then the working folder; startup returns 1 on success.
    ASSERT_EQ(vfs_startup((DataFile("") + ";" + wxFileName::GetCwd()).fn_str()), 1);
}

void PageTest::TearDown() {
    // Clearing the flag keeps the close from asking about unsaved changes.
    if (frame) frame->SetModified(false);  // no question while closing
    EditorSessionTest::TearDown();
}

void PageTest::WriteFile(const std::string& name, const std::string& bytes) {
    // The temporary stream truncates, writes the bytes unchanged and closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(name, std::ios::trunc | std::ios::binary) << bytes;
}

void PageTest::OpenMaterial(const std::string& name) { OpenMaterialPath(wxFileName::GetCwd() + "/" + name); }

void PageTest::OpenMaterialPath(const wxString& path) {
    // The path is queued before Open is sent, so the scripted open dialog answers with it.
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
}

wxString PageTest::DataFile(const wxString& name) {
    // The data folder is derived from the executable's path.
    return EditorApp_DataPathFor(wxStandardPaths::Get().GetExecutablePath()) + "/" + name;
}

void PageTest::ShowStage(const wxString& shader, const wxString& folder, const wxString& stage) {
    const wxTreeItemId item = ShaderItem(shader);
    ASSERT_TRUE(item.IsOk()) << shader;
    Activate(item);
    // The stage is found under the shader's folder child, which lies under the shader.
    const wxTreeItemId stageItem = Child(Child(item, folder), stage);
    ASSERT_TRUE(stageItem.IsOk()) << stage;
    Select(stageItem);
    // Selecting the stage item must set the global selected stage.
    ASSERT_NE(g_selectedShaderStage, nullptr) << stage;
}

void PageTest::Type(int id, const wxString& text) {
    wxTextCtrl* field = Control<wxTextCtrl>(id);
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(text);  // sends the change event, as typing does
}

void PageTest::Choose(int id, const wxString& text) { ChooseComboText(Control<wxComboBox>(id), text); }

void PageTest::Click(int id) {
    wxButton* button = Control<wxButton>(id);
    ASSERT_NE(button, nullptr) << id;
    // The click event goes straight to the button's handler, synchronously, so its effects are
    // visible on return.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void PageTest::MoveSlider(int id, int value) { ::MoveSlider(Control<wxSlider>(id), value); }

void PageTest::SelectRow(wxListCtrl* list, long row) {
    // A negative row deselects the current row and sends a deselect event carrying that row (-1
    // when none was selected); any other row is selected and announced.
    const long previous = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        if (previous >= 0) list->SetItemState(previous, 0, wxLIST_STATE_SELECTED);
    } else {
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxListEvent event(row < 0 ? wxEVT_LIST_ITEM_DESELECTED : wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row < 0 ? previous : row;
    list->GetEventHandler()->ProcessEvent(event);
}

CShader* FindShader(const char* name) { return CShaderManager::GetInstance()->FindShader(name); }

// Reads one pixel of the preview's next frame through the session.
bool PageTest::NextFramePixel(int x, int y, unsigned char rgb[4]) {
    return PreviewNextFramePixel(*session, x, y, rgb);
}
