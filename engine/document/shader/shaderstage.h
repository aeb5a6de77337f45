// CShaderStage: the render state shared by fixed-function and GLSL stages,
// the records tcMod_t, stageTexture_t and stageUniform_t, and the stage
// enumerations and limits. Render state is stored as OpenGL enumerator
// values. The data and its operations need no GL context; Apply and the
// protected draw helpers change GL state through the render-state cache
// only. No wx.
#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

class CTexture;

// Limits.
constexpr unsigned STAGE_MAX_TEXTURES = 16;  // texture records of a GLSL stage
constexpr unsigned STAGE_MAX_UNIFORMS = 16;  // uniforms of a GLSL stage
constexpr unsigned STAGE_MAX_TCMODS = 4;     // per fixed stage and per GLSL texture record
constexpr unsigned STAGE_MAX_TCMOD_PARAMS = 6;
constexpr float TCMOD_MIN_SCALE = 0.00001f;  // what a tcMod scale of 0 is drawn as

// tcMod kinds.
enum {
    TCMOD_SCROLL = 0,
    TCMOD_ROTATE = 1,
    TCMOD_TRANSLATE = 2,
    TCMOD_SCALE = 3,
    TCMOD_TURB = 4,
    TCMOD_STRETCH = 5,
    TCMOD_TRANSFORM = 6,
    TCMOD_COUNT = 7
};

// Wave forms.
enum {
    WAVE_SINE = 0,
    WAVE_TRIANGLE = 1,
    WAVE_SQUARE = 2,
    WAVE_SAWTOOTH = 3,
    WAVE_ISAWTOOTH = 4,
    WAVE_COUNT = 5
};

// Colour generation kinds of fixed stages.
enum {
    RGBGEN_BASE = 0,
    RGBGEN_TRANSLATE = 1,  // a constant colour
    RGBGEN_WAVE = 2,       // a grey level driven by a wave
    RGBGEN_VERTEX = 3,
    RGBGEN_LIGHTING = 4,
    RGBGEN_COUNT = 5
};

// Constant uniforms: uniforms whose value the engine computes.
enum eConstantUniform {
    eConstantUniform_None = 0,
    eConstantUniform_ScreenSize = 1,     // "$screenSize"
    eConstantUniform_FrameTime = 2,      // "$frameTime"
    eConstantUniform_TexSize0 = 3,       // "$texSize0" ... "$texSize7": 3 to 10
    eConstantUniform_TexSize7 = 10,
    eConstantUniform_ObjectMatrix = 11,  // "$objectMatrix"
    eConstantUniform_EyePosition = 12,   // "$eyePosition"
    eConstantUniform_LightPosition = 13, // "$lightPosition"
    eConstantUniform_Count = 14
};

// Slots of CShaderStageGLSL::m_specialUniforms.
enum eSpecialUniform {
    eSpecialUniform_FrameTime,
    eSpecialUniform_ObjectMatrix,
    eSpecialUniform_EyePosition,
    eSpecialUniform_LightPosition,
    eSpecialUniform_Count
};

// One texture-coordinate modifier.
struct tcMod_t {
    int kind = TCMOD_SCROLL;                   // a TCMOD_ kind
    int wave = WAVE_SINE;                      // wave form, TCMOD_STRETCH only
    float params[4] = {};                      // derived from raw when set
    float raw[STAGE_MAX_TCMOD_PARAMS] = {};    // the parameters exactly as passed
};

// One texture of a GLSL stage.
struct stageTexture_t {
    bool defined = false;                      // false: the record is free
    std::string name;                          // texture name, resolved when loaded
    CTexture* tex = nullptr;                   // one reference held while loaded
    GLenum minFilter = GL_LINEAR_MIPMAP_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_REPEAT;
    GLenum wrapT = GL_REPEAT;
    tcMod_t tcMods[STAGE_MAX_TCMODS];          // applied in index order
    unsigned numTCMod = 0;                     // tcMods in use
    float center[2] = {0.5f, 0.5f};            // centre of rotate and stretch
};

// A uniform value: floats, or integers once converted for an integer or
// sampler uniform (stageUniform_t::intType).
union uniformValue_t {
    float f;
    int32_t i;
};

