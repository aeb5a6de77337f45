// CPreviewScene: the frame of the shader preview, shared by the editor's
// preview canvas and vantrel-cli-render: the renderer started at the view's
// size, a 60-degree perspective from 1 to 100 units, grey clear colour, the
// optional checkered or gradient background, one directional light, the
// camera 20 units back, and a shader on a primitive model (or on a
// screen-aligned panel in 2D mode). Needs a current GL context; no wx.
#pragma once
#include <string>

#include "document/math/mathlib.h"

class CBoneInstance;
class CShader;

// The background modes.
enum ePreviewBackground {
    ePreviewBackground_None = 0,
    ePreviewBackground_Checkered = 1,
    ePreviewBackground_Gradient = 2
};

// Where the model and the 2D panel sit. The editor's mouse drags change it;
// all zero is the reset view (model at the origin, unrotated, default panel).
struct previewPlacement_t {
    vec3_t position = {0.0f, 0.0f, 0.0f};  // model offset, units
    vec3_t rotation = {0.0f, 0.0f, 0.0f};  // degrees about x, y, z
    float quadSizeOffset[2] = {0.0f, 0.0f};      // pixels, added to the default panel size
    float quadPositionOffset[2] = {0.0f, 0.0f};  // pixels, added to the default panel position
};

class CPreviewScene {
public:
    CPreviewScene();
    // Leaves the renderer no pointer into the scene.
    ~CPreviewScene();
    CPreviewScene(const CPreviewScene&) = delete;
    CPreviewScene& operator=(const CPreviewScene&) = delete;

    // Starts the renderer on the current context at width x height (pixels):
    // 32-bit targets, geometry from client memory, GLSL use as given,
    // perspective, clear colour and viewport. Does not load the model.
    void Start(int width, int height, bool useGLSL);
    // A new view size: perspective, render targets and viewport follow.
    void Resize(int width, int height);
    // A view of width x height for pictures drawn between the host's frames:
    // perspective, the renderer's screen size and the viewport follow, the
    // render targets stay as they are (see SetUseTarget).
    void SetViewSize(int width, int height);
    // Forgets the model and shuts the renderer down.
    void Stop();
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The primitive to load: "$quad", "$cube", "$sphere", "$torus",
    // "$teapot", or empty for 2D mode.
    void SetModelName(const std::string& name) { m_modelName = name; }
    const std::string& GetModelName() const { return m_modelName; }
    // Loads the model and makes an instance at the origin; true in 2D mode,
    // false (reported by the model manager) when it cannot be loaded.
    bool LoadModel();
    // Frees every model of the model manager and forgets the instance.
    void FreeModel();
    // The instance drawn in 3D mode; null in 2D mode or when none is loaded.
    CBoneInstance* GetInstance() const { return m_instance; }
    // Puts shader on every part of the instance (nothing without one).
    void AttachShader(CShader* shader);

    void SetBackground(int mode) { m_background = mode; }
    int GetBackground() const { return m_background; }
    void SetLighting(bool on) { m_lighting = on; }
    bool GetLighting() const { return m_lighting; }
    // Camera back at x 0, y 0, 20 units from the origin.
    void ResetCamera();

    // One frame: background, projection, light, camera, then shader on the
    // instance (3D) or on the panel (2D, no instance) at placement; null
    // shader draws no model or panel. Ends the renderer's frame without
    // swapping (the host swaps).
    void Draw(CShader* shader, const previewPlacement_t& placement);
    // One still picture as vantrel-cli-render and the editor's gallery draw
    // it: shader (the manager's "$default" when null) put on the model, or
    // on the 2D panel when panel is set or there is no model, at the reset
    // placement.
    void DrawPicture(CShader* shader, bool panel = false);
    // Frames whose shader samples no texture of the render target (see
    // ReadsRenderTarget) go straight into the window's back buffer instead
    // of through the off-screen target. Only
    // for a window whose depth and colour bits match the target's (depth
    // 24, RGBA 8 each, no stencil), so that the pictures are the same; off
    // by default.
    void SetDrawToWindow(bool on) { m_drawToWindow = on; }
    bool GetDrawToWindow() const { return m_drawToWindow; }
    // Off: no frame goes through the renderer's off-screen target, not even
    // one whose shader reads "$framebuffer" (it reads the last copy made).
    // For views whose size differs from the target's; on by default.
    void SetUseTarget(bool on) { m_useTarget = on; }

    // shader, or the shader manager's "$default" when shader is null (null
    // when there is none).
    static CShader* ShaderOrDefault(CShader* shader);
    // Whether a stage of the shader (either list, resources loaded) samples
    // "$framebuffer", "$framefrontbuffer" or "$framebackbuffer": its frames
    // are drawn off-screen even where the window could take them.
    static bool ReadsRenderTarget(const CShader& shader);
    // shader, or the scene's own checker shader when shader is null: one
    // fixed stage with the built-in "$default" checker texture, registered
    // nowhere (no list, dump or file sees it). Its texture is held only
    // while a frame draws it, so resets of the texture manager leave it
    // nothing stale.
    CShader* ShaderOrChecker(CShader* shader) const;

    // Model distances the preview's nearer/farther control keeps to (the
    // placement's z, units): the largest primitive stays between the near
    // plane and the far plane, and large enough to judge.
    static constexpr float NEAREST_MODEL_Z = 8.0f;
    static constexpr float FARTHEST_MODEL_Z = -60.0f;
    // The 2D panel's rectangle for a view of width x height: half the view
    // plus the size offset (never under 4 x 4 pixels), placed a quarter in
    // plus the position offset. Pixels, origin top left.
    static void PanelRectangle(int width, int height, const previewPlacement_t& placement,
                               float position[2], float size[2]);

private:
    void DrawFrame(CShader* shader, const previewPlacement_t& placement, bool onModel);
    void DrawOnModel(CShader* shader, const previewPlacement_t& placement);
    void DrawOnPanel(CShader* shader, const previewPlacement_t& placement);
    void DrawBackground() const;
    void DrawCheckered() const;
    void DrawGradient() const;
    void SetLight();
    void PlaceCamera();

    int m_width = 640, m_height = 480;  // pixels; set by Start and Resize
    std::string m_modelName = "$cube";
    int m_background = ePreviewBackground_None;
    bool m_lighting = true;                 // fixed-function lighting, as the preview starts
    CBoneInstance* m_instance = nullptr;    // owned by the model manager; null in 2D mode
    // The camera record: the view's orientation and its offset. The renderer
    // reads the matrix as its object transform while the scene draws.
    matrix_t m_cameraMatrix = matrix_t::Identity();
    float m_cameraX = 0.0f, m_cameraY = 0.0f;  // camera offset, units
    float m_cameraDistance = 20.0f;            // units from the camera to the origin
    // Where the eye sits in the space the model is placed in: (-x, -y,
    // distance). Handed to the renderer for GLSL eye-position uniforms.
    float m_eye[3] = {0.0f, 0.0f, 20.0f};
    CShader* m_checker = nullptr;  // owned; see ShaderOrChecker
    bool m_drawToWindow = false;   // see SetDrawToWindow
    bool m_useTarget = true;       // see SetUseTarget
    bool m_lightSent = false;      // the light's values are on GL; cleared by Start
    bool m_lightOnInGL = false;    // GL_LIGHT0 as last switched; valid while m_lightSent
};
