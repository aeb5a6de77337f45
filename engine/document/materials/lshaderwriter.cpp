// The .lshader writer: every shader of the shader manager whose name does
// not begin with "$", as "#shader" blocks of TAB-indented Lua tables that
// the reader reads back. No GL calls. No wx.
//
// Sections: key lookups; the writer (shader, stage state, textures, colour
// generation, GLSL stages, uniforms); SaveFile.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/core/numbertext.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/lshaderoutput.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shaderkeys.h"

// ---- Key lookups -------------------------------------------------------------

const char* CLShaderLoader::ValueToKey(int value, int category) {
    const char* key = ShaderKey_ValueToKey(value, category);
    ENGINE_ASSERT_MSG(key, "CLShaderLoader::ValueToKey - Unable to match value to a key!");
    return key;
}

const char* CLShaderLoader::UniformValueToKey(int id) {
    const char* key = ConstantUniform_IdToKey(id);
    ENGINE_ASSERT_MSG(key, "CLShaderLoader::UniformValueToKey - Unable to match uniform value to a key!");
    return key;
}

namespace {

// Whether the six-decimal text of a frequency reads back as one whose
// derived value (0.001 times it, in single precision) is derived.
bool ReadsBackAs(double frequency, float derived) {
    char text[400];
    Number_FormatFixed(frequency, text, sizeof(text));
    double read = 0.0;
    std::from_chars(text, text + std::strlen(text), read);
    return 0.001f * static_cast<float>(read) == derived;
}

// The frequency to write for a wave: the stage keeps only 0.001 times it.
// Looks near 1000 * derived, first on the six-decimal grid (frequencies
// typed with few decimals), then among the neighbouring floats, for a value
// that the reader turns back into exactly derived; 1000 * derived when
// there is none.
double WaveFrequency(float derived) {
    const double guess = static_cast<double>(derived) * 1000.0;
    if (!std::isfinite(guess)) return guess;
    const double grid = std::round(guess * 1e6);
    for (int step = 0; step <= 16; ++step)
        for (const int sign : {1, -1})
            if (ReadsBackAs((grid + sign * step) / 1e6, derived)) return (grid + sign * step) / 1e6;
    float up = static_cast<float>(guess), down = up;
    for (int step = 0; step <= 16; ++step) {
        if (ReadsBackAs(up, derived)) return up;
        if (ReadsBackAs(down, derived)) return down;
        up = std::nextafter(up, HUGE_VALF);
        down = std::nextafter(down, -HUGE_VALF);
    }
    return guess;
}

// ---- The writer ----------------------------------------------------------------

class CLShaderWriter {
public:
    explicit CLShaderWriter(CLShaderOutput& out) : m_out(out) {}
    // The body of one shader's block, at the current indentation.
    void WriteShader(const CShader& shader);

private:
    template <class Stage, class Write>
    void WriteStageList(const char* listName, const char* label, Stage* const* stages,
                        unsigned count, Write&& write);
    void WriteStageState(const CShaderStage& stage);
    void WriteFixedStage(const CShaderStageFixed& stage);
    void WriteGLSLStage(const CShaderStageGLSL& stage);
    void WriteTexture(const std::string& name, GLenum minFilter, GLenum magFilter, GLenum wrapS,
                      GLenum wrapT, const tcMod_t* mods, unsigned numMods);
    void WriteTCMod(const tcMod_t& mod);
    void WriteRGBGen(const CShaderStageFixed& stage);
    void WriteUniforms(const CShaderStageGLSL& stage);
    void WriteUniform(const stageUniform_t& uniform);

    // The key of a value; one with no key is reported and written as its
    // decimal number. Four texts stay valid at a time (one line's worth).
    const char* Key(int value, int category);
    const char* Bool(bool value) { return Key(value ? 1 : 0, eKeyCategory_Bool); }
    const char* Text(const char* text, const std::string& value);

