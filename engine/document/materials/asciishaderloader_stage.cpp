// CASCIIShaderLoader: the commands of a stage block (map, tcmod, rgbgen,
// blendfunc, ...) and the word tables they accept. No GL calls. No wx.
#include <iterator>
#include <string_view>

#include "document/materials/asciishaderloader.h"
#include "document/shader/shaderstagefixed.h"

namespace {

// Find compares this word exactly with the text that Word returns for a token. The value is an
// int, so GL enums and wave kinds can share one row type.
struct wordValue_t {
    std::string_view word;
    int value;
};

// Several words can map to the same wave, as sine and sin do. ReadForm stores the chosen wave's
// value as a float ahead of a form's numbers.
const wordValue_t WAVES[] = {
    {"sine", WAVE_SINE},         {"sin", WAVE_SINE},           {"triangle", WAVE_TRIANGLE},
    {"square", WAVE_SQUARE},     {"sawtooth", WAVE_SAWTOOTH},  {"isawtooth", WAVE_ISAWTOOTH},
    {"inversesawtooth", WAVE_ISAWTOOTH},
};

// env and sphere give the same value, which StageTCGen stores as it is in m_tcGen.
const wordValue_t TCGENS[] = {{"base", 0}, {"env", 1}, {"sphere", 1}};

const wordValue_t DEPTH_FUNCS[] = {
    {"lequal", GL_LEQUAL}, {"equal", GL_EQUAL},     {"gequal", GL_GEQUAL},
    {"less", GL_LESS},     {"greater", GL_GREATER},
};

const wordValue_t BLEND_FACTORS[] = {
    {"gl_one", GL_ONE},
    {"gl_zero", GL_ZERO},
    {"gl_src_alpha", GL_SRC_ALPHA},
    {"gl_one_minus_src_alpha", GL_ONE_MINUS_SRC_ALPHA},
    {"gl_dst_alpha", GL_DST_ALPHA},
    {"gl_one_minus_dst_alpha", GL_ONE_MINUS_DST_ALPHA},
    {"gl_src_color", GL_SRC_COLOR},
    {"gl_one_minus_src_color", GL_ONE_MINUS_SRC_COLOR},
    {"gl_dst_color", GL_DST_COLOR},
    {"gl_one_minus_dst_color", GL_ONE_MINUS_DST_COLOR},
};

// blendfunc with one parameter.
struct blendShortcut_t {
    std::string_view word;
    GLenum src, dst;
};
// These rows are used only when blendfunc has exactly two tokens. For example, "blendfunc blend"
// sets src to GL_SRC_ALPHA and dst to GL_ONE_MINUS_SRC_ALPHA.
const blendShortcut_t BLEND_SHORTCUTS[] = {
    {"add", GL_ONE, GL_ONE},
    {"filter", GL_ZERO, GL_SRC_COLOR},
    {"blend", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
};

struct alphaFunc_t {
    std::string_view word;
    GLenum func;
    float ref;
};
// StageAlphaFunc copies func and ref together into the stage.
const alphaFunc_t ALPHA_FUNCS[] = {
    {"gt0", GL_GREATER, 0.0f},
    {"ge128", GL_GEQUAL, 0.5f},
    {"lt128", GL_LESS, 0.5f},
};

// The row of a table whose word is word, or null.
template <class T, size_t N>
const T* Find(const T (&table)[N], std::string_view word) {
    // Rows are scanned in order and the first match wins, so a repeated word would hide any later
    // row with the same word.
    for (const T& row : table)
        if (row.word == word) return &row;
    return nullptr;
}

}  // namespace

// minTokens counts the command word itself. For example, "flare 1 2" has 3 tokens, fewer than 4,
// so StageCommand reports MSG_PARAMETERS and StageFlare never runs. Commands that share a handler
// tell themselves apart by checking Token(0).
const CASCIIShaderLoader::stageCommand_t CASCIIShaderLoader::s_stageCommands[] = {
    {"map", 2, &CASCIIShaderLoader::StageMap},
    {"clampmap", 2, &CASCIIShaderLoader::StageMap},
    {"normalmap", 2, &CASCIIShaderLoader::StageMap},
    {"luminancemap", 2, &CASCIIShaderLoader::StageMap},
    {"tcmod", 2, &CASCIIShaderLoader::StageTCMod},
    {"specular", 2, &CASCIIShaderLoader::StageSpecular},
    {"tcgen", 2, &CASCIIShaderLoader::StageTCGen},
    {"rgbgen", 2, &CASCIIShaderLoader::StageRGBGen},
    {"blendfunc", 2, &CASCIIShaderLoader::StageBlendFunc},
    {"depthfunc", 2, &CASCIIShaderLoader::StageDepthFunc},
    {"alphafunc", 2, &CASCIIShaderLoader::StageAlphaFunc},
    {"nomipmap", 1, &CASCIIShaderLoader::StageNoMipMap},
    {"flare", 4, &CASCIIShaderLoader::StageFlare},
    {"gui_imagesize", 3, &CASCIIShaderLoader::StageGUISize},
    {"gui_imagebordersize", 3, &CASCIIShaderLoader::StageGUISize},
    {"gui_bordersize", 3, &CASCIIShaderLoader::StageGUISize},
};

// With wave set, token 2 names a wave and the numbers start at token 3. For example, "tcmod
// stretch sin 0 1 0 1" needs 3 + 4 = 7 tokens and fills params with the wave value, then four
// numbers.
const CASCIIShaderLoader::form_t CASCIIShaderLoader::s_tcModForms[] = {
    {"scroll", TCMOD_SCROLL, false, 2},       {"rotate", TCMOD_ROTATE, false, 1},
    {"scale", TCMOD_SCALE, false, 2},         {"translate", TCMOD_TRANSLATE, false, 2},
    {"turb", TCMOD_TURB, false, 4},           {"stretch", TCMOD_STRETCH, true, 4},
    {"transform", TCMOD_TRANSFORM, false, 6},
};

// A kind of -1 marks words that are accepted but change nothing: StageRGBGen reads them and sets
// no RGB generator.
const CASCIIShaderLoader::form_t CASCIIShaderLoader::s_rgbGenForms[] = {
    {"identity", -1, false, 0},
    {"base", -1, false, 0},
    {"translate", RGBGEN_TRANSLATE, false, 4},
    {"wave", RGBGEN_WAVE, true, 4},
    {"lightingdiffuse", RGBGEN_LIGHTING, false, 0},
    {"vertex", RGBGEN_VERTEX, false, 0},
};

// Commands of a stage that could not be created are ignored.
void CASCIIShaderLoader::StageCommand() {
    // Without a stage, the command word is not even looked up, so unknown commands go unreported
    // too.
    if (!m_stage) return;
    for (const stageCommand_t& command : s_stageCommands) {
        if (!Is(Token(0), command.name)) continue;
        if (m_numTokens < command.minTokens)
            Report(MSG_PARAMETERS);
        else
            (this->*command.run)(*m_stage);
        // Only the first matching command is handled. A command that lacks tokens is reported and
        // not run.
        return;
    }
    Report(MSG_UNKNOWN);
}

// map, clampmap, normalmap and luminancemap.
void CASCIIShaderLoader::StageMap(CShaderStageFixed& stage) {
    const GLenum wrap = Is(Token(0), "clampmap") ? GL_CLAMP : GL_REPEAT;
    stage.SetTexture(0, Token(1).text);
    stage.SetWrap(0, wrap, wrap);
    if (Is(Token(0), "normalmap")) stage.m_normalMap = true;
    if (Is(Token(0), "luminancemap")) stage.m_luminanceMap = true;
}

const CASCIIShaderLoader::form_t* CASCIIShaderLoader::ReadForm(const form_t* forms, size_t count,
                                                               float* params) const {
    const form_t* form = nullptr;
    // The loop stops at the first form whose word matches token 1.
    for (size_t i = 0; i < count && !form; ++i)
        if (Is(Token(1), forms[i].word)) form = &forms[i];
    if (!form) {
        Report(MSG_INVALID);
        return nullptr;
    }
    const size_t first = form->wave ? 3 : 2;  // the first number's token
    // Only a lower bound is checked, so extra tokens past the numbers are ignored.
    if (m_numTokens < first + form->numValues) {
        Report(MSG_PARAMETERS);
        return nullptr;
    }
    if (form->wave) {
        const wordValue_t* wave = Find(WAVES, Word(2));
        if (!wave) {
            Report(MSG_INVALID);
            return nullptr;
        }
        *params++ = static_cast<float>(wave->value);
    }
    // On failure the result is null and nothing is applied, even if params were partly written.
    return ReadNumbers(first, form->numValues, params) ? form : nullptr;
}

void CASCIIShaderLoader::StageTCMod(CShaderStageFixed& stage) {
    // The array is zeroed so that slots a form does not read reach AddTCMod as 0.
    float params[STAGE_MAX_TCMOD_PARAMS] = {};
    const form_t* form = ReadForm(s_tcModForms, std::size(s_tcModForms), params);
    if (form) stage.AddTCMod(0, static_cast<unsigned>(form->kind), params);
}

void CASCIIShaderLoader::StageRGBGen(CShaderStageFixed& stage) {
    float params[5] = {};
    const form_t* form = ReadForm(s_rgbGenForms, std::size(s_rgbGenForms), params);
    // identity and base pass ReadForm but are skipped here because their kind is negative.
    if (form && form->kind >= 0) stage.SetRGBGen(form->kind, params);
}

void CASCIIShaderLoader::StageSpecular(CShaderStageFixed& stage) {
    // NaN fails both comparisons, so it is reported rather than stored.
    const float value = Value(1);
    if (value >= 0.0f && value <= 1.0f)
        stage.m_specular = value;
    else
        Report(MSG_INVALID);  // NaN too
}

void CASCIIShaderLoader::StageTCGen(CShaderStageFixed& stage) {
    const wordValue_t* tcGen = Find(TCGENS, Word(1));
    if (tcGen)
        stage.m_tcGen = tcGen->value;
    else
        Report(MSG_INVALID);
}

void CASCIIShaderLoader::StageBlendFunc(CShaderStageFixed& stage) {
    GLenum src, dst;
    // Exactly two tokens selects the shortcut form. Three or more take tokens 1 and 2 as factors
    // and ignore the rest.
    if (m_numTokens == 2) {
        const blendShortcut_t* shortcut = Find(BLEND_SHORTCUTS, Word(1));
        if (!shortcut) {
            Report(MSG_INVALID);
            return;
        }
        src = shortcut->src;
        dst = shortcut->dst;
    } else {
        const wordValue_t* srcFactor = Find(BLEND_FACTORS, Word(1));
        const wordValue_t* dstFactor = Find(BLEND_FACTORS, Word(2));
        if (!srcFactor || !dstFactor) {
            Report(MSG_INVALID);
            return;
        }
        src = static_cast<GLenum>(srcFactor->value);
        dst = static_cast<GLenum>(dstFactor->value);
    }
    // Both factors are stored only after both words are valid, so a bad word leaves the stage as
    // it was. UpdateBlendCategory runs after both are set.
    stage.m_blendSrc = src;
    stage.m_blendDst = dst;
    stage.UpdateBlendCategory();
}

void CASCIIShaderLoader::StageDepthFunc(CShaderStageFixed& stage) {
    const wordValue_t* func = Find(DEPTH_FUNCS, Word(1));
    if (func)
        stage.m_depthFunc = static_cast<GLenum>(func->value);
    else
        Report(MSG_INVALID);
}

// Sets the comparison only: the alpha test stays as it is.
void CASCIIShaderLoader::StageAlphaFunc(CShaderStageFixed& stage) {
    const alphaFunc_t* func = Find(ALPHA_FUNCS, Word(1));
    if (!func) {
        Report(MSG_INVALID);
        return;
    }
    stage.m_alphaFunc = func->func;
    stage.m_alphaRef = func->ref;
}

// Only the minification filter changes.
void CASCIIShaderLoader::StageNoMipMap(CShaderStageFixed& stage) { stage.m_minFilter = GL_LINEAR; }

void CASCIIShaderLoader::StageFlare(CShaderStageFixed& stage) {
    // Tokens 1 to 3 go to m_flareParams[0] to [2]. The minTokens of 4 ensures these tokens exist.
    for (size_t i = 0; i < 3; ++i) stage.m_flareParams[i] = Value(1 + i);
}

// gui_imagesize, gui_imagebordersize and gui_bordersize.
void CASCIIShaderLoader::StageGUISize(CShaderStageFixed& stage) {
    // Any word other than the first two falls to m_guiBorderSize. This holds because
    // s_stageCommands sends only the three gui_ words here.
    float* size = Is(Token(0), "gui_imagesize")         ? stage.m_guiImageSize
                  : Is(Token(0), "gui_imagebordersize") ? stage.m_guiImageBorderSize
                                                        : stage.m_guiBorderSize;
    // A minTokens of 3 ensures tokens 1 and 2 exist.
    size[0] = Value(1);
    size[1] = Value(2);
}
