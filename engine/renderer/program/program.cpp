// CProgram: building a program from its description, attaching, linking
// with the driver's log, and the special vertex attributes. Needs GL; no wx.
#include "renderer/program/program.h"

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/materials/glslloader.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/programshader.h"

// Loading the description fills the shaders, attributes and source files through AddShader,
// AddAttribute and AddSourceFile. A null path leaves the name empty.
CProgram::CProgram(const char* path) : m_name(path ? path : "") {
    m_handle = glCreateProgramObjectARB();
    CGLSLLoader::LoadFile(m_name.c_str(), this);
    // An attribute location binding takes effect only at the next link, so this loop must run
    // before Link. Otherwise the names would get indices the driver picks.
    for (int i = 0; i < m_numAttributes; ++i)
        glBindAttribLocationARB(m_handle, static_cast<GLuint>(m_attributes[i].index),
                                m_attributes[i].name.c_str());
    Link();
    // Only a linked program can be made current; the driver refuses the others.
    CRenderState* rs = CRenderState::GetInstance();
    if (rs->IsGLSLUsable() && m_linked) rs->UseProgram(m_handle);
    // Locations can be queried only after the link.
    ResolveAttributes();
}

CProgram::~CProgram() {
    if (!m_handle) return;
    CRenderState* rs = CRenderState::GetInstance();
    // A deleted program stays in use until another is bound; unbind it so
    // the cache never holds a deleted handle.
    if (rs->GetState().currentProgram == m_handle) rs->UseProgram(0);
    glDeleteObjectARB(m_handle);
}

int CProgram::GenericIndex(int kind) {
    // A kind outside 0 to eAttribute_Count-1 gives -1, which AddAttribute uses to refuse it.
    static const int INDICES[eAttribute_Count] = {6, 7, 1};
    return kind >= 0 && kind < eAttribute_Count ? INDICES[kind] : -1;
}

int CProgram::AddShader(CProgramShader* shader) {
    if (!shader) return -1;
    // A shader that is already attached returns its slot without a second attach, reference or
    // relink.
    for (int i = 0; i < m_numProgramShaders; ++i)
        if (m_shaders[i].shader == shader) return i;
    ENGINE_ASSERT(m_numProgramShaders<PROGRAM_MAX_SHADERS);
    if (m_numProgramShaders >= PROGRAM_MAX_SHADERS) return -1;
    glAttachObjectARB(m_handle, shader->GetHandle());
    shaderSlot_t& slot = m_shaders[m_numProgramShaders];
    slot.shader = shader;
    slot.name = shader->GetName();
    // One reference is taken per slot that is filled.
    shader->AddRef();
    // Each new attachment makes the next Link call actually link again.
    m_needsLink = true;
    return m_numProgramShaders++;
}

void CProgram::AddAttribute(const char* name, int kind) {
    ENGINE_ASSERT(m_numAttributes<PROGRAM_MAX_ATTRIBUTES);
    // The assertion reports only a full table; an attribute of an unknown kind is dropped without
    // a report.
    if (m_numAttributes >= PROGRAM_MAX_ATTRIBUTES || GenericIndex(kind) < 0) return;
    programAttribute_t& attribute = m_attributes[m_numAttributes++];
    attribute.name = name ? name : "";
    attribute.kind = kind;
    // The index depends on the kind, not on the order of declaration. A tangent declared first is
    // still bound at 7.
    attribute.index = GenericIndex(kind);
    attribute.location = -1;
}

void CProgram::Link() {
    if (!m_needsLink) return;
    // The flag is cleared before linking, so a failed link is not retried until another shader is
    // attached.
    m_needsLink = false;
    glLinkProgramARB(m_handle);
    GLint status = 0;
    glGetObjectParameterivARB(m_handle, GL_OBJECT_LINK_STATUS_ARB, &status);
    m_linked = status != 0;
    CConsole* console = CConsole::GetInstance();
    if (m_linked) {
        console->Print(" ^5- ^15GLSL: ^13%s\n", m_name.c_str());
        return;
    }
    console->Print("\n^1Error:  A problem occured while linking program: %s\n", m_name.c_str());
    Program_PrintInfoLog(m_handle);
}

void CProgram::ResolveAttributes() {
    // The driver answers only for a linked program (and raises an error otherwise).
    if (!m_linked) return;
    for (int i = 0; i < m_numAttributes; ++i) {
        programAttribute_t& attribute = m_attributes[i];
        const GLint location = glGetAttribLocationARB(m_handle, attribute.name.c_str());
        // -1 means the name is not active in the linked program. The record keeps -1 and is bound
        // to no kind.
        if (location == -1) continue;
        attribute.location = location;
        // When two declarations share a kind, the first active one is kept and each later one is
        // reported.
        if (m_boundAttributes[attribute.kind])
            CConsole::GetInstance()->Print("^1Error: GLSL vertex attribute type already bound.\n");
        else
            m_boundAttributes[attribute.kind] = &attribute;
    }
}

// The arrays are disabled by generic index, and only for kinds whose record is active.
void CProgram::DisableAttributes() {
    for (const programAttribute_t* attribute : m_boundAttributes)
        if (attribute && attribute->location != -1)
            glDisableVertexAttribArrayARB(static_cast<GLuint>(attribute->index));
}

bool CProgram::UsesFile(const std::string& foldedName) const {
    // The comparison is exact, so the caller must pass a folded name, as m_name is.
    if (foldedName == m_name) return true;
    for (const std::string& file : m_sourceFiles)
        if (file == foldedName) return true;
    return false;
}

CProgramShader* CProgram::GetShader(int slot) const {
    return slot >= 0 && slot < m_numProgramShaders ? m_shaders[slot].shader : nullptr;
}

const programAttribute_t* CProgram::GetBoundAttribute(int idx) const {
    ENGINE_ASSERT(idx<eAttribute_Count);
    // The assertion checks only the upper bound; a negative index returns null without a report.
    return idx >= 0 && idx < eAttribute_Count ? m_boundAttributes[idx] : nullptr;
}
