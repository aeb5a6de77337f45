// PreviewCanvas: the editor's OpenGL window. Owns the main GL context,
// starts the renderer on its first visible draw, draws from its timer paced
// to the display (once per change, every refresh while the shader moves),
// turns mouse drags into model rotation and movement and the wheel into its
// distance, and holds the preview settings (primitive, background,
// lighting, GLSL) the view commands set. Follows the document's edits by
// itself: each one asks for a frame.
// The drawing itself is the engine's CPreviewScene.
#pragma once
// GLEW's header must come before the toolkit's, which includes gl.h.
#include <GL/glew.h>
#include <wx/glcanvas.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/framepacer.h"
#include "common/mainglcontext.h"
#include "common/scopedconnection.h"
#include "common/textthrottle.h"
#include "views/preview/mousesmoother.h"
#include "platform/gtk/pacedtimer.h"
#include "renderer/scene/previewscene.h"

class CShader;
class EditorDocument;

class PreviewCanvas : public wxGLCanvas, public IMainGLContext {
public:
    // Needs a display that offers an RGBA, double-buffered GL visual (see
    // IsDisplaySupported); a context that cannot be made is reported and the
    // canvas then draws nothing. document (not owned) outlives the canvas.
    PreviewCanvas(wxWindow* parent, EditorDocument* document);
    ~PreviewCanvas() override;
    static bool IsDisplaySupported();
    // The status bar's frame rate changes at most this often (milliseconds).
    static constexpr double FPS_TEXT_INTERVAL_MS = 250.0;

    // One frame, when the canvas is visible and has its context.
    void Draw();
    // Something the preview shows changed (an edit, the selection, a view
    // setting, the mouse, a reload): one frame is drawn at the next refresh.
    // The one trigger every change goes through.
    void RequestFrame();
    // Frames back to back without pacing, whatever the shader (--measure).
    void SetUnpaced(bool unpaced);
    // The shader drawn changes with time: a frame every refresh.
    bool IsAnimating() const { return m_pacer.IsMoving(); }
    // A frame is still to come: asked for by a change, or the shader moves,
    // or frames are unpaced.
    bool IsFrameWanted() const { return m_pacer.WantsFrame(); }
    // Milliseconds between paced frames.
    double GetFramePeriod() const { return m_pacer.GetPeriod(); }
    // Called with the frame rate when the status bar's text may change (at
    // most four times a second); none by default.
    void SetFpsListener(std::function<void(float)> listener) { m_fpsListener = std::move(listener); }
    // Called once the renderer has started, when whether GLSL stages are
    // drawn is known; none by default.
    void SetStartListener(std::function<void()> listener) { m_startListener = std::move(listener); }
    // Called once, after the first frame is on screen.
    void SetFirstFrameListener(std::function<void()> listener) { m_firstFrameListener = std::move(listener); }
    // Buttons released, camera 20 units back, model and panel at rest.
    void ResetView();

    // "$quad", "$cube", "$sphere", "$torus", "$teapot", or empty for 2D mode.
    void SetPrimitive(const wxString& name);
    const wxString& GetPrimitive() const { return m_primitiveName; }
    // Loads the primitive and keeps an instance of it (nothing in 2D mode).
    void LoadModel();
    // Frees every model and forgets the instance.
    void ReleaseModel();
    // 0 none, 1 checkered, 2 gradient (ePreviewBackground). The setters
    // below ask for a frame.
    void SetBackground(int mode);
    int GetBackground() const { return m_scene.GetBackground(); }
    void SetLighting(bool on);
    bool IsLightingEnabled() const { return m_scene.GetLighting(); }
    // The user's GLSL choice; the render state's switch follows it.
    void SetUseGLSL(bool on);
    bool IsGLSLEnabled() const { return m_useGLSL; }
    // The shader is put on the model again at the next frame, which is asked for.
    void RequestReattach();

    // New and Open: every shader, texture and GLSL program freed, the
    // built-in textures and shaders made again. Reload Resources: textures
    // and programs freed and each shader's resources unloaded, shaders kept.
    void ResetResources();
    void ReloadResources();
    // Runs work on the engine's resources (textures, programs reloaded one
    // by one) with this context current when it owns their GL objects, then
    // asks for a frame with the shader put on the model again.
    void WithResources(const std::function<void()>& work);
    // Runs work with the main context current (render-state record 0) once
    // the renderer has started, for drawing that is not the preview's (the
    // gallery's pictures); asks for no frame. False, without running it,
    // before the renderer has started.
    bool WithContext(const std::function<void()>& work) override;

