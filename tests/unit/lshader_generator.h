// Test helpers for .lshader round trips: seeded random shaders that cover
// every field the format holds (with values the format can carry), and a
// field-by-field comparison of two shaders over those fields.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "document/shader/shader.h"

// Every choice comes from m_rng in a fixed order of calls. One seed therefore gives the same
// shaders only while the calls stay in the same order and the standard library's distributions
// stay the same, because the C++ standard does not fix the output of the distributions.
class CShaderGenerator {
public:
    explicit CShaderGenerator(unsigned seed) : m_rng(seed) {}

    // A name the "#shader" line carries: printable, no blank, no "//", not
    // starting with "$"; unique through its index.
    std::string ShaderName(int index) {
        // sizeof counts the terminating NUL, so the index range 0 to sizeof-2 picks only the
        // visible characters. The "s" plus index prefix keeps the name from starting with "$" and
        // makes it unique. A '/' right after a '/' is dropped so "//" never forms, which can leave
        // the name shorter than length.
        static const char CHARS[] = "abcxyz019_-.#\"\\{}/'";
        std::string name = "s" + std::to_string(index);
        const int length = Int(0, 6);
        for (int i = 0; i < length; ++i) {
            const char c = CHARS[Int(0, sizeof(CHARS) - 2)];
            if (c == '/' && name.back() == '/') continue;
            name.push_back(c);
        }
        return name;
    }

    // Fills a reset shader: up to 4 stages of each kind, now and then 16.
    void Fill(CShader& shader) {
        // The draws give 0 to 4 fixed stages and 0 to 2 GLSL stages, or 16 of each when Int(0, 30)
        // returns 0, a 1 in 31 chance. Fixed stages are filled before GLSL ones, which fixes the
        // order of draws.
        const bool full = Int(0, 30) == 0;
        const int fixedCount = full ? 16 : Int(0, 4);
        const int glslCount = full ? 16 : Int(0, 2);
        for (int i = 0; i < fixedCount; ++i) FillFixed(*shader.AddFixedStage());
        for (int i = 0; i < glslCount; ++i) FillGLSL(*shader.AddGLSLStage());
    }

private:
    // Both bounds are inclusive, so Int(0, 1) is a fair coin and Bool is true half the time.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool Bool() { return Int(0, 1) == 1; }
    // Multiples of 1/64 up to 1000 in size: six decimals carry them exactly.
    float Number() { return static_cast<float>(Int(-64000, 64000)) / 64.0f; }
    // N is deduced from the array type, so the index can reach every entry and no other.
    template <size_t N>
    GLenum Pick(const GLenum (&values)[N]) {
        return values[Int(0, static_cast<int>(N) - 1)];
    }

    // Names with the characters a Lua string or the line reader would
    // change unless escaped, and plain ones.
    std::string Text() {
        // There are 17 entries, so Int(0, 16) reaches each one. Up to five parts are joined, and
        // zero parts gives an empty string.
        static const char* const PARTS[] = {"tex", "/", "//", "\"", "\\", "\n", "\t", "\r", "\x01",
                                            "~", "\x7F", "\xC3\xA9", " ", "'", "]]", "0", ".tga"};
        std::string text;
        const int parts = Int(0, 5);
        for (int i = 0; i < parts; ++i) text += PARTS[Int(0, 16)];
        return text;
    }

