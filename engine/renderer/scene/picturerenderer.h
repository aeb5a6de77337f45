// CPictureRenderer: draws shaders as square still pictures, each into a
// texture of its own, through a framebuffer object in the current context,
// between the host's own frames. The picture is CPreviewScene's (the one
// vantrel-cli-render writes) over the checkered background at the stage
// clock's time 0; the screen settings, projection, viewport, framebuffer
// binding and clock are put back afterwards, so the host's next frame is
// drawn as if none had been. All state changes go through CRenderState.
// Needs a current GL context with the renderer started; no wx.
#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

#include "renderer/draw/frustum.h"
#include "renderer/gl/framebuffer.h"
#include "renderer/gl/renderbuffer.h"
#include "renderer/scene/previewscene.h"

class CShader;

class CPictureRenderer {
public:
    // size: the pictures' side in pixels (1 to PICTURE_MAX_SIZE).
    explicit CPictureRenderer(int size);
    ~CPictureRenderer() = default;
    CPictureRenderer(const CPictureRenderer&) = delete;
    CPictureRenderer& operator=(const CPictureRenderer&) = delete;

    static constexpr int PICTURE_MAX_SIZE = 1024;
    int GetSize() const { return m_size; }
    // Bytes of one picture's texture (RGBA, 8 bits a channel).
    size_t GetPictureBytes() const { return static_cast<size_t>(m_size) * static_cast<size_t>(m_size) * 4; }

    // The shape the pictures are drawn on ("$cube" ... as CPreviewScene
    // takes it; empty: the 2D panel) and the lighting switch.
    void SetModelName(const std::string& name);
    void SetLighting(bool on) { m_scene.SetLighting(on); }
    // Off: shaders draw at the clock's current time (moving pictures).
    void SetTimeZero(bool on) { m_timeZero = on; }

    // Begin ... End bracket a run of Draw calls. Begin is false (and End
    // then does nothing) when the renderer has not started or the driver
    // has no framebuffer objects.
    bool Begin();
    // A new texture of the pictures' size (undefined pixels); 0 when GL
    // refused one. Needs a current context, not Begin.
    GLuint CreateTexture();
    // Deletes a texture CreateTexture made; the render-state cache forgets it.
    static void DeleteTexture(GLuint texture);
    // Draws shader into texture, on the panel when panel is set; false when
    // the framebuffer cannot take the texture (reported once).
    bool Draw(CShader* shader, bool panel, GLuint texture);
    // Puts back what Begin changed; the pictures are flushed to GL so that
    // contexts sharing the textures see them.
    void End();
    // The pixels of texture, bottom row first, RGBA (tests and tools).
    bool ReadPixels(GLuint texture, std::vector<uint8_t>& pixels);
    // Deletes the framebuffer and depth buffer (context current).
    void Release();

private:
    bool MakeTarget();
    // The scene's model instance, made again after someone freed the model
    // manager's models (the host's shape change, New, Open).
    void KeepModel();

    int m_size;                      // pixels, both sides
    CPreviewScene m_scene;           // its renderer start is the host's
    std::string m_modelName = "$cube";
    unsigned m_modelGeneration = ~0u;  // model manager generation m_scene's instance was made in
    bool m_timeZero = true;
    CFrameBuffer m_frameBuffer;      // made at the first Begin
    CRenderBuffer m_depthBuffer;     // depth 24, m_size square
    bool m_targetFailed = false;     // reported once
    bool m_began = false;

    // What Begin found and End puts back.
    struct saved_t {
        unsigned screenWidth, screenHeight;
        float frustum[6];            // bottom, top, left, right, near, far
        plane_t planes[FRUSTUM_PLANES];
        GLint viewport[4];
        GLuint frameBuffer;          // the render-state cache's binding
        bool ticksFixed;
        int32_t fixedTicks;          // milliseconds, while ticksFixed
    } m_saved = {};
};