    CLShaderOutput& m_out;
    char m_numbers[4][16] = {};  // decimal texts of values without a key
    unsigned m_nextNumber = 0;
};

const char* CLShaderWriter::Key(int value, int category) {
    if (const char* key = CLShaderLoader::ValueToKey(value, category)) return key;
    char* text = m_numbers[m_nextNumber++ % 4];
    std::snprintf(text, sizeof(m_numbers[0]), "%d", value);
    return text;
}

void CLShaderWriter::WriteShader(const CShader& shader) {
    WriteStageList("fixed", "-- Fixed Stage %i\n", shader.m_fixedStages, shader.m_numFixedStages,
                   [this](const CShaderStageFixed& stage) { WriteFixedStage(stage); });
    if (shader.m_numGLSLStages > 0)
        WriteStageList("glsl", "-- GLSL Stage %i\n", shader.m_glslStages, shader.m_numGLSLStages,
                       [this](const CShaderStageGLSL& stage) { WriteGLSLStage(stage); });
}

template <class Stage, class Write>
void CLShaderWriter::WriteStageList(const char* listName, const char* label, Stage* const* stages,
                                    unsigned count, Write&& write) {
    m_out.Line("%s = \n", listName);
    m_out.Line("{\n");
    m_out.Indent();
    m_out.Line("\n");
    for (unsigned i = 0; i < count; ++i) {
        m_out.Line(label, static_cast<int>(i));
        m_out.Line("{\n");
        m_out.Indent();
        write(*stages[i]);
        m_out.Outdent();
        m_out.Line("},\n\n");
    }
    m_out.Outdent();
    m_out.Line("};\n\n");
}

void CLShaderWriter::WriteStageState(const CShaderStage& s) {
    m_out.Line("-- Culling\n");
    m_out.Line("%s = %s,\n", "cullFace", Key(static_cast<int>(s.m_cullFace), eKeyCategory_GL));
    m_out.Line("\n");
    m_out.Line("-- Blending\n");
    m_out.Line("%s = {%s, %s},\n", "blendFunc", Key(static_cast<int>(s.m_blendSrc), eKeyCategory_GL),
               Key(static_cast<int>(s.m_blendDst), eKeyCategory_GL));
    m_out.Line("\n");
    m_out.Line("-- Depth Testing\n");
    m_out.Line("%s = %s,\n", "depthTest", Bool(s.m_depthTest));
    m_out.Line("%s = %s,\n", "depthFunc", Key(static_cast<int>(s.m_depthFunc), eKeyCategory_GL));
    m_out.Line("\n");
    m_out.Line("-- Alpha Testing\n");
    m_out.Line("%s = %s,\n", "alphaTest", Bool(s.m_alphaTest));
    m_out.Line("%s = {%s, %f},\n", "alphaFunc", Key(static_cast<int>(s.m_alphaFunc), eKeyCategory_GL),
               s.m_alphaRef);
    m_out.Line("\n");
    m_out.Line("-- Outputs\n");
    m_out.Line("%s = {%s, %s, %s, %s},\n", "colorMask", Bool(s.m_colorMask[0]),
               Bool(s.m_colorMask[1]), Bool(s.m_colorMask[2]), Bool(s.m_colorMask[3]));
    m_out.Line("%s = %s,\n", "depthMask", Bool(s.m_depthMask));
    m_out.Line("%s = %s,\n", "stencilMask", Bool(s.m_stencilMask));
    m_out.Line("\n");
    m_out.Line("-- Misc Settings\n");
    m_out.Line("%s = {%f, %f, %f},\n", "flareParams", s.m_flareParams[0], s.m_flareParams[1],
               s.m_flareParams[2]);
    m_out.Line("%s = {%f, %f, %f, %f, %f, %f},\n", "border2D", s.m_guiImageSize[0],
               s.m_guiImageSize[1], s.m_guiImageBorderSize[0], s.m_guiImageBorderSize[1],
               s.m_guiBorderSize[0], s.m_guiBorderSize[1]);
    m_out.Line("\n");
}

void CLShaderWriter::WriteFixedStage(const CShaderStageFixed& stage) {
    WriteStageState(stage);
    m_out.Line("-- Texture Properties\n");
    WriteTexture(stage.m_textureName, stage.m_minFilter, stage.m_magFilter, stage.m_wrapS,
                 stage.m_wrapT, stage.m_tcMods, stage.m_numTCMod);
    m_out.Line("\n");
    if (stage.m_rgbGen != RGBGEN_VERTEX) {
        m_out.Line("-- Color Generation\n");
        WriteRGBGen(stage);
    }
}

void CLShaderWriter::WriteTexture(const std::string& name, GLenum minFilter, GLenum magFilter,
                                  GLenum wrapS, GLenum wrapT, const tcMod_t* mods,
                                  unsigned numMods) {
    m_out.Line("%s = \"%s\",\n", "texMap", CLShaderOutput::Escaped(name).c_str());
    m_out.Line("%s = {%s, %s},\n", "filter", Key(static_cast<int>(minFilter), eKeyCategory_GL),
               Key(static_cast<int>(magFilter), eKeyCategory_GL));
    m_out.Line("%s = {%s, %s},\n", "wrap", Key(static_cast<int>(wrapS), eKeyCategory_GL),
               Key(static_cast<int>(wrapT), eKeyCategory_GL));
    if (numMods == 0) return;
    m_out.Line("%s = \n", "tcMod");
    m_out.Line("{\n");
    m_out.Indent();
    for (unsigned i = 0; i < numMods && i < STAGE_MAX_TCMODS; ++i) WriteTCMod(mods[i]);
    m_out.Outdent();
    m_out.Line("},\n\n");
}

void CLShaderWriter::WriteTCMod(const tcMod_t& mod) {
    const char* kind = Key(mod.kind, eKeyCategory_TCMod);
    const float* p = mod.raw;
    switch (mod.kind) {
        case TCMOD_ROTATE: m_out.Line("{%s, %f},\n", kind, p[0]); break;
        case TCMOD_TURB:
        case TCMOD_STRETCH:
        case TCMOD_TRANSFORM:
            m_out.Line("{%s, %f, %f, %f, %f, %f, %f},\n", kind, p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        default: m_out.Line("{%s, %f, %f},\n", kind, p[0], p[1]); break;
    }
}

void CLShaderWriter::WriteRGBGen(const CShaderStageFixed& stage) {
    const float* raw = stage.m_rgbGenRaw;
    if (stage.m_rgbGen == RGBGEN_TRANSLATE)
        m_out.Line("%s = {%s, %f, %f, %f, %f};\n", "rgbGen", "RGBGEN_TRANSLATE", raw[0], raw[1],
                   raw[2], raw[3]);
    else if (stage.m_rgbGen == RGBGEN_WAVE)
        m_out.Line("%s = {%s, %f, %f, %f, %f, %f};\n", "rgbGen", "RGBGEN_WAVE", raw[0], raw[1],
                   raw[2], raw[3], WaveFrequency(stage.m_rgbGenParams[3]));
    else
        m_out.Line("%s = {%s};\n", "rgbGen", Key(stage.m_rgbGen, eKeyCategory_RGBGen));
}

void CLShaderWriter::WriteGLSLStage(const CShaderStageGLSL& stage) {
    WriteStageState(stage);
    m_out.Line("-- Textures\n");
    m_out.Line("%s = \n", "textures");
    m_out.Line("{\n");
    m_out.Indent();
    m_out.Line("\n");
    for (unsigned i = 0; i < stage.m_numTextures && i < STAGE_MAX_TEXTURES; ++i) {
        const stageTexture_t& record = stage.m_textures[i];
        m_out.Line("-- Texture %i\n", static_cast<int>(i));
        m_out.Line("{\n");
        m_out.Indent();
        WriteTexture(record.name, record.minFilter, record.magFilter, record.wrapS, record.wrapT,
                     record.tcMods, record.numTCMod);
        m_out.Outdent();
        m_out.Line("},\n\n");
    }
    m_out.Outdent();
    m_out.Line("};\n\n");
    if (!stage.m_programName.empty())
        m_out.Line("%s = \"%s\",\n\n", "glslProgram",
                   CLShaderOutput::Escaped(stage.m_programName).c_str());
    if (stage.m_numUniforms > 0) WriteUniforms(stage);
}

void CLShaderWriter::WriteUniforms(const CShaderStageGLSL& stage) {
    m_out.Line("-- Uniforms\n");
    m_out.Line("%s = \n", "uniforms");
    m_out.Line("{\n");
    m_out.Indent();
    m_out.Line("\n");
    for (unsigned i = 0; i < stage.m_numUniforms && i < STAGE_MAX_UNIFORMS; ++i)
        WriteUniform(stage.m_uniforms[i]);
    m_out.Line("\n");
    m_out.Outdent();
    m_out.Line("};\n\n");
}

void CLShaderWriter::WriteUniform(const stageUniform_t& uniform) {
    const std::string name = CLShaderOutput::Escaped(uniform.name);
    if (uniform.constant != eConstantUniform_None) {
        const char* key = CLShaderLoader::UniformValueToKey(uniform.constant);
        const std::string number = std::to_string(uniform.constant);
        m_out.Line("{\"%s\", \"%s\"},\n", name.c_str(), key ? key : number.c_str());
        return;
    }
    const unsigned count = uniform.NumValues();
    if (count == 0) return;
    // Values that do not fill whole elements are written one per element,
    // so that none is lost.
    unsigned components = uniform.numComponents;
    if (components == 0 || count % components != 0) components = 1;
    m_out.Line("{\n");
    m_out.Indent();
    m_out.Line("\"%s\", \n", name.c_str());
    for (unsigned element = 0; element < count / components; ++element) {
        m_out.Line("{");
        for (unsigned c = 0; c < components; ++c) {
            const uniformValue_t& value = uniform.values[element * components + c];
            if (uniform.intType)
                m_out.Raw(c == 0 ? "%i" : ", %i", static_cast<int>(value.i));
            else
                m_out.Raw(c == 0 ? "%f" : ", %f", value.f);
        }
        m_out.Raw("},\n");
    }
    m_out.Outdent();
    m_out.Line("},\n\n");
}

// The path as the header comment shows it: control characters would end
// the comment line, so they become '?'.
std::string HeaderPath(const char* path) {
    std::string text(path);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

// ---- SaveFile ------------------------------------------------------------------

const char* CLShaderLoader::UnwritableNameReason(const char* name) {
    if (!name || !*name) return "Shader names cannot be empty.";
    if (name[0] == '$') return "Shader names cannot begin with \"$\" (such shaders are never saved).";
    if (CLShaderOutput::IsReadableWord(name)) return nullptr;
    // The first character the line reader would split on, drop or change.
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ') return "Shader names cannot contain spaces.";
        if (c < 0x20 || c == 0x7F) return "Shader names cannot contain tabs or other control characters.";
        if (c == '~') return "Shader names cannot contain \"~\".";
        if (c > 0x7F) return "Shader names cannot contain characters outside plain ASCII.";
        if (c == '/' && p[1] == '/') return "Shader names cannot contain \"//\".";
    }
    return "Shader names cannot contain that text.";  // not reached: IsReadableWord refused it
}

namespace {
// The "##" line naming path, then a blank line.
void WriteHeader(CLShaderOutput& out, const char* path) {
    out.Raw("## %s\n", HeaderPath(path).c_str());
    out.Raw("\n");
}

// The block of one shader; false (and a report when report is set) when
// its name keeps it out of the file or it begins with "$".
bool WriteBlock(CLShaderOutput& out, CLShaderWriter& writer, const CShader& shader, const char* path,
                bool report) {
    const char* name = shader.GetName();
    if (name[0] == '$') return false;
    // The "#shader" line is read as words: a name that the line reader
    // would split or change cannot be read back under its own name.
    if (CLShaderLoader::UnwritableNameReason(name)) {
        if (report)
            CConsole::GetInstance()->PrintError(
                "Shader not written: its name holds a blank, a control character, \"~\", \"//\" "
                "or a byte above 0x7E ^13(%s, shader: %s).\n",
                path, name);
        return false;
    }
    out.Raw("%s %s\n", "#shader", name);
    out.SetIndent(1);
    writer.WriteShader(shader);
    out.SetIndent(0);
    out.Raw("%s\n\n", "#endshader");
    return true;
}

// Every writable shader of the manager, after the "##" line naming path;
// each one left out is reported when report is set. Returns the count.
int WriteShaders(CLShaderOutput& out, const char* path, bool report) {
    WriteHeader(out, path);
    CLShaderWriter writer(out);
    CShaderManager* manager = CShaderManager::GetInstance();
    int count = 0;
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i)
        if (WriteBlock(out, writer, *manager->GetShader(i), path, report)) ++count;
    return count;
}
}  // namespace

bool CLShaderLoader::SaveFile(const char* path) {
    CConsole* console = CConsole::GetInstance();
    if (!path) path = "";
    CLShaderOutput out;
    if (!out.Open(path)) {
        console->PrintError("Unable to open file for writing: %s. %s.\n", path, out.GetErrorText().c_str());
        return false;
    }
    const int count = WriteShaders(out, path, true);
    if (!out.Commit()) {
        console->PrintError("Unable to write %s: %s.\n", path, out.GetErrorText().c_str());
        return false;
    }
    console->Print("^15Wrote: ^13%i^15 shaders(s) to ^13%s^15.\n", count, path);
    return true;
}

std::string CLShaderLoader::SaveText(const char* path) {
    CLShaderTextMaker maker(path);
    maker.Continue(std::chrono::steady_clock::time_point::max());
    return maker.TakeText();
}

// ---- CLShaderTextMaker ----------------------------------------------------------

CLShaderTextMaker::CLShaderTextMaker(const char* path)
    : m_out(std::make_unique<CLShaderOutput>()), m_path(path ? path : "") {
    WriteHeader(*m_out, m_path.c_str());
}

CLShaderTextMaker::~CLShaderTextMaker() = default;

bool CLShaderTextMaker::Continue(std::chrono::steady_clock::time_point deadline) {
    CLShaderWriter writer(*m_out);
    CShaderManager* manager = CShaderManager::GetInstance();
    while (m_next < manager->GetShaderCount()) {
        WriteBlock(*m_out, writer, *manager->GetShader(m_next++), m_path.c_str(), false);
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return m_next >= manager->GetShaderCount();
}

std::string CLShaderTextMaker::TakeText() { return m_out->TakeText(); }
