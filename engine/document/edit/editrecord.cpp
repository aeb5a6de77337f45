// The records of undo steps: stage data, stage lists, the shader list and
// names. No GL calls. No wx.
#include "document/edit/editrecord.h"

#include "document/core/engine.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"

namespace {
// Counts a string's capacity plus its terminator when the capacity is above 15, and 0 otherwise;
// for example, capacity 30 gives 31.
size_t HeapBytes(const std::string& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; }
}  // namespace

// ---- stage data --------------------------------------------------------------------

CStageDataRecord::CStageDataRecord(CShader* shader, bool glsl, unsigned index)
    : CEditRecord(shader), m_glsl(glsl), m_index(index), m_copy(nullptr), m_flags(FlagsOf(*shader)) {
    const CShaderStage* stage = shader->GetStage(glsl, index);
    ENGINE_ASSERT_MSG(stage, "An edit touched a stage the shader does not hold.");
    // The copy and the flags taken in the initializer are the state at construction. Without the
    // stage the copy stays null and Swap does nothing.
    if (stage) m_copy = stage->CopyData();
}

CStageDataRecord::~CStageDataRecord() { delete m_copy; }

CStageDataRecord::flags_t CStageDataRecord::FlagsOf(const CShader& shader) {
    return {shader.m_hasBlend, shader.m_usesFramebuffer, shader.m_nonSolid,
            shader.m_noDraw,   shader.m_occlude,         shader.m_translucent};
}

void CStageDataRecord::SetFlags(CShader& shader, const flags_t& flags) {
    shader.m_hasBlend = flags.hasBlend;
    shader.m_usesFramebuffer = flags.usesFramebuffer;
    shader.m_nonSolid = flags.nonSolid;
    shader.m_noDraw = flags.noDraw;
    shader.m_occlude = flags.occlude;
    shader.m_translucent = flags.translucent;
}

void CStageDataRecord::Swap() {
    CShaderStage* stage = m_shader->GetStage(m_glsl, m_index);
    if (!stage || !m_copy) return;
    // Every stage loads again before the next draw, as after a page edit.
    m_shader->UnloadResources();
    stage->SwapData(*m_copy);
    // The live flags are read before the stored ones are written back, so the next Swap restores
    // them. Successive calls alternate between the two states.
    const flags_t live = FlagsOf(*m_shader);
    SetFlags(*m_shader, m_flags);
    m_flags = live;
}

size_t CStageDataRecord::Bytes() const { return sizeof(*this) + (m_copy ? m_copy->DataBytes() : 0); }

bool CStageDataRecord::IsAbout(const CShader* shader, bool glsl, unsigned index) const {
    return m_shader == shader && m_glsl == glsl && m_index == index;
}

// ---- stage lists -------------------------------------------------------------------

std::unique_ptr<CStageListRecord> CStageListRecord::Added(CShader* shader, bool glsl, unsigned index) {
    // An added stage is still in the list, so m_held starts null and the first Swap detaches it.
    return std::unique_ptr<CStageListRecord>(new CStageListRecord(shader, glsl, index));
}

std::unique_ptr<CStageListRecord> CStageListRecord::Remove(CShader* shader, bool glsl, unsigned index) {
    if (!shader->GetStage(glsl, index)) return nullptr;
    std::unique_ptr<CStageListRecord> record(new CStageListRecord(shader, glsl, index));
    // The first Swap is the removal itself; the record then owns the detached stage.
    record->Swap();
    return record;
}

CStageListRecord::~CStageListRecord() { delete m_held; }

void CStageListRecord::Swap() {
    if (m_held) {
        // When InsertStage fails, the record keeps the stage and its destructor frees it.
        if (m_shader->InsertStage(m_held, m_index)) m_held = nullptr;
    } else {
        m_held = m_shader->DetachStage(m_glsl, m_index);
    }
    m_shader->UnloadResources();
}

size_t CStageListRecord::Bytes() const { return sizeof(*this) + (m_held ? m_held->DataBytes() : 0); }

// ---- the shader list ---------------------------------------------------------------

std::unique_ptr<CShaderListRecord> CShaderListRecord::Added(CShader* shader) {
    const int index = CShaderManager::GetInstance()->IndexOfShader(shader);
    return std::unique_ptr<CShaderListRecord>(
        new CShaderListRecord(shader, index < 0 ? 0u : static_cast<unsigned>(index)));
}

std::unique_ptr<CShaderListRecord> CShaderListRecord::Remove(CShader* shader) {
    const int index = CShaderManager::GetInstance()->IndexOfShader(shader);
    if (index < 0) return nullptr;
    std::unique_ptr<CShaderListRecord> record(new CShaderListRecord(shader, static_cast<unsigned>(index)));
    record->Swap();
    return record;
}

CShaderListRecord::~CShaderListRecord() {
    // Only a shader still held, that is out of the manager, is deleted here.
    if (m_held) CShaderManager::DeleteDetachedShader(m_held);
}

void CShaderListRecord::Swap() {
    CShaderManager* manager = CShaderManager::GetInstance();
    if (m_held) {
        // A failed attach leaves the shader held, so IsRegistered stays false.
        if (manager->AttachShader(m_held, m_index)) m_held = nullptr;
        return;
    }
    const int index = manager->DetachShader(m_shader);
    // A shader the manager does not hold leaves the record unchanged.
    if (index < 0) return;
    m_index = static_cast<unsigned>(index);
    m_held = m_shader;
}

size_t CShaderListRecord::Bytes() const {
    size_t bytes = sizeof(*this);
    if (!m_held) return bytes;
    // Counts the shader object, its name's heap memory and the data of every fixed and GLSL stage.
    bytes += sizeof(CShader) + HeapBytes(m_held->m_name);
    for (unsigned i = 0; i < m_held->m_numFixedStages; ++i) bytes += m_held->m_fixedStages[i]->DataBytes();
    for (unsigned i = 0; i < m_held->m_numGLSLStages; ++i) bytes += m_held->m_glslStages[i]->DataBytes();
    return bytes;
}

// ---- names ---------------------------------------------------------------------------

void CRenameRecord::Swap() {
    // The current name is copied before the rename so it can become the name to swap back to.
    // m_otherName changes only when RenameShader reports success, so a refused rename leaves the
    // record as it was.
    const std::string current = m_shader->GetName();
    if (CShaderManager::GetInstance()->RenameShader(current.c_str(), m_otherName.c_str()))
        m_otherName = current;
}

size_t CRenameRecord::Bytes() const { return sizeof(*this) + HeapBytes(m_otherName); }
