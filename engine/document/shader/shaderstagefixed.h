// CShaderStageFixed: a fixed-function stage with one texture, its tcMods
// and its colour generation. The data needs no GL context; Apply (renderer
// library, renderer/shader/) changes GL state through the render-state cache only.
// No wx.
#pragma once
#include "document/shader/shaderstage.h"

class CShaderStageFixed : public CShaderStage {
public:
    CShaderStageFixed() : CShaderStage(false) {}
    // Releases the texture reference.
    ~CShaderStageFixed() override;

    // Stages come from a pool shared by all fixed stages (core/blockpool.h).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    CShaderStage* CopyData() const override;
    void SwapData(CShaderStage& other) override;
    size_t DataBytes() const override;

    // Defaults of both tables; takes a reference on the texture manager's
    // "$default" texture (releasing the texture held before).
    bool Reset() override;
    // rgba given: RGBGEN_TRANSLATE with that colour; null: RGBGEN_BASE.
    void SetColor(const float* rgba) override;
    // One pass: blending, culling, depth, lighting (only ever switched
    // off), alpha test, texture units 1-7 emptied, m_texture on unit 0 with
    // its wrap/filter/anisotropy, coordinate generation, the tcMod texture
    // matrix, the colour generation at the clock's time, the colour mask and
    // the fog colour of the blend category while fog is on. Renderer library.
    void Apply();
    // Copies the size of m_texture into m_textureSize and returns it; 0 x 0
    // while no texture is held.
    const int* GetTextureSize() override;
    // Replaces m_texture by the texture manager's texture of m_textureName
    // (as a normal map when m_normalMap, compression allowed otherwise).
    void LoadResources(const char* shaderName, unsigned index) override;
    void UnloadResources() override;
    // m_texture is the texture manager's "$framebuffer" texture.
    bool UsesFramebuffer() override;
    void AddTCMod(unsigned texIdx, unsigned kind, const float params[6]) override;
    // modIdx must be below m_numTCMod.
    void SetTCMod(unsigned texIdx, unsigned modIdx, unsigned kind, const float params[6]) override;
    void RemoveTCMod(unsigned texIdx, unsigned modIdx) override;
    // Sets m_textureName; takes effect at the next LoadResources.
    void SetTexture(unsigned texIdx, const char* name) override;
    void SetFilter(unsigned texIdx, GLenum min, GLenum mag) override;
    void SetWrap(unsigned texIdx, GLenum s, GLenum t) override;

    // Colour generation: params holds 5 values for RGBGEN_WAVE (wave form,
    // base, amplitude, phase, frequency), 4 for RGBGEN_TRANSLATE (r, g, b,
    // a); other kinds copy 4 values into m_rgbGenRaw when params is given
    // and zeros when it is null.
    void SetRGBGen(int kind, const float* params);
    // Holds texture (may be null) in m_texture, taking a reference on it and
    // releasing the one held before.
    void SetTextureObject(CTexture* texture);

    std::string m_textureName = "$default";      // resolved by LoadResources
    int32_t m_textureSize[2] = {0, 0};            // pixels, refreshed by GetTextureSize
    GLenum m_wrapS = GL_REPEAT;
    GLenum m_wrapT = GL_REPEAT;
    GLenum m_minFilter = GL_LINEAR_MIPMAP_LINEAR;
    GLenum m_magFilter = GL_LINEAR;
    CTexture* m_texture = nullptr;                // one reference held while set
    tcMod_t m_tcMods[STAGE_MAX_TCMODS];           // applied in index order
    unsigned m_numTCMod = 0;                      // tcMods in use
    int32_t m_tcGen = 0;                          // non-zero: sphere-map coordinates
    float m_center[2] = {0.5f, 0.5f};             // centre of rotate and stretch
    bool m_normalMap = false;                     // texture loaded as a normal map
    bool m_luminanceMap = false;                  // ASCII luminancemap; nothing reads it
    float m_specular = 1.0f;                      // 0..1; no drawing uses it
    int32_t m_rgbGen = RGBGEN_VERTEX;             // an RGBGEN_ kind
    int32_t m_rgbGenWave = WAVE_SINE;             // wave form of RGBGEN_WAVE
    // RGBGEN_TRANSLATE: the colour (r, g, b, a); RGBGEN_WAVE: base,
    // amplitude, phase and frequency, the last two times 0.001 (per ms).
    float m_rgbGenParams[4] = {};
    float m_rgbGenRaw[4] = {};                    // first four parameters as passed
    float m_currentColor[4] = {1, 1, 1, 1};       // colour of the last pass

private:
    CShaderStageFixed(const CShaderStageFixed&) = default;
    CShaderStageFixed& operator=(const CShaderStageFixed&) = default;
    // Member-wise exchange; neither stage may hold resources.
    void SwapWith(CShaderStageFixed& other);

    // glColor and the vertex colour array for m_rgbGen at time ms; sets
    // m_currentColor.
    void ApplyColorGeneration(int32_t ms);
};
