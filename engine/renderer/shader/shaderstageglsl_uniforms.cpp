// CShaderStageGLSL: matching the stage's uniforms to the active uniforms of
// its linked program, the values of constant uniforms, and uploading them.
// GL calls only with a program, which exists only with GLSL. No wx.
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/core/ticks.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "renderer/draw/screensettings.h"
#include "renderer/program/glsltypes.h"
#include "renderer/program/program.h"

namespace {

// Characters of an active uniform's name read from the driver.
constexpr int UNIFORM_NAME_BUFFER = 64;

// The slot of a constant that the renderer feeds, or -1.
int SpecialSlotOf(int constant) {
    // Only these four constants get a slot in m_specialUniforms; screen size, the texture sizes
    // and any other constant return -1, so TakeSpecialSlot leaves them alone.
    switch (constant) {
        case eConstantUniform_FrameTime: return eSpecialUniform_FrameTime;
        case eConstantUniform_ObjectMatrix: return eSpecialUniform_ObjectMatrix;
        case eConstantUniform_EyePosition: return eSpecialUniform_EyePosition;
        case eConstantUniform_LightPosition: return eSpecialUniform_LightPosition;
        default: return -1;
    }
}

// Resizes the values to count, keeping them when the count already matches,
// and stores the given numbers (as integers when the uniform holds integers).
void SetValues(stageUniform_t& uniform, std::initializer_list<float> numbers,
               int (*truncate)(float)) {
    // A vector that already has the right length is reused as it is. For example, screen size
    // always leaves exactly two values.
    if (uniform.values.size() != numbers.size()) uniform.values.resize(numbers.size());
    size_t i = 0;
    for (float number : numbers) {
        // The uniform's intType decides which member is written. An integer uniform gets
        // truncate(number), so a frame time of 2.7 seconds is stored as 2.
        if (uniform.intType)
            uniform.values[i].i = truncate(number);
        else
            uniform.values[i].f = number;
        ++i;
    }
}

}  // namespace

// Converts engine ticks in milliseconds to seconds: 2500 ticks gives 2.5f.
float CShaderStageGLSL::FrameTimeSeconds() { return static_cast<float>(Engine_GetTicks()) * 0.001f; }

// Refreshes the stored values of screen size, frame time, texture sizes and eye position. Uniforms
// with any other constant, including the object matrix and light position, keep the values they
// already hold.
void CShaderStageGLSL::UpdateConstantUniforms() {
    for (unsigned u = 0; u < m_numUniforms; ++u) {
        stageUniform_t& uniform = m_uniforms[u];
        const int constant = uniform.constant;
        if (constant == eConstantUniform_ScreenSize) {
            SetValues(uniform, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                      &TruncateToInt);
        } else if (constant == eConstantUniform_FrameTime) {
            SetValues(uniform, {FrameTimeSeconds()}, &TruncateToInt);
        } else if (constant >= eConstantUniform_TexSize0 && constant <= eConstantUniform_TexSize7) {
            const int record = constant - eConstantUniform_TexSize0;
            const CTexture* tex = m_textures[record].defined ? m_textures[record].tex : nullptr;
            // With no defined texture, the uniform keeps its old values. ResolveUniform may then
            // reject it for having too few values.
            if (!tex) {
                CConsole::GetInstance()->Print(
                    "^1Error: Constant uniform $texsize%i cannot be set, no texture bound to %i.\n",
                    record, record);
                continue;
            }
            SetValues(uniform, {static_cast<float>(tex->m_width), static_cast<float>(tex->m_height)},
                      &TruncateToInt);
        } else if (constant == eConstantUniform_EyePosition) {
            // The eye position is stored as three zeros here. An integer uniform gets three
            // integer zeros.
            SetValues(uniform, {0.0f, 0.0f, 0.0f}, &TruncateToInt);
        }
    }
}

// All locations are cleared first, so every uniform is matched afresh. Constant values are
// refreshed before matching because ResolveUniform compares the number of stored values against
// what the active uniform needs.
void CShaderStageGLSL::ResolveUniforms() {
    ClearUniformLocations();
    if (!m_program) return;
    UpdateConstantUniforms();
    const GLhandleARB handle = m_program->GetHandle();
    GLint count = 0;
    // Asks the linked program how many uniforms are active, then reads each one by index.
    glGetObjectParameterivARB(handle, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[UNIFORM_NAME_BUFFER] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniformARB(handle, static_cast<GLuint>(i), UNIFORM_NAME_BUFFER, &length, &size,
                              &type, name);
        // The terminator is forced so that strchr and strlen below always stay inside the buffer.
        name[UNIFORM_NAME_BUFFER - 1] = '\0';
        ResolveActiveUniform(name, size, type);
    }
}

void CShaderStageGLSL::ResolveActiveUniform(const char* name, int size, GLenum type) {
    // "colours[0]": array index 0, compared as "colours".
    const char* bracket = std::strchr(name, '[');
    // For "colours[2]", compared is 7 and arrayIndex is 2. A plain "tint" compares all four
    // characters and gets index -1.
    const size_t compared = bracket ? static_cast<size_t>(bracket - name) : std::strlen(name);
    const long arrayIndex = bracket ? std::strtol(bracket + 1, nullptr, 10) : -1;
    for (unsigned u = 0; u < m_numUniforms; ++u) {
        stageUniform_t& uniform = m_uniforms[u];
        // Uniforms that already have a location are skipped. The stage name must match the
        // compared length exactly, so "col" never matches "colours".
        if (uniform.location != -1 || uniform.name.size() != compared ||
            uniform.name.compare(0, compared, name, compared) != 0)
            continue;
        // Large indices are clamped to 65535 so the value fits the int that is passed on.
        const int index = arrayIndex < 0 ? -1 : static_cast<int>(arrayIndex > 65535 ? 65535 : arrayIndex);
        if (ResolveUniform(uniform, name, size, index, type)) TakeSpecialSlot(uniform, name);
    }
}

