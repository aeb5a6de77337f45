// JSON text of shaders and stages, field by field in the order the classes
// declare them. No GL calls. No wx.
#include "document/materials/shaderdump.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "document/core/jsonwriter.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"

// The build stops here unless GLenum is exactly uint32_t, so every GL enumerator and mask field
// matches the uint32_t Put overload and is written with json.UInt.
static_assert(std::is_same<GLenum, uint32_t>::value,
              "GL enumerators are written through the uint32_t overload");

namespace {

// One member per call. The overloads take the exact field types (GL
// enumerators and masks are unsigned); a pointer argument is refused so that
// an array cannot slip through as a bool.
void Put(CJsonWriter& json, const char* key, bool value) {
    // Each Put writes a key followed by its value, so it may only be called while an object is
    // open, between BeginObject and EndObject.
    json.Key(key);
    json.Bool(value);
}
void Put(CJsonWriter& json, const char* key, int32_t value) {
    json.Key(key);
    json.Int(value);
}
void Put(CJsonWriter& json, const char* key, uint32_t value) {
    json.Key(key);
    json.UInt(value);
}
void Put(CJsonWriter& json, const char* key, float value) {
    json.Key(key);
    json.Float(value);
}
void Put(CJsonWriter& json, const char* key, const std::string& value) {
    json.Key(key);
    json.String(value);
}
// A pointer argument deduces T exactly, which beats the pointer-to-bool conversion. For example,
// Put(json, "colorMask", stage.m_colorMask) with a bool array picks this deleted template and does
// not compile, so arrays must go through PutBools, PutInts or PutFloats.
template <class T>
void Put(CJsonWriter& json, const char* key, const T* value) = delete;

// Writes exactly count elements from values. Callers pass the field's fixed length, for example 2
// for guiImageSize and 4 for rgbGenParams, so values must hold at least that many.
void PutFloats(CJsonWriter& json, const char* key, const float* values, unsigned count) {
    json.Key(key);
    json.FloatArray(values, count);
}
void PutInts(CJsonWriter& json, const char* key, const int32_t* values, unsigned count) {
    json.Key(key);
    json.IntArray(values, count);
}
void PutBools(CJsonWriter& json, const char* key, const bool* values, unsigned count) {
    json.Key(key);
    json.BoolArray(values, count);
}

// Writes only the array value, so the caller writes the key first. A count above STAGE_MAX_TCMODS
// writes just the first STAGE_MAX_TCMODS entries and never reads past the array.
void WriteTCMods(CJsonWriter& json, const tcMod_t* mods, unsigned count) {
    json.BeginArray(false);
    for (unsigned i = 0; i < count && i < STAGE_MAX_TCMODS; ++i) {
        json.BeginObject();
        Put(json, "kind", mods[i].kind);
        Put(json, "wave", mods[i].wave);
        PutFloats(json, "params", mods[i].params, 4);
        PutFloats(json, "raw", mods[i].raw, STAGE_MAX_TCMOD_PARAMS);
        json.EndObject();
    }
    json.EndArray();
}

// The render state both stage kinds share.
void WriteStageState(CJsonWriter& json, const CShaderStage& stage) {
    // Writes members without braces: the caller has already opened the stage object, so these keys
    // come first in both fixed and GLSL stage objects.
    Put(json, "isGLSL", stage.m_isGLSL);
    Put(json, "blendSrc", stage.m_blendSrc);
    Put(json, "blendDst", stage.m_blendDst);
    Put(json, "depthTest", stage.m_depthTest);
    Put(json, "depthFunc", stage.m_depthFunc);
    Put(json, "depthMask", stage.m_depthMask);
    Put(json, "alphaTest", stage.m_alphaTest);
    Put(json, "alphaFunc", stage.m_alphaFunc);
    Put(json, "alphaRef", stage.m_alphaRef);
    Put(json, "cullFace", stage.m_cullFace);
    Put(json, "cull", stage.m_cull);
    PutBools(json, "colorMask", stage.m_colorMask, 4);
    Put(json, "stencilTest", stage.m_stencilTest);
    Put(json, "stencilMask", stage.m_stencilMask);
    Put(json, "stencilFunc", stage.m_stencilFunc);
    Put(json, "stencilRef", stage.m_stencilRef);
    Put(json, "stencilFuncMask", stage.m_stencilFuncMask);
    Put(json, "stencilFail", stage.m_stencilFail);
    Put(json, "stencilZFail", stage.m_stencilZFail);
    Put(json, "stencilZPass", stage.m_stencilZPass);
    Put(json, "blendCategory", stage.m_blendCategory);
    Put(json, "lighting", stage.m_lighting);
    PutFloats(json, "guiImageSize", stage.m_guiImageSize, 2);
    PutFloats(json, "guiBorderSize", stage.m_guiBorderSize, 2);
    PutFloats(json, "guiImageBorderSize", stage.m_guiImageBorderSize, 2);
    PutFloats(json, "flareParams", stage.m_flareParams, 3);
}

void WriteFixedStage(CJsonWriter& json, const CShaderStageFixed& stage) {
    json.BeginObject();
    WriteStageState(json, stage);
    Put(json, "textureName", stage.m_textureName);
    PutInts(json, "textureSize", stage.m_textureSize, 2);
    Put(json, "wrapS", stage.m_wrapS);
    Put(json, "wrapT", stage.m_wrapT);
    Put(json, "minFilter", stage.m_minFilter);
    Put(json, "magFilter", stage.m_magFilter);
    // WriteTCMods emits only the array value, so the key has to be written here before it.
    json.Key("tcMods");
    WriteTCMods(json, stage.m_tcMods, stage.m_numTCMod);
    Put(json, "tcGen", stage.m_tcGen);
    PutFloats(json, "center", stage.m_center, 2);
    Put(json, "normalMap", stage.m_normalMap);
    Put(json, "luminanceMap", stage.m_luminanceMap);
    Put(json, "specular", stage.m_specular);
    Put(json, "rgbGen", stage.m_rgbGen);
    Put(json, "rgbGenWave", stage.m_rgbGenWave);
    PutFloats(json, "rgbGenParams", stage.m_rgbGenParams, 4);
    PutFloats(json, "rgbGenRaw", stage.m_rgbGenRaw, 4);
    PutFloats(json, "currentColor", stage.m_currentColor, 4);
    json.EndObject();
}

void WriteTexture(CJsonWriter& json, const stageTexture_t& texture) {
    json.BeginObject();
    Put(json, "defined", texture.defined);
    Put(json, "name", texture.name);
    Put(json, "minFilter", texture.minFilter);
    Put(json, "magFilter", texture.magFilter);
    Put(json, "wrapS", texture.wrapS);
    Put(json, "wrapT", texture.wrapT);
    json.Key("tcMods");
    WriteTCMods(json, texture.tcMods, texture.numTCMod);
    PutFloats(json, "center", texture.center, 2);
    json.EndObject();
}

// Values are floats, or integers once intType is set.
void WriteUniform(CJsonWriter& json, const stageUniform_t& uniform) {
    json.BeginObject();
    Put(json, "name", uniform.name);
    Put(json, "location", uniform.location);
    json.Key("values");
    json.BeginArray(true);
    // The count written is the size of uniform.values, not numElements times numComponents.
    // intType is tested per uniform, so all values of one uniform are written the same way.
    for (const uniformValue_t& value : uniform.values) {
        if (uniform.intType)
            json.Int(value.i);
        else
            json.Float(value.f);
    }
    json.EndArray();
    Put(json, "constant", uniform.constant);
    Put(json, "intType", uniform.intType);
    Put(json, "numElements", uniform.numElements);
    Put(json, "numComponents", uniform.numComponents);
    json.EndObject();
}

void WriteGLSLStage(CJsonWriter& json, const CShaderStageGLSL& stage) {
    json.BeginObject();
    WriteStageState(json, stage);
    PutInts(json, "storedSize", stage.m_storedSize, 2);
    Put(json, "hasColor", stage.m_hasColor);
    PutFloats(json, "color", stage.m_color, 4);
    Put(json, "framebufferTexture", stage.m_framebufferTexture);
    json.Key("textures");
    json.BeginArray(false);
    // Entries at or after m_numTextures are not written even if filled, and the count is clamped
    // at STAGE_MAX_TEXTURES.
    for (unsigned i = 0; i < stage.m_numTextures && i < STAGE_MAX_TEXTURES; ++i)
        WriteTexture(json, stage.m_textures[i]);
    json.EndArray();
    Put(json, "programName", stage.m_programName);
    json.Key("uniforms");
    json.BeginArray(false);
    // The same clamp as the textures: at most m_numUniforms entries, never beyond
    // STAGE_MAX_UNIFORMS.
    for (unsigned i = 0; i < stage.m_numUniforms && i < STAGE_MAX_UNIFORMS; ++i)
        WriteUniform(json, stage.m_uniforms[i]);
    json.EndArray();
    json.EndObject();
}

void WriteShaderFlags(CJsonWriter& json, const CShader& shader) {
    Put(json, "usesFramebuffer", shader.m_usesFramebuffer);
    Put(json, "nonSolid", shader.m_nonSolid);
    Put(json, "noDraw", shader.m_noDraw);
    Put(json, "occlude", shader.m_occlude);
    Put(json, "translucent", shader.m_translucent);
    PutFloats(json, "savedFogColor", shader.m_savedFogColor, 4);
    Put(json, "fixedDirty", shader.m_fixedDirty);
    Put(json, "glslDirty", shader.m_glslDirty);
    Put(json, "hasBlend", shader.m_hasBlend);
}

void WriteShader(CJsonWriter& json, const CShader& shader) {
    json.BeginObject();
    // The explicit std::string keeps the call on the string overload; a char array or pointer here
    // would match the deleted template.
    Put(json, "name", std::string(shader.m_name));
    WriteShaderFlags(json, shader);
    json.Key("fixedStages");
    json.BeginArray(false);
    // A null slot within the count is skipped with no placeholder, so the JSON position can differ
    // from the slot number. For example, slots 0 and 2 set, slot 1 null and a count of 3 give an
    // array of two objects.
    for (unsigned i = 0; i < shader.m_numFixedStages && i < SHADER_MAX_FIXED_STAGES; ++i)
        if (shader.m_fixedStages[i]) WriteFixedStage(json, *shader.m_fixedStages[i]);
    json.EndArray();
    json.Key("glslStages");
    json.BeginArray(false);
    // Null GLSL stage slots are skipped the same way, and the count is clamped at
    // SHADER_MAX_GLSL_STAGES.
    for (unsigned i = 0; i < shader.m_numGLSLStages && i < SHADER_MAX_GLSL_STAGES; ++i)
        if (shader.m_glslStages[i]) WriteGLSLStage(json, *shader.m_glslStages[i]);
    json.EndArray();
    json.EndObject();
}

}  // namespace

// A fresh writer per call, so the text holds only this one shader object.
std::string Shader_DumpJSON(const CShader& shader) {
    CJsonWriter json;
    WriteShader(json, shader);
    return json.GetText();
}

std::string Shader_DumpAllJSON(const CShaderManager& manager) {
    CJsonWriter json;
    json.BeginObject();
    json.Key("shaders");
    json.BeginArray(false);
    // Goes through GetShaderCount and GetShader, so only listed shaders appear, in list order. The
    // built-in shaders are not in that list, and a null from GetShader is skipped.
    for (unsigned i = 0; i < manager.GetShaderCount(); ++i)
        if (const CShader* shader = manager.GetShader(i)) WriteShader(json, *shader);
    json.EndArray();
    json.EndObject();
    return json.GetText();
}
