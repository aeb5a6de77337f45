// The page tests' editor, GL context, data folders and control gestures.
#include "gui/page_fixture.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <fstream>

#include "app.h"
#include "frame.h"
#include "gui/gui_session.h"
#include "selection.h"
#include "shader/shadermanager.h"
#include "shadertree.h"
#include "vfs/vfs.h"

void PageTest::SetUp() {
    EditorSessionTest::SetUp();
    if (HasFatalFailure()) return;
    host = std::make_unique<TestGLHost>(*session);
    ASSERT_TRUE(host->Ready()) << "no GL context with GLSL on the test display";
    vfs_shutdown();
    ASSERT_EQ(vfs_startup((DataFile("") + ";" + wxFileName::GetCwd()).fn_str()), 1);
}

void PageTest::TearDown() {
    if (frame) frame->SetModified(false);  // no question while closing
    // The exit handler deletes GL objects while the host's context is current.
    if (session && session->Started()) session->Close();
    host.reset();
    EditorSessionTest::TearDown();
}

void PageTest::WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::trunc | std::ios::binary) << bytes;
}

void PageTest::OpenMaterial(const std::string& name) { OpenMaterialPath(wxFileName::GetCwd() + "/" + name); }

void PageTest::OpenMaterialPath(const wxString& path) {
    scripted.dialogs.openAnswers.push_back(path);
    SendCommand(frame, wxID_OPEN);
}

wxString PageTest::DataFile(const wxString& name) {
    return EditorApp_DataPathFor(wxStandardPaths::Get().GetExecutablePath()) + "/" + name;
}

void PageTest::ShowStage(const wxString& shader, const wxString& folder, const wxString& stage) {
    const wxTreeItemId item = ShaderItem(shader);
    ASSERT_TRUE(item.IsOk()) << shader;
    Activate(item);
    const wxTreeItemId stageItem = Child(Child(item, folder), stage);
    ASSERT_TRUE(stageItem.IsOk()) << stage;
    Select(stageItem);
    ASSERT_NE(g_selectedShaderStage, nullptr) << stage;
}

void PageTest::Type(int id, const wxString& text) {
    wxTextCtrl* field = Control<wxTextCtrl>(id);
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(text);  // sends the change event, as typing does
}

void PageTest::Choose(int id, const wxString& text) {
    wxComboBox* combo = Control<wxComboBox>(id);
    ASSERT_NE(combo, nullptr) << id;
    const int index = combo->FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetEventObject(combo);
    event.SetInt(index);
    event.SetString(text);
    combo->GetEventHandler()->ProcessEvent(event);
}

void PageTest::Click(int id) {
    wxButton* button = Control<wxButton>(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void PageTest::MoveSlider(int id, int value) {
    wxSlider* slider = Control<wxSlider>(id);
    ASSERT_NE(slider, nullptr) << id;
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, id);
    event.SetEventObject(slider);
    event.SetInt(slider->GetValue());
    slider->GetEventHandler()->ProcessEvent(event);
}

void PageTest::SelectRow(wxListCtrl* list, long row) {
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
