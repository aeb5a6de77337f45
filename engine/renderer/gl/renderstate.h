// CRenderState: the cache of the OpenGL state the engine changes, one record
// per rendering context, with the capability flags found at start-up and the
// feature switches the host sets. Every GL state change goes through it, and
// a request equal to the cached value issues no GL call.
// Needs GL (GLEW) for its setters; no wx.
#pragma once
#include <GL/glew.h>

#include <cstdint>

#include "document/core/singleton.h"

constexpr int RENDERSTATE_MAX_CONTEXTS = 8;
constexpr int RENDERSTATE_MAX_TEXTURE_UNITS = 8;

// A unit whose binding the cache does not know (a texture bound there was
// deleted while another context was current): the next bind always reaches GL.
constexpr GLuint RENDERSTATE_UNKNOWN_TEXTURE = ~GLuint(0);

struct textureUnit_t {
    GLuint boundTexture;  // GL name, 0 = none, RENDERSTATE_UNKNOWN_TEXTURE = not known
    GLenum target;        // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP_ARB
    bool texture2D;       // GL_TEXTURE_2D enabled
    bool textureCubeMap;  // GL_TEXTURE_CUBE_MAP_ARB enabled
};

// One context's cache. Every field starts zero until ResetToDefaults.
struct glState_t {
    bool lighting;
    bool depthWrite;    // glDepthMask
    bool stencilWrite;  // stencil write mask all ones (true) or 0
    bool colorMask[4];  // R, G, B, A
    bool stencilTest;
    GLenum stencilFunc;
    GLint stencilRef;
    GLuint stencilFuncMask;
    GLenum stencilFail, stencilZFail, stencilZPass;
    bool fog;
    float fogColor[4];  // the scene's fog colour, RGBA
    bool depthTest;
    GLenum depthFunc;
    bool alphaTest;
    GLenum alphaFunc;
    float alphaRef;
    bool blend;
    GLenum blendSrc, blendDst;
    bool cull;
    GLenum cullFace;
    int activeTextureIndex;  // 0 ... RENDERSTATE_MAX_TEXTURE_UNITS - 1
    textureUnit_t textureUnits[RENDERSTATE_MAX_TEXTURE_UNITS];
    textureUnit_t* currentUnit;  // points into textureUnits, never null
    GLenum activeTexture;        // GL_TEXTURE0_ARB + activeTextureIndex
    GLuint arrayBuffer;          // GL_ARRAY_BUFFER_ARB binding
    GLhandleARB currentProgram;
    GLuint frameBuffer;   // GL_FRAMEBUFFER_EXT binding
    GLuint renderBuffer;  // GL_RENDERBUFFER_EXT binding
    bool depthWriteLock;    // depth-write requests ignored while set; BeginFrame clears it
    bool stencilWriteLock;  // stencil-write requests ignored while set
    GLint unpackAlignment;  // GL_UNPACK_ALIGNMENT; 1 after ResetToDefaults
};

// What the driver offers, found by the renderer's extension check.
struct renderCapabilities_t {
    bool multitexture;
    int maxTextureUnits;  // only read when multitexture
    bool textureCompression;
    bool cubeMap;
    bool anisotropicFiltering;
    float maxAnisotropy;  // only read when anisotropicFiltering
    bool multisample;
    bool generateMipmap;  // hardware mipmap generation
    bool vertexBufferObject;
    bool glsl;
    bool frameBufferObject;
};

class CRenderState : public CSingleton<CRenderState> {
    friend class CSingleton<CRenderState>;

public:
    // Contexts ---------------------------------------------------------------
    // Makes record index (0 ... 7) current; the host calls it right after
    // making that context's GL context current.
    void SetContext(int index);
    int GetContextIndex() const { return m_contextIndex; }
    glState_t& GetState() { return *m_state; }
    const glState_t& GetState(int index) const;

    // Capabilities and switches --------------------------------------------
    // Context 0 selected; every flag and switch false; the current record's
    // array buffer, program, framebuffer and renderbuffer bindings 0.
    void ResetCapabilities();
    const renderCapabilities_t& GetCapabilities() const { return m_caps; }
    void SetCapabilities(const renderCapabilities_t& caps) { m_caps = caps; }
    void SetUseGLSL(bool on) { m_useGLSL = on; }
    bool GetUseGLSL() const { return m_useGLSL; }
    void SetUseAnisotropicFiltering(bool on) { m_useAnisotropicFiltering = on; }
    bool GetUseAnisotropicFiltering() const { return m_useAnisotropicFiltering; }
    void SetUseTextureCompression(bool on) { m_useTextureCompression = on; }
    bool GetUseTextureCompression() const { return m_useTextureCompression; }
    // The driver has GLSL and the host switched it on.
    bool IsGLSLUsable() const { return m_caps.glsl && m_useGLSL; }

