// CShader: a named material made of two stage lists, fixed-function stages
// and GLSL stages, with the flags that the readers and the resource loading
// set, and the framing of its draw passes. Everything but BeginDraw and
// NextPass needs no GL context; those two change GL state through the
// render-state cache only. No wx.
#pragma once
#include <string>

#include "document/core/refcount.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"

// Names hold at most 511 characters.
constexpr unsigned SHADER_MAX_NAME_LENGTH = 512;
// The longest name a material file may give a shader: one more is reported
// as too long by SetName, so the readers refuse it first.
constexpr unsigned SHADER_MAX_FILE_NAME_LENGTH = SHADER_MAX_NAME_LENGTH - 2;
constexpr unsigned SHADER_MAX_FIXED_STAGES = 16;
constexpr unsigned SHADER_MAX_GLSL_STAGES = 16;
static_assert(SHADER_MAX_FIXED_STAGES == SHADER_MAX_GLSL_STAGES,
              "m_activeStages holds either list");

class CShader : public CRefCount {
public:
    CShader() = default;
    // Deletes every stage still held.
    ~CShader() override;

    // Shaders come from a pool shared by all of them (core/blockpool.h): a
    // pack of thousands is a few large allocations.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // Stores the name. A name of 511 characters or more is reported as too
    // long; one of 511 is stored all the same, a longer one is cut to its
    // first 511 characters. null is the empty name.
    void SetName(const char* name);
    const char* GetName() const { return m_name.c_str(); }
    // Deletes every stage, zeroes the counts and the draw fields, and sets
    // every flag to its initial value; the name stays.
    void Reset();

    // Creates, resets and appends a stage; null when the list holds 16.
    CShaderStageFixed* AddFixedStage();
    CShaderStageGLSL* AddGLSLStage();
    // Unload, delete and remove a stage; the later stages move down one
    // place. An index beyond the list, a null pointer or a pointer not in the
    // list is reported and changes nothing. (Pass a literal index as 0u: a
    // bare 0 is ambiguous between the two forms.)
    void RemoveFixedStage(unsigned idx);
    void RemoveFixedStage(CShaderStageFixed* stage);
    void RemoveGLSLStage(unsigned idx);
    void RemoveGLSLStage(CShaderStageGLSL* stage);
    // Undo and redo of stage edits keep the stage objects: DetachStage takes
    // the stage at idx of one list out without deleting it (its resources
    // unloaded, the later stages move down) and hands it to the caller;
    // InsertStage puts a stage back at idx of its kind's list (the later
    // stages move up) and takes ownership. Null / false, changing nothing,
    // when idx is beyond the list or the list is full.
    CShaderStage* DetachStage(bool glsl, unsigned idx);
    bool InsertStage(CShaderStage* stage, unsigned idx);
    // The stage at idx of one list, or null.
    CShaderStage* GetStage(bool glsl, unsigned idx) const;
    // The index of stage in its kind's list, or -1.
    int IndexOfStage(const CShaderStage* stage) const;
    // Deletes every stage object and empties both lists; the shader manager
    // deletes the shader next.
    void DeleteAllStages();
    // Passes a constant colour (rgba, 4 floats) or none (null) to every
    // fixed stage, then every GLSL stage.
    void SetColor(const float* rgba);

    // Loads the stage resources of each dirty list: the fixed list always,
    // the GLSL list only when GLSL is supported and switched on (otherwise
    // it stays dirty). Recomputes m_hasBlend and m_usesFramebuffer.
    void LoadResources();
    // Unloads the fixed stages and, when GLSL is supported, the GLSL
    // stages; marks both lists dirty.
    void UnloadResources();

    // Drawing: BeginDraw, then while NextPass() is true: Apply
    // m_activeStages[m_currentPass], draw the geometry, ++m_currentPass.
    // BeginDraw picks the stage list (SelectActiveStages), saves the fog
    // colour and lighting, copies the frame first when a stage samples
    // "$framebuffer", and switches blending by m_hasBlend.
    void BeginDraw();
    // True while passes remain; after the last (or at once for a nodraw
    // shader) puts back what stages change: colour, colour mask, texture
    // matrix, culling, coordinate generation, depth writes, alpha test, the
    // fog colour and lighting saved by BeginDraw. Then false.
    bool NextPass();
    // Makes the GLSL list active when GLSL is usable and the list is not
    // empty (loading its resources first while dirty), else the fixed list;
    // m_currentPass = 0. Returns true when the GLSL list was chosen. No GL.
    bool SelectActiveStages();

    // Queries for the renderer's GLSL switches: supported by the driver, and
    // switched on. The renderer installs them at start-up; null (and the
    // state before any call) means "no".
    using glslQuery_t = bool (*)();
    static void SetGLSLQueries(glslQuery_t supported, glslQuery_t switchedOn);
    static bool IsGLSLSupported();
    static bool IsGLSLUsable();  // supported and switched on

    // At most SHADER_MAX_NAME_LENGTH - 1 characters, held at its own size:
    // a pack of thousands of shaders keeps no 512-byte buffers.
    std::string m_name;
    CShaderStageFixed* m_fixedStages[SHADER_MAX_FIXED_STAGES] = {};  // owned, packed from 0
    unsigned m_numFixedStages = 0;
    CShaderStageGLSL* m_glslStages[SHADER_MAX_GLSL_STAGES] = {};     // owned, packed from 0
    unsigned m_numGLSLStages = 0;
    // The list being drawn, chosen at the start of each draw (not owned).
    CShaderStage* m_activeStages[SHADER_MAX_FIXED_STAGES] = {};
    unsigned m_numActiveStages = 0;
    unsigned m_currentPass = 0;        // index into m_activeStages while drawing
    bool m_usesFramebuffer = false;    // a loaded stage samples "$framebuffer"
    bool m_nonSolid = false;           // surfaceparm noclip / nonsolid; nothing reads it
    bool m_noDraw = false;             // surfaceparm nodraw: no pass is drawn
    bool m_occlude = true;             // cleared by surfaceparm noocclude; nothing reads it
    bool m_translucent = false;        // surfaceparm nodepthpass / trans; nothing reads it
    float m_savedFogColor[4] = {};     // fog colour saved while drawing
    bool m_savedLighting = false;      // cached lighting flag saved by BeginDraw
    bool m_fixedDirty = true;          // fixed stage resources must be loaded before drawing
    bool m_glslDirty = true;           // GLSL stage resources must be loaded before drawing
    // A loaded stage blends (its pair is not (GL_ONE, GL_ZERO), see
    // CShaderStage::Blends); the stage page also sets it.
    bool m_hasBlend = false;

private:
    void ClearDrawFields();
    // The end-of-passes restore of NextPass.
    void RestoreStateAfterPasses();
    // Loads every stage of a list and gathers m_hasBlend, m_usesFramebuffer.
    template <class T>
    void LoadStageList(T* const* stages, unsigned count);
};
