// CShaderStageGLSL: a GLSL stage with up to 16 texture records, a program
// name and up to 16 uniforms, and what it does around drawing: loading its
// program, matching its uniforms to the program's active uniforms, and
// Apply. The program, the uniforms' resolution and Apply are the renderer
// library's (renderer/shader/), reached from here only through the installed GLSL
// stage device; without it a stage holds its program's name and no program,
// makes no GL call and needs no context. No wx.
#pragma once
#include "document/shader/shaderstage.h"

class CProgram;
class CShaderStageGLSL;

// What a GLSL stage asks of the GL side. The renderer library installs its
// device when the render-state cache is created: GLSL cannot be usable
// before that.
class IGLSLStageDevice {
public:
    // Releases the program held, takes the program of stage.m_programName
    // (none without GLSL), warns about records beyond the texture units,
    // resolves the uniforms and leaves no program bound.
    virtual void LoadProgram(CShaderStageGLSL& stage) = 0;
    // Releases stage.m_program (not null) and sets it to null.
    virtual void ReleaseProgram(CShaderStageGLSL& stage) = 0;

protected:
    ~IGLSLStageDevice() = default;
};

class CShaderStageGLSL : public CShaderStage {
public:
    CShaderStageGLSL() : CShaderStage(true) {}
    // ClearUniforms (which unloads the stage).
    ~CShaderStageGLSL() override;

    CShaderStage* CopyData() const override;
    void SwapData(CShaderStage& other) override;
    size_t DataBytes() const override;

    // Defaults of both tables; every texture record gets its default filter,
    // wrap and centre and is freed (its reference released, its name kept);
    // the uniforms are emptied. The program name stays.
    bool Reset() override;
    // rgba given: m_color = rgba and m_hasColor; null: m_hasColor false.
    void SetColor(const float* rgba) override;
    // Returns m_storedSize (nothing maintains it).
    const int* GetTextureSize() override;
    // Takes a reference on the texture of every defined record, finds the
    // "$framebuffer" record, loads the program (null without GLSL or
    // without a name), resolves the uniforms and leaves no program bound.
    void LoadResources(const char* shaderName, unsigned index) override;
    // Releases the program and the texture references, clears the uniform
    // locations and the special uniforms.
    void UnloadResources() override;
    // Matches the uniforms to the program's active uniforms (locations,
    // element and component counts, integer conversion, special slots);
    // every uniform stays unresolved without a program. Renderer library.
    void ResolveUniforms();
    // Computes the values of the uniforms bound to constants. Renderer library.
    void UpdateConstantUniforms();
    // Sets the stage's render state, binds its textures and program and
    // uploads its resolved uniforms. Renderer library.
    void Apply();
    // m_framebufferTexture is not -1.
    bool UsesFramebuffer() override;
    // Record operations; texIdx must be below STAGE_MAX_TEXTURES (an index
    // beyond is reported and ignored).
    void AddTCMod(unsigned texIdx, unsigned kind, const float params[6]) override;
    // modIdx must be below the record's numTCMod.
    void SetTCMod(unsigned texIdx, unsigned modIdx, unsigned kind, const float params[6]) override;
    void RemoveTCMod(unsigned texIdx, unsigned modIdx) override;
    // Defines record texIdx with that name; m_numTextures grows to texIdx + 1
    // when needed (the records between stay free).
    void SetTexture(unsigned texIdx, const char* name) override;
    void SetFilter(unsigned texIdx, GLenum min, GLenum mag) override;
    void SetWrap(unsigned texIdx, GLenum s, GLenum t) override;

    // Defines record m_numTextures with that name (its other settings stay
    // as the record holds them) and counts it.
    void AddTexture(const char* name);
    // Removes record id: its reference is released, the later records move
    // down one place and the last record becomes free.
    void RemoveTexture(unsigned id);
    // null means the empty name; takes effect at the next LoadResources.
    void SetProgramName(const char* name);
    // The first uniform named name (exact, case-sensitive), or null.
    stageUniform_t* FindUniform(const char* name);
    // Adds a uniform with numValues values copied from values (zeros when
    // values is null) bound to a constant (an eConstantUniform, 0 for none).
    // A uniform of that name is returned unchanged; null when 16 exist.
    stageUniform_t* AddUniform(const char* name, unsigned numValues, const float* values,
                               int constant);
    // Unloads the stage, frees every value array and empties the uniforms.
    void ClearUniforms();

    // Installs the GL side (null: none). Not owned; outlives every stage.
    static void SetDevice(IGLSLStageDevice* device) { s_device = device; }
    // Installs the renderer library's device (renderer/shader/shaderstageglsl_program.cpp).
    static void InstallGLDevice();

    int32_t m_storedSize[2] = {0, 0};             // returned by GetTextureSize
    bool m_hasColor = false;                      // a constant colour is set
    float m_color[4] = {};                        // the constant colour (r, g, b, a)
    int32_t m_framebufferTexture = -1;            // record named "$framebuffer", found when loaded
    stageTexture_t m_textures[STAGE_MAX_TEXTURES];  // used from index 0
    unsigned m_numTextures = 0;                   // records in use (some may be free)
    std::string m_programName;                    // GLSL program description name
    CProgram* m_program = nullptr;                // one reference held while loaded
    stageUniform_t m_uniforms[STAGE_MAX_UNIFORMS];  // used from index 0
    // The uniforms bound to "$frameTime", "$objectMatrix", "$eyePosition"
    // and "$lightPosition" (eSpecialUniform order); point into m_uniforms.
    stageUniform_t* m_specialUniforms[eSpecialUniform_Count] = {};
    unsigned m_numUniforms = 0;                   // uniforms in use

private:
    CShaderStageGLSL(const CShaderStageGLSL&) = default;
    CShaderStageGLSL& operator=(const CShaderStageGLSL&) = default;
    // Member-wise exchange; neither stage may hold resources.
    void SwapWith(CShaderStageGLSL& other);

    friend class CGLSLStageDevice;

    // Releases m_program through the device (the device made it).
    void ReleaseProgram();
    // Reports (and returns false for) a record index of 16 or more.
    static bool IsRecordIndex(unsigned texIdx);
    static void ReleaseRecordTexture(stageTexture_t& record);
    // Sets every uniform's location to -1 and clears m_specialUniforms.
    void ClearUniformLocations();
    // Matches one active uniform of the program to the stage's uniforms.
    void ResolveActiveUniform(const char* name, int size, GLenum type);
    // Resolves one stage uniform against an active uniform; false when it
    // stays unresolved.
    bool ResolveUniform(stageUniform_t& uniform, const char* reportedName, int size,
                        int arrayIndex, GLenum type);
    void TakeSpecialSlot(stageUniform_t& uniform, const char* reportedName);
    void UploadUniforms() const;
    // Texture records Apply can bind: m_numTextures, at most the texture
    // units the driver and the state cache offer.
    unsigned BindableRecords() const;
    void ApplyStencil() const;
    // Binds record i to unit i with its texture matrix (matrix mode GL_TEXTURE).
    void BindRecord(unsigned i) const;
    // The frame time of "$frameTime": the tick count in seconds.
    static float FrameTimeSeconds();

    static inline IGLSLStageDevice* s_device = nullptr;
};
