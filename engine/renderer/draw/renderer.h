// CRenderer: starts OpenGL on a context the host has made current, records
// what the driver offers, creates the built-in textures, and brackets every
// frame (the off-screen render target is drawn into, then copied to the
// window's back buffer) and every stretch of 2D drawing. The target is made
// by the first frame drawn off-screen, at the screen size of the time.
// Needs GL (GLEW) and SDL; no wx. Creates no window or context.
#pragma once
#include <GL/glew.h>

#include "document/core/singleton.h"
#include "document/math/mathlib.h"
#include "renderer/draw/framestats.h"
#include "renderer/gl/framebuffer.h"
#include "renderer/gl/renderbuffer.h"

class CShader;
class CShaderStage;
class CTexture;
struct meshInstance_t;

class CRenderer : public CSingleton<CRenderer> {
    friend class CSingleton<CRenderer>;

public:
    // Stores the size in the screen settings and drops the render target,
    // which the next off-screen frame makes again at this size.
    void SetScreenSize(unsigned width, unsigned height);
    // The screen settings only (size, aspect, scale), render targets kept:
    // for pictures drawn at another size between frames.
    void SetViewSize(unsigned width, unsigned height);
    // Start-up; once, with the host's context current, after SetScreenSize.
    void Init();
    void Shutdown();
    bool IsInitialized() const { return m_initialized; }

    // One frame: BeginFrame binds (making it first when there is none) and
    // clears the render target and sets the projection; EndFrame copies the
    // target to the back buffer, updates the statistics and swaps when asked
    // (the editor's toolkit swaps itself).
    // Without offscreen the frame is drawn straight into the window's back
    // buffer and nothing is copied (EndFrame leaves the state the copy
    // would, Reset2DState's); CopyFrameBuffer then does nothing, so a frame
    // whose shader reads "$framebuffer" is drawn off-screen. Only a window
    // with the target's colour and depth bits shows the same picture
    // either way (the host checks its own).
    void BeginFrame(bool offscreen = true);
    void EndFrame(bool swap);
    // Copies the frame so far into the other colour attachment and points
    // "$framebuffer" at the copy, so a stage can read what lies beneath it.
    // Nothing while another framebuffer than the target is bound.
    void CopyFrameBuffer();

    // Pixel-space drawing: origin at the top left, y down.
    void Begin2D();
    void End2D();
    // Neutral state for 2D drawing: no textures or program, white, no tests,
    // no blending, no depth writes, 2D texturing on, lighting off.
    void Reset2DState();
    void DrawScreenQuad(float x, float y, float width, float height);
    void DrawScreenQuad(int x, int y, int width, int height);

    // Shader drawing (both need Init; a pass without a stage is reported as
    // "pass" and skipped). DrawModel builds the instance's transform, then
    // draws its vertex buffer once per pass; lighting is as before after it.
    void DrawModel(meshInstance_t& mesh);
    // In 2D mode: the shader over the rectangle at position with size
    // (pixels), one quad or, when the stage has 2D border values, a
    // nine-part border.
    void DrawPanel(CShader* shader, const float position[2], const float size[2]);

    // Asks the driver (through GLEW) and logs the name when supported.
    bool IsExtensionSupported(const char* name);
    // Replaces glewIsSupported for the probes (tests); null restores it.
    using extensionQuery_t = bool (*)(const char* name);
    static void SetExtensionQuery(extensionQuery_t query) { s_extensionQuery = query; }

    const CFrameStats& GetFrameStats() const { return m_frameStats; }
    bool IsBackBufferCurrent() const { return m_backBufferCurrent; }
    // The render target's framebuffer object; 0 until a frame is drawn
    // off-screen, and again after each SetScreenSize.
    GLuint GetFrameBufferName() const { return m_frameBuffer.m_id; }

    // The framebuffer that stands for the window: 0 (the window's own) unless
    // a host draws pictures into a framebuffer object of its own between its
    // frames. Frames that count (SetCountFrames) feed the frame statistics;
    // pictures drawn on the side do not.
    void SetWindowFrameBuffer(GLuint name) { m_windowFrameBuffer = name; }
    GLuint GetWindowFrameBuffer() const { return m_windowFrameBuffer; }
    void SetCountFrames(bool on) { m_countFrames = on; }

    const matrix_t* m_objectTransform = nullptr;  // set by the host before drawing a model; not owned
    const float* m_eyePosition = nullptr;  // the host's camera position (3 floats), not owned; null until given
    bool m_useMultisample = false;  // the host's request for multisampling; nothing sets it yet

private:
    CRenderer() = default;
    ~CRenderer();

    void InitGL();
    void LogDriverStrings();
    void CheckExtensions();
    bool ProbeGLSL();
    void CreateRenderTargets();
    void DestroyRenderTargets();
    // Binds the colour texture that currently receives drawing, with nearest
    // filtering; null when the render-target textures are missing.
    CTexture* BindFrameTexture();
    void SelectDrawBuffer(bool backBuffer);
    bool MultisampleWanted() const;
    // One mesh through the passes of its shader (DrawModel without the
    // transform).
    void DrawMesh(meshInstance_t& mesh);
    // The geometry of one DrawPanel pass for stage's 2D border values.
    void DrawPanelGeometry(const CShaderStage& stage, const float position[2], const float size[2]);

    bool m_initialized = false;       // set at the end of Init, cleared by Shutdown
    bool m_glewStarted = false;       // glewInit succeeded; otherwise no probe succeeds
    bool m_backBufferCurrent = false; // false: attachment 0 ("$framefrontbuffer") receives drawing
    bool m_frameOffscreen = false;    // the frame since BeginFrame draws into the off-screen target
    CFrameBuffer m_frameBuffer;       // the off-screen target
    CRenderBuffer m_depthBuffers[3];  // [1] is the target's depth buffer
    CFrameStats m_frameStats;
    GLuint m_windowFrameBuffer = 0;   // see SetWindowFrameBuffer
    bool m_countFrames = true;        // EndFrame updates m_frameStats

    static inline extensionQuery_t s_extensionQuery = nullptr;
};
