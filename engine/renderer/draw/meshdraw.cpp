// The renderer's shader drawing: a model mesh in 3D (DrawModel) and a
// rectangle in screen pixels (DrawPanel, one quad or a nine-part border).
// Each pass is applied by its stage; state goes through the render-state
// cache. Needs GL (GLEW). No wx.
#include "document/core/engine.h"
#include "document/shader/shader.h"
#include "renderer/draw/meshinstance.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"
#include "renderer/gl/vertexbuffer.h"
#include "renderer/program/program.h"

namespace {
// M = T(position) x Rx x Ry x Rz x S(scale), angles in degrees.
void BuildTransform(meshInstance_t& mesh) {
    mesh.transform = matrix_t::Identity();
    Translate(mesh.transform, mesh.position);
    RotateEuler(mesh.transform, mesh.angles);
    Scale(mesh.transform, mesh.scale);
}

// The GLSL program of a pass, or null for a fixed stage or a GLSL stage
// whose program is not loaded.
CShaderStageGLSL* ProgramStage(CShaderStage* stage) {
    if (!stage->m_isGLSL) return nullptr;
    CShaderStageGLSL* glsl = static_cast<CShaderStageGLSL*>(stage);
    return glsl->m_program ? glsl : nullptr;
}

// Enables the generic arrays of the program's bound attribute records (those
// active in the linked program) and points them into the buffer. The vertex
// record holds binormals and tangents only: a weight attribute's array is left
// disabled (enabling it would make the driver read from no array at all), so
// the program sees its current constant value.
void BindProgramAttributes(const CProgram& program, CVertexBuffer& buffer) {
    for (int kind = 0; kind < eAttribute_Count; ++kind) {
        const programAttribute_t* attribute = program.GetBoundAttribute(kind);
        if (!attribute || attribute->location == -1 || kind == ATTRIBUTE_WEIGHT) continue;
        const GLuint index = static_cast<GLuint>(attribute->index);
        glEnableVertexAttribArrayARB(index);
        buffer.BindAttribute(index, kind);
    }
}

// The object-matrix and eye-position uniforms of a pass with a program; the
// eye position only once the host has given one.
void SetProgramUniforms(const CShaderStageGLSL& stage, const matrix_t& transform, const float* eye) {
    const stageUniform_t* object = stage.m_specialUniforms[eSpecialUniform_ObjectMatrix];
    if (object && object->location != -1) glUniformMatrix4fvARB(object->location, 1, GL_FALSE, transform.m);
    const stageUniform_t* eyeUniform = stage.m_specialUniforms[eSpecialUniform_EyePosition];
    if (eyeUniform && eyeUniform->location != -1 && eye) glUniform3fvARB(eyeUniform->location, 1, eye);
}

// The stage of the current pass; a missing one is reported as "pass".
CShaderStage* CurrentStage(CShader& shader) {
    CShaderStage* pass = shader.m_activeStages[shader.m_currentPass];
    ENGINE_ASSERT(pass);
    return pass;
}

// One column of a nine-part band: the vertex on the band's upper row, then
// the one on its lower row.
void EmitColumn(float x, float s, float yUpper, float tUpper, float yLower, float tLower) {
    glTexCoord2f(s, tUpper);
    glVertex2f(x, yUpper);
    glTexCoord2f(s, tLower);
    glVertex2f(x, yLower);
}
}  // namespace

void CRenderer::DrawModel(meshInstance_t& mesh) {
    if (!m_initialized) {
        ENGINE_ASSERT_MSG(m_initialized, "Renderer not initialized!");
        return;
    }
    BuildTransform(mesh);
    glPushMatrix();
    glMultMatrixf(mesh.transform.m);
    DrawMesh(mesh);
    glPopMatrix();
}

void CRenderer::DrawMesh(meshInstance_t& mesh) {
    CShader* shader = mesh.shader;
    CVertexBuffer* buffer = mesh.vertexBuffer;
    if (!shader || !buffer) return;  // nothing to draw with
    CRenderState* rs = CRenderState::GetInstance();
    const bool lighting = rs->GetState().lighting;
    buffer->Bind();
    if (mesh.useColor) shader->SetColor(mesh.color);
    shader->BeginDraw();
    while (shader->NextPass()) {
        CShaderStage* stage = CurrentStage(*shader);
        if (stage) {
            stage->Apply();
            CShaderStageGLSL* program = ProgramStage(stage);
            if (program) {
                BindProgramAttributes(*program->m_program, *buffer);
                SetProgramUniforms(*program, mesh.transform, m_eyePosition);
            }
            buffer->Draw(mesh.numIndices);
            if (program) program->m_program->DisableAttributes();
        }
        ++shader->m_currentPass;
    }
    rs->SetLighting(lighting);
}

void CRenderer::DrawPanel(CShader* shader, const float position[2], const float size[2]) {
    if (!shader) return;
    shader->BeginDraw();
    while (shader->NextPass()) {
        CShaderStage* stage = CurrentStage(*shader);
        if (stage) {
            stage->Apply();
            DrawPanelGeometry(*stage, position, size);
        }
        ++shader->m_currentPass;
    }
}

void CRenderer::DrawPanelGeometry(const CShaderStage& stage, const float p[2], const float s[2]) {
    const float* image = stage.m_guiImageSize;
    const float* imageBorder = stage.m_guiImageBorderSize;
    const float bw = stage.m_guiBorderSize[0], bh = stage.m_guiBorderSize[1];
    // The image sizes divide below: any zero among them (or no border on
    // screen at all) draws the plain quad.
    if (imageBorder[0] == 0.0f || imageBorder[1] == 0.0f || image[0] == 0.0f || image[1] == 0.0f ||
        (bw == 0.0f && bh == 0.0f)) {
        DrawScreenQuad(p[0], p[1], s[0], s[1]);
        return;
    }
    const float su = imageBorder[0] / image[0];
    const float sv = 1.0f - imageBorder[1] / image[1];
    const float X[4] = {p[0], p[0] + bw, p[0] + s[0] - bw, p[0] + s[0]};
    const float S[4] = {0.0f, su, 1.0f - su, 1.0f};
    const float Y[4] = {p[1], p[1] + bh, p[1] + s[1] - bh, p[1] + s[1]};
    const float T[4] = {1.0f, sv, 1.0f - sv, 0.0f};
    for (int band = 0; band < 3; ++band) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int column = 0; column < 4; ++column)
            EmitColumn(X[column], S[column], Y[band], T[band], Y[band + 1], T[band + 1]);
        glEnd();
    }
}