    // UpdateBlendCategory runs after both blend factors are set, so m_blendCategory matches them;
    // ExpectSameState compares it. Every field gets a value whatever the test flags say, so
    // m_depthFunc is set even when m_depthTest is false.
    void FillState(CShaderStage& s) {
        static const GLenum COMPARISONS[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                             GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
        static const GLenum FACTORS[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                         GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                         GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
        static const GLenum FACES[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
        s.m_cullFace = Pick(FACES);
        s.m_blendSrc = Pick(FACTORS);
        s.m_blendDst = Pick(FACTORS);
        s.UpdateBlendCategory();
        s.m_depthTest = Bool();
        s.m_depthFunc = Pick(COMPARISONS);
        s.m_alphaTest = Bool();
        s.m_alphaFunc = Pick(COMPARISONS);
        s.m_alphaRef = Number();
        for (bool& channel : s.m_colorMask) channel = Bool();
        s.m_depthMask = Bool();
        s.m_stencilMask = Bool();
        for (float& value : s.m_flareParams) value = Number();
        // Each of the three arrays takes two numbers.
        for (float* pair : {s.m_guiImageSize, s.m_guiImageBorderSize, s.m_guiBorderSize})
            for (int i = 0; i < 2; ++i) pair[i] = Number();
    }

    // Texture settings and tcMods of record texIdx (0 for a fixed stage).
    void FillTexture(CShaderStage& s, unsigned texIdx) {
        // For each tcMod kind, PARAMS gives how many leading params are random; the rest stay 0.
        // For TCMOD_STRETCH the first parameter is replaced by a wave index stored as a float,
        // such as 2.0f. params has six slots, the largest count in the table.
        static const GLenum MIN[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
        static const GLenum MAG[] = {GL_NEAREST, GL_LINEAR};
        static const GLenum WRAP[] = {GL_CLAMP, GL_REPEAT, GL_CLAMP_TO_EDGE};
        static const int PARAMS[TCMOD_COUNT] = {2, 1, 2, 2, 4, 5, 6};
        s.SetTexture(texIdx, Text().c_str());
        s.SetFilter(texIdx, Pick(MIN), Pick(MAG));
        s.SetWrap(texIdx, Pick(WRAP), Pick(WRAP));
        const int mods = Int(0, 4);
        for (int m = 0; m < mods; ++m) {
            const int kind = Int(0, TCMOD_COUNT - 1);
            float params[6] = {};
            for (int p = 0; p < PARAMS[kind]; ++p) params[p] = Number();
            if (kind == TCMOD_STRETCH) params[0] = static_cast<float>(Int(0, WAVE_COUNT - 1));
            s.AddTCMod(texIdx, static_cast<unsigned>(kind), params);
        }
    }

    // RGBGEN_TRANSLATE gets four numbers, and RGBGEN_WAVE gets a wave index, three numbers and a
    // frequency. Every other kind keeps all five params at 0.
    void FillFixed(CShaderStageFixed& s) {
        FillState(s);
        FillTexture(s, 0);
        const int kind = Int(0, RGBGEN_COUNT - 1);
        float params[5] = {};
        if (kind == RGBGEN_TRANSLATE)
            for (int i = 0; i < 4; ++i) params[i] = Number();
        // In the integer branch, Int(-2000000000, 2000000000) divided by 1e6 gives at most six
        // decimals within ±2000; for example, 1234567 becomes 1.234567. The other branch draws a
        // magnitude from 16 to 2000 with a random sign.
        if (kind == RGBGEN_WAVE) {
            params[0] = static_cast<float>(Int(0, WAVE_COUNT - 1));
            for (int i = 1; i < 4; ++i) params[i] = Number();
            // The stage keeps only 0.001 times the frequency: one typed with
            // six decimals, or any float from 16 on (where six decimals tell
            // every float apart).
            if (Bool())
                params[4] = static_cast<float>(Int(-2000000000, 2000000000) / 1e6);
            else
                params[4] = (Bool() ? 1 : -1) *
                            std::uniform_real_distribution<float>(16.0f, 2000.0f)(m_rng);
        }
        // Five params are passed for every kind; any that the kind does not use are 0.
        s.SetRGBGen(kind, params);
    }

    // Draws 0 to 4 texture records with indexes from 0 up. Uniform names stay distinct because the
    // single digit after "u" differs, even when Text adds digits after it.
    void FillGLSL(CShaderStageGLSL& s) {
        FillState(s);
        const int textures = Int(0, 4);
        for (int t = 0; t < textures; ++t) FillTexture(s, static_cast<unsigned>(t));
        s.SetProgramName(Text().c_str());
        const int uniforms = Int(0, 5);
        for (int u = 0; u < uniforms; ++u) AddUniform(s, "u" + std::to_string(u) + Text());
    }

    // A constant, float values in whole elements (as after resolution), or
    // integer values.
    void AddUniform(CShaderStageGLSL& s, const std::string& name) {
        const int form = Int(0, 2);
        if (form == 0) {
            s.AddUniform(name.c_str(), 0, nullptr, Int(1, eConstantUniform_Count - 1));
            return;
        }
        const unsigned components = static_cast<unsigned>(Int(1, 4));
        const unsigned count = components * static_cast<unsigned>(Int(1, 3));
        float values[12];
        for (unsigned i = 0; i < count; ++i) values[i] = Number();
        stageUniform_t* uniform = s.AddUniform(name.c_str(), count, values, 0);
        uniform->numComponents = components;
        uniform->numElements = count / components;
        if (form == 2) {
            uniform->intType = true;
            for (uniformValue_t& value : uniform->values) value.i = Int(-100000, 100000);
        }
    }

    // The only source of randomness; each draw advances it.
    std::mt19937 m_rng;
};

// ---- Comparison ----------------------------------------------------------------

inline bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Expands to a for statement whose body is the EXPECT_TRUE, so a message streamed after the macro
// attaches to each element's check. SameFloat makes two NaNs compare equal.
#define EXPECT_SAME_FLOATS(a, b, count)                                             \
    for (int i_ = 0; i_ < (count); ++i_)                                             \
    EXPECT_TRUE(SameFloat((a)[i_], (b)[i_])) << #a "[" << i_ << "]: " << (a)[i_] << " vs " \
                                             << (b)[i_]

// count comes from a, so callers assert that the counts are equal first. Six raw values and four
// params are compared per tcMod, with NaN matching NaN.
inline void ExpectSameTCMods(const tcMod_t* a, const tcMod_t* b, unsigned count) {
    for (unsigned m = 0; m < count; ++m) {
        SCOPED_TRACE("tcMod " + std::to_string(m));
        EXPECT_EQ(a[m].kind, b[m].kind);
        EXPECT_EQ(a[m].wave, b[m].wave);
        EXPECT_SAME_FLOATS(a[m].raw, b[m].raw, 6);
        EXPECT_SAME_FLOATS(a[m].params, b[m].params, 4);
    }
}

// m_alphaRef and the float arrays go through SameFloat, so NaN matches NaN. Only the first three
// m_flareParams are compared.
inline void ExpectSameState(const CShaderStage& a, const CShaderStage& b) {
    EXPECT_EQ(a.m_cullFace, b.m_cullFace);
    EXPECT_EQ(a.m_cull, b.m_cull);
    EXPECT_EQ(a.m_blendSrc, b.m_blendSrc);
    EXPECT_EQ(a.m_blendDst, b.m_blendDst);
    EXPECT_EQ(a.m_blendCategory, b.m_blendCategory);
    EXPECT_EQ(a.m_depthTest, b.m_depthTest);
    EXPECT_EQ(a.m_depthFunc, b.m_depthFunc);
    EXPECT_EQ(a.m_alphaTest, b.m_alphaTest);
    EXPECT_EQ(a.m_alphaFunc, b.m_alphaFunc);
    EXPECT_TRUE(SameFloat(a.m_alphaRef, b.m_alphaRef)) << a.m_alphaRef << " vs " << b.m_alphaRef;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_colorMask[i], b.m_colorMask[i]);
    EXPECT_EQ(a.m_depthMask, b.m_depthMask);
    EXPECT_EQ(a.m_stencilMask, b.m_stencilMask);
    EXPECT_SAME_FLOATS(a.m_flareParams, b.m_flareParams, 3);
    EXPECT_SAME_FLOATS(a.m_guiImageSize, b.m_guiImageSize, 2);
    EXPECT_SAME_FLOATS(a.m_guiImageBorderSize, b.m_guiImageBorderSize, 2);
    EXPECT_SAME_FLOATS(a.m_guiBorderSize, b.m_guiBorderSize, 2);
}

// ASSERT_EQ on the tcMod counts returns from this function on a mismatch, so ExpectSameTCMods
// never walks past b's records. The wave is compared only for RGBGEN_WAVE, and raw and params only
// for that kind and RGBGEN_TRANSLATE; for other kinds those fields are skipped.
inline void ExpectSameFixed(const CShaderStageFixed& a, const CShaderStageFixed& b) {
    ExpectSameState(a, b);
    EXPECT_EQ(a.m_textureName, b.m_textureName);
    EXPECT_EQ(a.m_minFilter, b.m_minFilter);
    EXPECT_EQ(a.m_magFilter, b.m_magFilter);
    EXPECT_EQ(a.m_wrapS, b.m_wrapS);
    EXPECT_EQ(a.m_wrapT, b.m_wrapT);
    ASSERT_EQ(a.m_numTCMod, b.m_numTCMod);
    ExpectSameTCMods(a.m_tcMods, b.m_tcMods, a.m_numTCMod);
    EXPECT_SAME_FLOATS(a.m_center, b.m_center, 2);
    EXPECT_EQ(a.m_rgbGen, b.m_rgbGen);
    if (a.m_rgbGen == RGBGEN_WAVE) {
        EXPECT_EQ(a.m_rgbGenWave, b.m_rgbGenWave);
    }
    if (a.m_rgbGen == RGBGEN_WAVE || a.m_rgbGen == RGBGEN_TRANSLATE) {
        EXPECT_SAME_FLOATS(a.m_rgbGenRaw, b.m_rgbGenRaw, 4);
        EXPECT_SAME_FLOATS(a.m_rgbGenParams, b.m_rgbGenParams, 4);
    }
}

// Uniforms without values are not written; b holds the others in order.
inline void ExpectSameUniforms(const CShaderStageGLSL& a, const CShaderStageGLSL& b) {
    // j walks b while i walks a. A uniform of a with constant 0 and no values is skipped; all the
    // others must appear in b in the same order. ASSERT_LT stops before indexing past b, and the
    // final check catches extra uniforms in b. Integer values of a are compared as floats against
    // b's f, so i = -7 expects -7.0f.
    unsigned j = 0;
    for (unsigned i = 0; i < a.m_numUniforms; ++i) {
        const stageUniform_t& ua = a.m_uniforms[i];
        if (ua.constant == 0 && ua.values.empty()) continue;
        SCOPED_TRACE("uniform " + ua.name);
        ASSERT_LT(j, b.m_numUniforms);
        const stageUniform_t& ub = b.m_uniforms[j++];
        EXPECT_EQ(ua.name, ub.name);
        EXPECT_EQ(ua.constant, ub.constant);
        ASSERT_EQ(ua.NumValues(), ub.NumValues());
        for (unsigned v = 0; v < ua.NumValues(); ++v) {
            const float expected = ua.intType ? static_cast<float>(ua.values[v].i) : ua.values[v].f;
            EXPECT_TRUE(SameFloat(expected, ub.values[v].f)) << expected << " vs " << ub.values[v].f;
        }
    }
    EXPECT_EQ(j, b.m_numUniforms);
}

inline void ExpectSameGLSL(const CShaderStageGLSL& a, const CShaderStageGLSL& b) {
    ExpectSameState(a, b);
    // Texture counts are asserted equal before both arrays are indexed with a's count.
    ASSERT_EQ(a.m_numTextures, b.m_numTextures);
    for (unsigned t = 0; t < a.m_numTextures; ++t) {
        SCOPED_TRACE("texture " + std::to_string(t));
        const stageTexture_t& ta = a.m_textures[t];
        const stageTexture_t& tb = b.m_textures[t];
        EXPECT_EQ(ta.defined, tb.defined);
        EXPECT_EQ(ta.name, tb.name);
        EXPECT_EQ(ta.minFilter, tb.minFilter);
        EXPECT_EQ(ta.magFilter, tb.magFilter);
        EXPECT_EQ(ta.wrapS, tb.wrapS);
        EXPECT_EQ(ta.wrapT, tb.wrapT);
        ASSERT_EQ(ta.numTCMod, tb.numTCMod);
        ExpectSameTCMods(ta.tcMods, tb.tcMods, ta.numTCMod);
        EXPECT_SAME_FLOATS(ta.center, tb.center, 2);
    }
    EXPECT_EQ(a.m_programName, b.m_programName);
    ExpectSameUniforms(a, b);
}

// Stage counts are asserted before indexing, so neither stage array is read past its end. The
// nested SCOPED_TRACE labels name the shader, stage, texture, tcMod and uniform of a failed check.
inline void ExpectSameShader(const CShader& a, const CShader& b) {
    SCOPED_TRACE(std::string("shader ") + a.GetName());
    EXPECT_STREQ(a.GetName(), b.GetName());
    ASSERT_EQ(a.m_numFixedStages, b.m_numFixedStages);
    ASSERT_EQ(a.m_numGLSLStages, b.m_numGLSLStages);
    for (unsigned i = 0; i < a.m_numFixedStages; ++i) {
        SCOPED_TRACE("fixed stage " + std::to_string(i));
        ExpectSameFixed(*a.m_fixedStages[i], *b.m_fixedStages[i]);
    }
    for (unsigned i = 0; i < a.m_numGLSLStages; ++i) {
        SCOPED_TRACE("GLSL stage " + std::to_string(i));
        ExpectSameGLSL(*a.m_glslStages[i], *b.m_glslStages[i]);
    }
}