bool CShaderStageGLSL::ResolveUniform(stageUniform_t& uniform, const char* reportedName, int size,
                                      int arrayIndex, GLenum type) {
    const GLhandleARB handle = m_program->GetHandle();
    // The object matrix skips the type and value-count checks and needs only a location.
    if (uniform.constant == eConstantUniform_ObjectMatrix) {
        uniform.location = glGetUniformLocationARB(handle, uniform.name.c_str());
        return uniform.location != -1;
    }
    const glslType_t* row = FindGLSLType(type);
    // Only "$objectMatrix" feeds matrices: a mat2 has the four components
    // of a vec4 but no vector upload call, so it is left unresolved too.
    if (!row || row->isMatrix || size < 1) return false;
    // Example: "colours[0]" of type vec3 with size 4 gives 4 elements and needs 12 values. With
    // only 9 stored values, the error is printed and nothing resolves.
    const long long elements = static_cast<long long>(arrayIndex < 0 ? 1 : arrayIndex + 1) * size;
    const long long needed = row->components * elements;
    if (needed > uniform.NumValues()) {
        CConsole::GetInstance()->Print(
            "^1Error: Cannot set uniform %s, not enough values defined (need %i).\n", reportedName,
            static_cast<int>(needed));
        return false;
    }
    // An integer GLSL type with float values converts the stored values once and marks the uniform
    // as integer. Later SetValues calls then truncate.
    if (!row->isFloat && !uniform.intType) {
        for (uniformValue_t& value : uniform.values) value.i = TruncateToInt(value.f);
        uniform.intType = true;
    }
    uniform.location = glGetUniformLocationARB(handle, uniform.name.c_str());
    uniform.numComponents = static_cast<unsigned>(row->components);
    // Never more elements than the active uniform has: the driver refuses a
    // count above 1 for a uniform that is not an array, uploading nothing.
    const unsigned given = uniform.NumValues() / uniform.numComponents;
    // Example: a vec3 with 12 values and 4 elements gives 4. With 6 values it uploads 2 elements.
    uniform.numElements = given < elements ? given : static_cast<unsigned>(elements);
    return uniform.location != -1;
}

void CShaderStageGLSL::TakeSpecialSlot(stageUniform_t& uniform, const char* reportedName) {
    const int slot = SpecialSlotOf(uniform.constant);
    if (slot < 0) return;
    // The first uniform to resolve keeps the slot. A later one is reported, but it keeps its
    // location, so UploadUniforms still sends its stored values.
    if (m_specialUniforms[slot]) {
        CConsole::GetInstance()->PrintError(
            "Unable to set uniform %s because a uniform of that type already exists.\n",
            reportedName);
        return;
    }
    m_specialUniforms[slot] = &uniform;
}

void CShaderStageGLSL::UploadUniforms() const {
    // The time is read once, so every frame-time uniform in this upload gets the same value.
    const float frameTime = FrameTimeSeconds();
    for (unsigned u = 0; u < m_numUniforms; ++u) {
        const stageUniform_t& uniform = m_uniforms[u];
        if (uniform.location == -1) continue;
        const unsigned components = uniform.numComponents;
        if (components < 1 || components > 4) {
            ENGINE_ASSERT(0);
            continue;
        }
        // Values may have been edited since resolution: never read past them.
        unsigned elements = uniform.numElements;
        // Example: 4 vec3 elements but only 7 values left gives 7 / 3 = 2 elements.
        if (elements * components > uniform.NumValues()) elements = uniform.NumValues() / components;
        if (elements == 0) continue;
        const GLint location = uniform.location;
        const GLsizei count = static_cast<GLsizei>(elements);
        // A float scalar frame-time uniform gets the live time. An integer or vector frame-time
        // uniform sends the values stored by the last UpdateConstantUniforms.
        if (uniform.constant == eConstantUniform_FrameTime && !uniform.intType && components == 1) {
            glUniform1fvARB(location, 1, &frameTime);
            continue;
        }
        if (uniform.intType) {
            const GLint* v = &uniform.values[0].i;
            // components is already known to be 1 to 4, so the default case is the four-component
            // call.
            switch (components) {
                case 1: glUniform1ivARB(location, count, v); break;
                case 2: glUniform2ivARB(location, count, v); break;
                case 3: glUniform3ivARB(location, count, v); break;
                default: glUniform4ivARB(location, count, v); break;
            }
        } else {
            const GLfloat* v = &uniform.values[0].f;
            switch (components) {
                case 1: glUniform1fvARB(location, count, v); break;
                case 2: glUniform2fvARB(location, count, v); break;
                case 3: glUniform3fvARB(location, count, v); break;
                default: glUniform4fvARB(location, count, v); break;
            }
        }
    }
}