    // Whole-state resets (current context) ---------------------------------
    // Sets every default on GL and records it, without comparing.
    void ResetToDefaults();
    // Unbinds the program, resets all eight texture units and the buffer bindings.
    void ResetTextureUnits();
    // Binds texture 0 on every unit that has something bound; keeps the active unit.
    void UnbindAllTextures();
    // For a host that draws one job after another on one context, each as
    // on a new context (vantrel-cli-render's files). SaveNewContextState,
    // on a context nothing has changed yet, keeps its state (every
    // attribute group); RestoreNewContextState, with no GL object of the
    // engine bound any more (the renderer shut down), puts that state back,
    // the matrices at the identity and nothing bound, and empties the
    // current record as a new context's. Nothing when nothing was saved.
    void SaveNewContextState();
    void RestoreNewContextState();

    // Texture units (current unit) -----------------------------------------
    void SetActiveTexture(GLenum unit);  // GL_TEXTURE0_ARB ... GL_TEXTURE7_ARB
    void EnableTexture2D(bool on);
    void EnableTextureCubeMap(bool on);  // nothing without cube maps
    void BindTexture(GLenum target, GLuint name);
    // Forgets a texture about to be deleted wherever a record holds it
    // bound, so a later texture given the same name is really bound. GL
    // unbinds a deleted texture in the current context only (the current
    // record then holds 0); other contexts keep the deleted object bound
    // (their records then hold RENDERSTATE_UNKNOWN_TEXTURE).
    void ForgetTexture(GLuint name);
    void SetUnpackAlignment(GLint alignment);  // glPixelStorei(GL_UNPACK_ALIGNMENT)

    // Buffers and programs --------------------------------------------------
    void UseProgram(GLhandleARB handle);  // only while GLSL is usable
    void BindFrameBuffer(GLuint name);    // only with framebuffer objects
    void BindRenderBuffer(GLuint name);   // only with framebuffer objects
    void BindArrayBuffer(GLuint name);    // only with vertex buffer objects

    // Masks, tests and blending --------------------------------------------
    void SetColorMask(bool r, bool g, bool b, bool a);
    void SetColorMask(const bool mask[4]);
    void SetDepthWrite(bool on);    // ignored while the depth-write lock is set
    void SetStencilWrite(bool on);  // ignored while the stencil-write lock is set
    void SetStencilFunc(GLenum func, GLint ref, GLuint mask);
    void SetStencilOp(GLenum fail, GLenum zFail, GLenum zPass);
    // Also switches blending off for (GL_ONE, GL_ZERO) and on for any other
    // pair, but only when the pair changes.
    void SetBlendFunc(GLenum src, GLenum dst);
    void SetLighting(bool on);
    void SetFog(bool on);
    void SetFogColor(const float color[4]);
    void SetDepthTest(bool on);
    void SetDepthFunc(GLenum func);
    void SetAlphaTest(bool on);
    void SetAlphaFunc(GLenum func, float ref);
    void SetBlend(bool on);
    void SetCull(bool on);
    void SetCullFace(GLenum face);
    void SetStencilTest(bool on);

    // Switches the cache does not record (GL_COLOR_MATERIAL,
    // GL_MULTISAMPLE_ARB, ...): every request reaches GL.
    void Enable(GLenum capability, bool on);
    // Client arrays (GL_VERTEX_ARRAY, ...): every request reaches GL.
    void EnableClientArray(GLenum array, bool on);

    // GL calls issued by the cache since start-up (requests it skipped are
    // not counted); for tests and statistics.
    uint64_t GetGLCallCount() const { return m_glCallCount; }

private:
    CRenderState();
    ~CRenderState() = default;

    // True when a request must reach GL: the value differs, or a reset is
    // forcing every value.
    template <class T>
    bool Differs(const T& cached, const T& wanted) const { return m_forceAll || !(cached == wanted); }
    void SetSwitch(bool& cached, GLenum capability, bool on);
    void SelectUnitOnGL(GLenum unit);

    glState_t m_states[RENDERSTATE_MAX_CONTEXTS];
    glState_t* m_state;  // the current record, never null
    int m_contextIndex = 0;

    renderCapabilities_t m_caps = {};
    bool m_useAnisotropicFiltering = false;
    bool m_useTextureCompression = false;
    bool m_useGLSL = false;

    bool m_forceAll = false;  // set by the resets: every setter reaches GL
    bool m_newContextSaved = false;  // see SaveNewContextState: one level of each attribute stack in use
    uint64_t m_glCallCount = 0;
};