// One uniform of a GLSL stage.
struct stageUniform_t {
    std::string name;                    // the uniform's name in the GLSL program
    int location = -1;                   // -1 until resolved against a program
    std::vector<uniformValue_t> values;  // owned; its size is the number of values
    int constant = eConstantUniform_None;  // an eConstantUniform
    bool intType = false;                // values hold integers
    unsigned numElements = 0;            // uniform elements; the value count until resolved
    unsigned numComponents = 1;          // components per element; 1 until resolved

    unsigned NumValues() const { return static_cast<unsigned>(values.size()); }
};

// Base of both stage kinds. Fields are public: the readers and the editor's
// pages edit them directly.
class CShaderStage {
public:
    explicit CShaderStage(bool isGLSL) : m_isGLSL(isGLSL) {}
    virtual ~CShaderStage() = default;

    // Mementos for undo: CopyData makes a stage of the same kind holding a
    // copy of every stored field and no texture or program reference (the
    // caller owns it); SwapData exchanges the stored fields with a stage of
    // the same kind, unloading both first. DataBytes: the memory a copy
    // holds, heap included.
    virtual CShaderStage* CopyData() const = 0;
    virtual void SwapData(CShaderStage& other) = 0;
    virtual size_t DataBytes() const = 0;

    // Sets every default of the stage; returns true.
    virtual bool Reset() = 0;
    // Sets (rgba: 4 floats) or clears (null) a constant colour.
    virtual void SetColor(const float* rgba) = 0;
    // Sets the GL state of one pass drawn with this stage (needs a current
    // GL context; the stage's resources must be loaded). Not virtual: the
    // draw code of both kinds lives in the renderer library (renderer/shader/),
    // and this picks it by m_isGLSL, so the data model links without GL.
    void Apply();
    // The (width, height) pair of the stage's texture size, in pixels.
    virtual const int* GetTextureSize() = 0;
    // Takes the stage's texture references by name; both arguments are
    // ignored (they name the stage for messages).
    virtual void LoadResources(const char* shaderName, unsigned index) = 0;
    // Releases every reference LoadResources took.
    virtual void UnloadResources() = 0;
    // Whether the stage samples the "$framebuffer" texture.
    virtual bool UsesFramebuffer() = 0;
    // tcMod operations: params holds 6 values (p0..p5); unused ones are 0.
    // A fixed stage ignores texIdx; a GLSL stage works on record texIdx.
    // AddTCMod does nothing when the list holds 4 tcMods.
    virtual void AddTCMod(unsigned texIdx, unsigned kind, const float params[6]) = 0;
    virtual void SetTCMod(unsigned texIdx, unsigned modIdx, unsigned kind,
                          const float params[6]) = 0;
    // Removes tcMod modIdx (the later ones move up) and recomputes the
    // centre; an index past the list does nothing.
    virtual void RemoveTCMod(unsigned texIdx, unsigned modIdx) = 0;
    virtual void SetTexture(unsigned texIdx, const char* name) = 0;
    virtual void SetFilter(unsigned texIdx, GLenum min, GLenum mag) = 0;
    virtual void SetWrap(unsigned texIdx, GLenum s, GLenum t) = 0;

    // Derives m_blendCategory from the blend pair; call it after changing
    // m_blendSrc or m_blendDst.
    void UpdateBlendCategory();
    // The stage mixes with the frame: its blend pair is not (GL_ONE,
    // GL_ZERO). A filter such as (GL_DST_COLOR, GL_ZERO) blends too.
    bool Blends() const { return !(m_blendSrc == GL_ONE && m_blendDst == GL_ZERO); }

    // The wave function at time ms: base + amplitude * v, where v is the
    // form's value at the fraction f of x = (ms + phase) * frequency; phase
    // and frequency per millisecond (wave = base, amplitude, phase,
    // frequency). An unknown form gives v = f.
    static float EvaluateWave(int32_t ms, int form, const float wave[4]);
    // A scale factor as drawn: 0 becomes TCMOD_MIN_SCALE, so a scale of 0
    // followed by a rotate or stretch collapses the texture to its centre
    // line (the limit of ever smaller scales) instead of dividing by zero.
    // The stored value stays 0.
    static float DrawnScale(float scale) { return scale == 0.0f ? TCMOD_MIN_SCALE : scale; }