    // The main GL context (other canvases share its objects); null when it
    // could not be made.
    wxGLContext* GetContext() const override { return m_context.get(); }
    bool IsInitialized() const override { return m_initialized; }
    // Frames drawn since the canvas was made.
    unsigned GetFramesDrawn() const { return m_framesDrawn; }
    // Of those, the frames the window system asked for (paint events).
    unsigned GetFramesPainted() const { return m_framesPainted; }
    // Timer events handled since the canvas was made.
    unsigned GetTimerTicks() const { return m_timerTicks; }
    // The timer's current wait in milliseconds (0 when it is not running):
    // about a refresh period while frames are due, FramePacer::WATCH_MS
    // while nothing is or the canvas is hidden.
    int GetTimerInterval() const { return m_timer.IsRunning() ? m_timer.GetInterval() : 0; }
    // Times the status bar's frame rate was set.
    unsigned GetFpsTextUpdates() const { return m_fpsTextUpdates; }
    const previewPlacement_t& GetPlacement() const { return m_placement; }
    const CPreviewScene& GetScene() const { return m_scene; }

    // Units the model moves per notch of the mouse wheel.
    static constexpr float WHEEL_STEP = 2.0f;

private:
    std::function<void(float)> m_fpsListener;  // see SetFpsListener
    std::function<void()> m_startListener;     // see SetStartListener
    std::function<void()> m_firstFrameListener;  // see SetFirstFrameListener
    // Visible on screen (canvas and every parent shown, frame not
    // minimised) with a context: the condition of every GL step.
    bool IsVisible() const;
    bool CanDraw() const { return m_context && IsVisible(); }
    // Makes the context current on this window unless it already is:
    // making it current again costs the driver a look at the window.
    bool MakeCurrent();
    void StartRenderer();
    // The re-attach rule: the selection changed or a re-attach was asked.
    CShader* ShaderToDraw();
    // Frees (or, reloading, unloads) resources; with GL current also makes
    // the built-in ones again in the context.
    void ReplaceResources(bool reload);
    // work(gl) with the context current when it owns the GL objects (gl).
    void WithResourcesGL(const std::function<void(bool)>& work);
    // Arms the timer for the pacer's next look, unless it fires sooner.
    void ArmTimer();
    // With nothing due: notices a selection or animation change that came
    // without a RequestFrame, and a canvas shown again.
    void Watch(bool visible);
    // Whether the shader drawn moves, looked at after changes and by Watch.
    void UpdateMoving(CShader* shader);
    // The frame rate to the status bar, at most 4 times a second.
    void OfferFps();
    void ShowFps();
    void ApplyDrag(float sx, float sy, const wxMouseEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnTimer();
    void OnShow(wxShowEvent& event);
    void OnIconize(wxIconizeEvent& event);

    std::unique_ptr<wxGLContext> m_context;  // null when it could not be made
    void* m_glxContext = nullptr;             // m_context's GLX context, once made current
    PacedTimer m_timer;                      // drives the redraw
    CPreviewScene m_scene;
    previewPlacement_t m_placement;  // model and panel offsets, changed by drags
    wxString m_primitiveName = "$cube";
    bool m_useGLSL = true;           // the user's choice; applied at start-up and on change
    bool m_initialized = false;      // the renderer was started
    int m_width = 640, m_height = 480;  // client size, pixels
    bool m_left = false, m_right = false, m_middle = false;  // buttons held over the canvas
    CShader* m_lastDrawnShader = nullptr;  // compared only, never followed
    bool m_reattach = true;
    MouseSmoother m_smoother;
    unsigned m_framesDrawn = 0;
    unsigned m_framesPainted = 0;  // frames drawn for paint events
    unsigned m_timerTicks = 0;
    FramePacer m_pacer;
    bool m_wasVisible = false;        // seen by the last timer event
    TextThrottle m_fpsThrottle{FPS_TEXT_INTERVAL_MS};  // the status bar's frame rate
    unsigned m_fpsTextUpdates = 0;
    wxWindow* m_topWindow = nullptr;  // whose minimising hides the canvas; not owned
    std::vector<ScopedConnection> m_connections;  // the document's signals the canvas follows
};
