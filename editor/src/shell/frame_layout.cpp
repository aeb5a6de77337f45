// The main frame's placement and layout file: the window's size, position
// and maximised state in the settings, the console's first place, and the
// dock layout read at start and written at exit. No commands.
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "document/core/console.h"
#include "shell/frame.h"
#include "shell/layoutmanager.h"
#include "shell/settings.h"
#include "views/console/consoleframe.h"

void EditorFrame::PlaceConsole() {
    const wxRect frame = GetScreenRect();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    const wxSize console = m_consoleFrame->GetSize();
    // The console floats below the frame when the screen has room, else
    // over the preview's lower right corner.
    wxPoint consolePosition(frame.x, frame.GetBottom() + 1);
    if (consolePosition.y + console.y > screen.GetBottom())
        consolePosition = wxPoint(frame.GetRight() - console.x - 16, frame.GetBottom() - console.y - 48);
    m_layout->FloatWindow(m_consoleFrame, consolePosition);
}

void EditorFrame::RestorePlacement() {
    const windowPlacement_t remembered = EditorSettings::LoadWindow();
    const int display = wxDisplay::GetFromPoint(remembered.hasPosition ? remembered.rect.GetPosition()
                                                                        : wxPoint(0, 0));
    const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    m_normalRect =
        EditorSettings::PlaceWindow(remembered, workArea, EDITOR_FIRST_START_SIZE, EDITOR_MIN_SIZE);
    SetSize(m_normalRect);
    m_startMaximized = remembered.maximized;
}

void EditorFrame::SavePlacement() {
    windowPlacement_t placement;
    placement.maximized = IsMaximized();
    placement.rect = placement.maximized ? m_normalRect : GetRect();
    placement.hasPosition = true;
    EditorSettings::SaveWindow(placement);
}

void EditorFrame::LoadLayout() {
    CConsole* console = CConsole::GetInstance();
    // Said now, where the console shows it, rather than failing unseen on exit.
    if (!Layout_CanWrite(LAYOUT_FILE_NAME)) ReportLayoutNotSaved();
    if (!wxFileExists(LAYOUT_FILE_NAME)) {
        console->PrintWarning("Unable to open window layout file: %s.  Using default layout.\n",
                              LAYOUT_FILE_NAME);
        return;
    }
    layout_t layout;
    bool read = false;
    {
        wxLogNull quiet;  // reported below, in the console
        wxFileInputStream stream(LAYOUT_FILE_NAME);
        read = stream.IsOk() && Layout_Read(stream, layout);
    }
    if (!read) {
        console->PrintWarning("Unable to load window layout file: %s.  Using default layout.\n",
                              LAYOUT_FILE_NAME);
        return;
    }
    m_layout->Restore(layout);
    console->Print(" ^5- ^15Loaded window layout: ^13%s\n", LAYOUT_FILE_NAME);
}

void EditorFrame::SaveLayout() {
    bool saved = false;
    {
        wxLogNull quiet;  // reported below, once, on the console's streams
        wxFileOutputStream stream(LAYOUT_FILE_NAME);
        saved = stream.IsOk() && Layout_Write(m_layout->Capture(), stream) && stream.Close();
    }
    if (!saved) ReportLayoutNotSaved();
}

void EditorFrame::ReportLayoutNotSaved() {
    if (m_layoutNotSavedReported) return;
    m_layoutNotSavedReported = true;
    wxString folder;
    {
        wxLogNull quiet;  // a working folder that was removed has no name
        folder = wxGetCwd();
    }
    if (folder.empty()) folder = "the working folder";
    CConsole::GetInstance()->PrintWarning(
        "Unable to write window layout file: %s in %s.  The window layout will not be saved.\n",
        LAYOUT_FILE_NAME, folder.utf8_str().data());
}

