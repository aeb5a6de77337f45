// ShaderCommands: the Shader menu (add and remove shaders and stages,
// Reload Resources) and its tools, enabled as the selection allows; the
// same commands for the shader tree's context menu. Reaches the window only
// through ICommandWindow.
#pragma once
#include "shell/commands/commandset.h"

class EditorDocument;
class FileWatch;
class ICommandWindow;
class PreviewResources;

class ShaderCommands : public CommandSet {
public:
    // None of the pointers is owned; each outlives this.
    ShaderCommands(EditorDocument* document, ICommandWindow* window, PreviewResources* resources,
                   FileWatch* fileWatch);

    // The Shader menu's commands, enabled as they are in the menu bar.
    void AppendTo(wxMenu* menu) const { AppendCommands(menu); }

private:
    void AddStage(bool glsl);
    void RemoveStage();
    void ReloadResources();

    EditorDocument* m_document;
    ICommandWindow* m_window;
    PreviewResources* m_resources;
    FileWatch* m_fileWatch;
};
