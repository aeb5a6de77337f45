// PreviewResources: the engine's shaders, textures and programs, and the
// preview's model, replaced through the preview canvas (its context current)
// or without GL when there is none. Shared by the file, shader and view
// commands. Knows no menu and no dialog.
#pragma once

class EditorDocument;
class ICommandWindow;

class PreviewResources {
public:
    PreviewResources(EditorDocument* document, ICommandWindow* window);

    // New and Open: selection cleared, every shader, texture and program
    // freed, the built-in ones made again.
    void Reset();
    // The engine's resources reset (false) or reloaded (true); the document
    // then says so (resourcesReplaced).
    void Replace(bool reload);
    // Frees the preview's model (without a canvas: every model);
    // LoadModel makes it again.
    void ReleaseModel();
    void LoadModel();

private:
    EditorDocument* m_document;  // not owned; outlives this
    ICommandWindow* m_window;    // not owned; owns this
};
