// The GLSL page's rows, constant choices, new-uniform values and number
// reading. No GL calls. No wx.
#include "views/pages/glsluniforms.h"

#include <cstdio>
#include <cstring>

#include "document/materials/lshadertablereader.h"
#include "document/shader/shaderstageglsl.h"
#include "renderer/program/glsltypes.h"

// Keeps the program's order. A name with "gl_" anywhere in it, not only at its start, is skipped.
std::vector<uniformRow_t> GLSLUniforms_Rows(const std::vector<activeUniform_t>& active) {
    std::vector<uniformRow_t> rows;
    for (const activeUniform_t& uniform : active) {
        if (uniform.name.find("gl_") != std::string::npos) continue;
        uniformRow_t row;
        row.name = uniform.name;
        row.size = uniform.size;
        row.type = uniform.type;
        if (const glslType_t* known = FindGLSLType(uniform.type)) {
            row.typeName = known->name;
        } else {
            char text[16];
            // Types the table lacks show in hex with at least four digits, so type 4660 becomes
            // "0x1234"; the 16 bytes hold any 32-bit value.
            std::snprintf(text, sizeof(text), "0x%04X", static_cast<unsigned>(uniform.type));
            row.typeName = text;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string GLSLUniforms_StageName(const std::string& reported) {
    // A name without "[" gives npos, and the whole name is kept; "colours[0]" gives "colours".
    return reported.substr(0, reported.find('['));
}

newUniform_t GLSLUniforms_NewUniform(GLenum type, int size) {
    newUniform_t made;
    if (type == GL_FLOAT_MAT4_ARB) {
        made.constant = eConstantUniform_ObjectMatrix;
        return made;
    }
    const glslType_t* known = FindGLSLType(type);
    const unsigned components = known ? static_cast<unsigned>(known->components) : 0;
    // An array size of 0 or less gives no values.
    const unsigned elements = size > 0 ? static_cast<unsigned>(size) : 0;
    // A driver's array size is bounded like a file's list of values.
    const unsigned limit = LSHADER_MAX_UNIFORM_VALUES;
    // Dividing the limit keeps components * elements from overflowing. Four components with size 3
    // give 12 values when 3 is at most limit/4; a longer array is cut to the limit itself, and an
    // unknown type (0 components) gives 0.
    made.numValues = components && elements > limit / components ? limit : components * elements;
    return made;
}

namespace {

bool RowsName(const std::vector<uniformRow_t>& rows, const std::string& name) {
    // Compares stage names, so the row "colours[0]" keeps the stage uniform "colours".
    for (const uniformRow_t& row : rows)
        if (GLSLUniforms_StageName(row.name) == name) return true;
    return false;
}

// Removes uniform u, moving the later ones down one place.
void RemoveUniformAt(CShaderStageGLSL& stage, unsigned u) {
    for (unsigned k = u; k + 1 < stage.m_numUniforms; ++k)
        stage.m_uniforms[k] = std::move(stage.m_uniforms[k + 1]);
    // The freed last slot is reset to a default uniform and the count drops by one.
    stage.m_uniforms[--stage.m_numUniforms] = stageUniform_t();
}

}  // namespace

bool GLSLUniforms_SyncStage(CShaderStageGLSL& stage, const std::vector<uniformRow_t>& rows) {
    bool changed = false;
    // Removing first leaves room for the new ones among the 16.
    for (unsigned u = stage.m_numUniforms; u-- > 0;) {
        if (RowsName(rows, stage.m_uniforms[u].name)) continue;
        RemoveUniformAt(stage, u);
        changed = true;
    }
    for (const uniformRow_t& row : rows) {
        const std::string name = GLSLUniforms_StageName(row.name);
        if (stage.FindUniform(name.c_str())) continue;
        // Once the stage is full, the remaining rows are left without a stage uniform and the loop
        // stops.
        if (stage.m_numUniforms >= STAGE_MAX_UNIFORMS) break;
        const newUniform_t made = GLSLUniforms_NewUniform(row.type, row.size);
        stage.AddUniform(name.c_str(), made.numValues, nullptr, made.constant);
        changed = true;
    }
    // The special slots point into the uniforms just moved.
    for (stageUniform_t*& slot : stage.m_specialUniforms) slot = nullptr;
    return changed;
}

std::vector<constantChoice_t> GLSLUniforms_FloatChoices(GLenum type) {
    switch (type) {
        // Each float list starts with id 0, "(Specify Values)", which is the choice that enables
        // the value fields.
        case GL_FLOAT: return {{"(Specify Values)", 0}, {"Time", 2}};
        case GL_FLOAT_VEC2_ARB:
            return {{"(Specify Values)", 0}, {"Screen Size", 1},     {"Texture 0 Size", 3},
                    {"Texture 1 Size", 4},   {"Texture 2 Size", 5},  {"Texture 3 Size", 6},
                    {"Texture 4 Size", 7},   {"Texture 5 Size", 8},  {"Texture 6 Size", 9},
                    {"Texture 7 Size", 10}};
        case GL_FLOAT_VEC3_ARB: return {{"(Specify Values)", 0}, {"Eye Position", 12}};
        case GL_FLOAT_VEC4_ARB: return {{"(Specify Values)", 0}};
        default: return {};
    }
}

std::vector<constantChoice_t> GLSLUniforms_MatrixChoices() { return {{"Object Matrix", 11}}; }

int GLSLUniforms_IdOfText(const std::vector<constantChoice_t>& choices, const std::string& text) {
    for (const constantChoice_t& choice : choices)
        if (text == choice.text) return choice.id;
    // No match gives 0, which is also the "values given" id.
    return 0;
}

const char* GLSLUniforms_TextOfId(const std::vector<constantChoice_t>& choices, int id) {
    for (const constantChoice_t& choice : choices)
        if (choice.id == id) return choice.text;
    return nullptr;
}