    bool m_isGLSL;                         // stage kind, fixed at construction (data is
                                           // copied between stages of one kind only)
    GLenum m_blendSrc = GL_ONE;            // blend source factor
    GLenum m_blendDst = GL_ZERO;           // blend destination factor
    bool m_depthTest = true;
    GLenum m_depthFunc = GL_LEQUAL;
    bool m_depthMask = true;               // depth writes on
    bool m_alphaTest = false;
    GLenum m_alphaFunc = GL_GEQUAL;
    float m_alphaRef = 0.75f;              // alpha reference, 0..1
    GLenum m_cullFace = GL_BACK;           // face culled
    bool m_cull = true;                    // culling on
    bool m_colorMask[4] = {true, true, true, true};  // writes of R, G, B, A
    bool m_stencilTest = false;
    bool m_stencilMask = false;            // stencil writes on (all bits) or off
    GLenum m_stencilFunc = GL_ALWAYS;
    int32_t m_stencilRef = 0;
    uint32_t m_stencilFuncMask = 0xFFFFFFFFu;
    GLenum m_stencilFail = GL_KEEP;
    GLenum m_stencilZFail = GL_KEEP;
    GLenum m_stencilZPass = GL_KEEP;
    // 0 other, 1 additive (dst ONE), 2 dst SRC_COLOR with src not ZERO,
    // 3 modulate (ZERO, SRC_COLOR); picks the fog colour of fixed stages.
    int32_t m_blendCategory = 0;
    bool m_lighting = true;                // fixed-function lighting wanted (fixed stages)
    float m_guiImageSize[2] = {};          // 2D border: image width, height (pixels)
    float m_guiBorderSize[2] = {};         // 2D border: border width, height on screen
    float m_guiImageBorderSize[2] = {};    // 2D border: border width, height in the image
    float m_flareParams[3] = {};           // stored and saved; no drawing uses them; not reset

protected:
    // Member-wise copies for CopyData and SwapData only: they copy resource
    // pointers without taking references.
    CShaderStage(const CShaderStage&) = default;
    CShaderStage& operator=(const CShaderStage&) = default;

    // Sets the defaults of the fields above (all but m_isGLSL, m_flareParams).
    void ResetState();

    // Draw helpers shared by both stage kinds (GL through the render-state
    // cache) ----------------------------------------------------------------
    // Unbinds the bound GLSL program when GLSL is usable.
    static void UnbindProgram();
    // Culling, depth test and function, depth writes (unless the cache's
    // depth-write lock is set) and alpha test from this stage's fields.
    void ApplyCullDepthAlpha() const;
    // Binds texture on the current unit (cube-map texturing switched on for
    // a cube map, off otherwise), then its wrap modes (told to GL only when
    // they differ from those recorded in the texture), filters, and the
    // anisotropy parameter (issued every time).
    static void BindStageTexture(CTexture* texture, GLenum wrapS, GLenum wrapT, GLenum minFilter,
                                 GLenum magFilter);
    // Multiplies the texture matrix (GL_TEXTURE mode, current unit) by the
    // steps of each tcMod in index order at time ms; the caller selects the
    // matrix mode and loads the identity first.
    static void MultiplyTCModMatrix(const tcMod_t* mods, unsigned count, const float center[2],
                                    int32_t ms);

    // Sets one tcMod from its kind and parameters (raw copy, derived values).
    static void SetTCModParams(tcMod_t& mod, unsigned kind, const float params[6]);
    // The centre of a tcMod list: (0.5, 0.5) divided by every scale in order
    // (each as DrawnScale gives it, so the centre stays finite).
    static void ComputeCenter(const tcMod_t* mods, unsigned count, float center[2]);
    // Appends a tcMod (ignored when the list is full) and recomputes the centre.
    static void AppendTCMod(tcMod_t* mods, unsigned& count, float center[2], unsigned kind,
                            const float params[6]);
    // Removes mods[index] (ignored past count) and recomputes the centre.
    static void DeleteTCMod(tcMod_t* mods, unsigned& count, float center[2], unsigned index);
    // A float truncated toward zero, clamped to the int range (NaN gives 0).
    static int TruncateToInt(float value);
};
