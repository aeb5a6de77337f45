// ViewCommands: the View menu (preview primitive and background, lighting
// and GLSL switches, showing and hiding the dock windows, Animate Gallery,
// Reset View) and the preview's tools. The preview canvas holds the
// settings; reached through ICommandWindow and IDockWindows only.
#pragma once
#include "shell/commands/commandset.h"

class ICommandWindow;
class IDockWindows;
class PreviewResources;

class ViewCommands : public CommandSet {
public:
    // None of the pointers is owned; each outlives this.
    ViewCommands(ICommandWindow* window, IDockWindows* docks, PreviewResources* resources);

    // The gallery's pictures follow the preview's shape, lighting and GLSL.
    void UpdateGallerySettings();

private:
    void AddChoices();
    void AddSwitches();
    void ChoosePrimitive(int chosen);
    void ChooseBackground(int chosen);
    void EnableLighting(bool on);
    void EnableGLSL(bool on);
    void ToggleWindow(int id);
    void ResetView();

    ICommandWindow* m_window;
    IDockWindows* m_docks;
    PreviewResources* m_resources;
};
