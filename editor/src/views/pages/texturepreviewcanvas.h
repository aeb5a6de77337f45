// The texture page's small GL canvas: one texture fitted into the canvas
// with its aspect kept, on grey, drawn when something changes (the texture,
// the size, the canvas shown), paced by its timer to the display. It shares
// the GL objects of the main preview canvas and keeps render-state record 1.
// Never touches a shader or stage.
#pragma once
#include <GL/glew.h>  // before any GL header the toolkit brings
#include <wx/glcanvas.h>

#include <functional>
#include <memory>

#include "common/framepacer.h"
#include "platform/gtk/pacedtimer.h"

class CTexture;
class IMainGLContext;

class TexturePreviewCanvas : public wxGLCanvas {
public:
    // mainContext: the context whose objects this canvas shares (null: a
    // context of its own, without the preview).
    TexturePreviewCanvas(wxWindow* parent, IMainGLContext* mainContext);
    ~TexturePreviewCanvas() override;

    // Drops the held texture; with a name, holds the texture manager's
    // texture of that name (loaded if needed; the checker when the file
    // cannot be read). Null: holds nothing.
    void SetTexture(const char* name);
    CTexture* GetTexture() const { return m_texture; }

    // Draws one frame when the canvas can be seen; false when it cannot
    // (hidden, its parent hidden, no native window or no context) or the
    // renderer has not been started yet.
    bool Draw();
    // Something it shows changed: one frame at the next refresh.
    void RequestFrame();
    // A frame asked for is still to be drawn.
    bool IsFrameWanted() const { return m_pacer.WantsFrame(); }
    // Frames drawn since construction.
    unsigned long GetFrameCount() const { return m_frames; }
    // Of those, the frames the window system asked for (paint events).
    unsigned long GetFramesPainted() const { return m_framesPainted; }
    // Called after each frame is drawn, before the buffers are swapped,
    // with this canvas's context current (tests read the pixels there).
    void SetAfterDraw(std::function<void()> afterDraw) { m_afterDraw = std::move(afterDraw); }
    wxGLContext* GetContext() const { return m_context.get(); }

private:
    bool CanDraw() const;
    bool MakeContext();
    void StartRendererAlone();
    void PrepareContext();
    void DrawTexture();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnTimer();
    void ArmTimer();

    // The preview's context, to share objects with; null when there is none
    // (the canvas then starts the renderer on its own context).
    IMainGLContext* m_mainContext;
    std::unique_ptr<wxGLContext> m_context;  // shares objects with the main canvas's; made at the first draw
    bool m_contextFailed = false;            // the context could not be made (reported once)
    CTexture* m_texture = nullptr;  // one reference held while set; owned by the texture manager
    int m_width = 250;              // last known client size, pixels
    int m_height = 250;
    bool m_glInitialized = false;   // render-state record 1 set up on this context
    unsigned long m_frames = 0;
    unsigned long m_framesPainted = 0;
    PacedTimer m_timer;             // armed for the pacer's next look
    FramePacer m_pacer;             // never moving: a texture is a still picture
    bool m_wasVisible = false;      // seen by the last timer event
    std::function<void()> m_afterDraw;
};
