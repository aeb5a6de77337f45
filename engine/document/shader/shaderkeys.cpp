// The key tables and their lookups. GL enumerator values only, no GL calls.
// No wx.
#include "document/shader/shaderkeys.h"

#include <GL/glew.h>

#include <cstring>

#include "document/shader/shaderstage.h"

// The name is stringized for the key and pasted onto GL_ for the value: GL_KEY(LEQUAL) gives
// {"LEQUAL", GL_LEQUAL, eKeyCategory_GL}.
#define GL_KEY(name) {#name, GL_##name, eKeyCategory_GL}

// Lookups scan rows until the null key, and ShaderKey_ValueToKey returns the first row that
// matches. So "TRUE" comes before "true", and value 1 of category Bool is written as "TRUE".
// GL_ONE and TRUE share value 1 and are told apart only by their category.
const shaderKey_t g_shaderKeyTable[] = {
    // Comparison functions.
    GL_KEY(NEVER), GL_KEY(LESS), GL_KEY(GREATER), GL_KEY(LEQUAL),
    GL_KEY(EQUAL), GL_KEY(GEQUAL), GL_KEY(NOTEQUAL), GL_KEY(ALWAYS),
    // Blend factors: "ONE" and "ZERO" come before any other row of value 1 or 0.
    GL_KEY(ONE), GL_KEY(ZERO), GL_KEY(SRC_ALPHA), GL_KEY(DST_ALPHA),
    GL_KEY(ONE_MINUS_SRC_ALPHA), GL_KEY(ONE_MINUS_DST_ALPHA), GL_KEY(SRC_COLOR),
    GL_KEY(DST_COLOR), GL_KEY(ONE_MINUS_SRC_COLOR), GL_KEY(ONE_MINUS_DST_COLOR),
    GL_KEY(SRC_ALPHA_SATURATE),
    // Cull faces.
    GL_KEY(FRONT), GL_KEY(BACK), GL_KEY(FRONT_AND_BACK), GL_KEY(NONE),
    // Wrap modes and filters.
    GL_KEY(CLAMP), GL_KEY(CLAMP_TO_EDGE), GL_KEY(REPEAT), GL_KEY(LINEAR), GL_KEY(NEAREST),
    GL_KEY(LINEAR_MIPMAP_LINEAR), GL_KEY(LINEAR_MIPMAP_NEAREST), GL_KEY(NEAREST_MIPMAP_LINEAR),
    GL_KEY(NEAREST_MIPMAP_NEAREST),
    // Booleans.
    {"TRUE", 1, eKeyCategory_Bool}, {"FALSE", 0, eKeyCategory_Bool},
    {"true", 1, eKeyCategory_Bool}, {"false", 0, eKeyCategory_Bool},
    // Blend shorthands and stencil operations.
    GL_KEY(ADD), GL_KEY(KEEP), GL_KEY(INCR), GL_KEY(DECR), GL_KEY(REPLACE), GL_KEY(INVERT),
    GL_KEY(BLEND),
    // tcMod kinds.
    {"TCMOD_SCROLL", TCMOD_SCROLL, eKeyCategory_TCMod},
    {"TCMOD_ROTATE", TCMOD_ROTATE, eKeyCategory_TCMod},
    {"TCMOD_TRANSLATE", TCMOD_TRANSLATE, eKeyCategory_TCMod},
    {"TCMOD_SCALE", TCMOD_SCALE, eKeyCategory_TCMod},
    {"TCMOD_TURB", TCMOD_TURB, eKeyCategory_TCMod},
    {"TCMOD_STRETCH", TCMOD_STRETCH, eKeyCategory_TCMod},
    {"TCMOD_TRANSFORM", TCMOD_TRANSFORM, eKeyCategory_TCMod},
    // Wave forms.
    {"WAVE_SINE", WAVE_SINE, eKeyCategory_Wave},
    {"WAVE_TRIANGLE", WAVE_TRIANGLE, eKeyCategory_Wave},
    {"WAVE_SQUARE", WAVE_SQUARE, eKeyCategory_Wave},
    {"WAVE_SAWTOOTH", WAVE_SAWTOOTH, eKeyCategory_Wave},
    {"WAVE_ISAWTOOTH", WAVE_ISAWTOOTH, eKeyCategory_Wave},
    // Colour generation kinds.
    {"RGBGEN_BASE", RGBGEN_BASE, eKeyCategory_RGBGen},
    {"RGBGEN_TRANSLATE", RGBGEN_TRANSLATE, eKeyCategory_RGBGen},
    {"RGBGEN_WAVE", RGBGEN_WAVE, eKeyCategory_RGBGen},
    {"RGBGEN_VERTEX", RGBGEN_VERTEX, eKeyCategory_RGBGen},
    {"RGBGEN_LIGHTING", RGBGEN_LIGHTING, eKeyCategory_RGBGen},
    {nullptr, 0, 0},
};

#undef GL_KEY

// The ids from "$texSize1" to "$texSize6" are computed as offsets from eConstantUniform_TexSize0,
// so those ids must follow it in sequence up to eConstantUniform_TexSize7.
const constantUniformKey_t g_constantUniformTable[] = {
    {"$screenSize", eConstantUniform_ScreenSize},
    {"$frameTime", eConstantUniform_FrameTime},
    {"$texSize0", eConstantUniform_TexSize0},
    {"$texSize1", eConstantUniform_TexSize0 + 1},
    {"$texSize2", eConstantUniform_TexSize0 + 2},
    {"$texSize3", eConstantUniform_TexSize0 + 3},
    {"$texSize4", eConstantUniform_TexSize0 + 4},
    {"$texSize5", eConstantUniform_TexSize0 + 5},
    {"$texSize6", eConstantUniform_TexSize0 + 6},
    {"$texSize7", eConstantUniform_TexSize7},
    {"$objectMatrix", eConstantUniform_ObjectMatrix},
    {"$eyePosition", eConstantUniform_EyePosition},
    {"$lightPosition", eConstantUniform_LightPosition},
    {nullptr, 0},
};

// Both value and category must match. A pair that appears in no row gives null, which a writer has
// to handle.
const char* ShaderKey_ValueToKey(int value, int category) {
    for (const shaderKey_t* row = g_shaderKeyTable; row->key; ++row)
        if (row->value == value && row->category == category) return row->key;
    return nullptr;
}

// A null key gives null without scanning. The comparison is strcmp, so "leq" or "LEQUAL " finds no
// row.
const shaderKey_t* ShaderKey_Find(const char* key) {
    if (!key) return nullptr;
    for (const shaderKey_t* row = g_shaderKeyTable; row->key; ++row)
        if (std::strcmp(row->key, key) == 0) return row;
    return nullptr;
}

// No row has id 0, so "none" and any unknown id both give null.
const char* ConstantUniform_IdToKey(int id) {
    for (const constantUniformKey_t* row = g_constantUniformTable; row->key; ++row)
        if (row->id == id) return row->key;
    return nullptr;
}

// A null or unknown key gives 0, the same id as "none", so the caller cannot tell the two apart.
int ConstantUniform_KeyToId(const char* key) {
    if (!key) return 0;
    for (const constantUniformKey_t* row = g_constantUniformTable; row->key; ++row)
        if (std::strcmp(row->key, key) == 0) return row->id;
    return 0;
}
