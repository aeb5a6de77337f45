// CShader: naming, stage lists and stage resources. No GL calls. No wx.
#include "document/shader/shader.h"

#include <algorithm>
#include <cstring>

#include "document/core/blockpool.h"
#include "document/core/engine.h"

namespace {

// These two queries are shared by every shader in the file. Both stay null until SetGLSLQueries
// installs them, and IsGLSLSupported and IsGLSLUsable read a null query as false.
CShader::glslQuery_t g_glslSupported = nullptr;
CShader::glslQuery_t g_glslSwitchedOn = nullptr;

// When the list is full this returns null and allocates nothing. Otherwise the new stage is reset
// before it is stored and counted, so the list never holds a stage that has not been reset.
template <class T>
T* AppendStage(T** stages, unsigned& count, unsigned capacity) {
    if (count >= capacity) return nullptr;
    T* stage = new T;
    stage->Reset();
    stages[count++] = stage;
    return stage;
}

// idx must be below count.
template <class T>
void RemoveStageAt(T** stages, unsigned& count, unsigned idx) {
    stages[idx]->UnloadResources();
    delete stages[idx];
    // Later entries move down one place and the freed last slot is nulled, keeping the list packed
    // from 0. For example, with count 3 and idx 0, old entries 1 and 2 move to slots 0 and 1, slot
    // 2 becomes null and count becomes 2.
    for (unsigned i = idx; i + 1 < count; ++i) stages[i] = stages[i + 1];
    stages[count - 1] = nullptr;
    --count;
}

// The index of the first entry equal to stage, or count when there is none.
template <class T>
unsigned FindStage(T* const* stages, unsigned count, const T* stage) {
    unsigned idx = 0;
    while (idx < count && stages[idx] != stage) ++idx;
    return idx;
}

// This walks the whole capacity, not just the count, so it relies on every slot at or past the
// count being null (deleting null does nothing). Stage resources are not unloaded here.
template <class T>
void DeleteStages(T** stages, unsigned capacity) {
    for (unsigned i = 0; i < capacity; ++i) {
        delete stages[i];
        stages[i] = nullptr;
    }
}

}  // namespace

CShader::~CShader() { DeleteAllStages(); }

void* CShader::operator new(size_t size) { return BlockPool_New(BlockPool_For<CShader>(), size); }

// The sized form hands the block's size back to the same CShader pool that operator new took it
// from.
void CShader::operator delete(void* block, size_t size) {
    BlockPool_Delete(BlockPool_For<CShader>(), block, size);
}

void CShader::SetName(const char* name) {
    if (!name) name = "";
    ENGINE_ASSERT_MSG(strlen(name)<(SHADER_MAX_NAME_LENGTH-1), "Shader name exceeds maximum length");
    const size_t length = std::min<size_t>(std::strlen(name), SHADER_MAX_NAME_LENGTH - 1);
    m_name.assign(name, length);
}

// m_activeStages borrows pointers from one of the two lists, so it must be nulled whenever those
// stages are deleted.
void CShader::ClearDrawFields() {
    for (CShaderStage*& stage : m_activeStages) stage = nullptr;
    m_numActiveStages = 0;
    m_currentPass = 0;
}

void CShader::Reset() {
    // Deleting the stages already clears the draw fields. Both dirty flags are set below, so the
    // next LoadResources loads both lists.
    DeleteAllStages();
    ClearDrawFields();
    m_usesFramebuffer = false;
    m_nonSolid = false;
    m_noDraw = false;
    m_translucent = false;
    m_hasBlend = false;
    m_occlude = true;
    m_fixedDirty = true;
    m_glslDirty = true;
}

CShaderStageFixed* CShader::AddFixedStage() {
    return AppendStage(m_fixedStages, m_numFixedStages, SHADER_MAX_FIXED_STAGES);
}

CShaderStageGLSL* CShader::AddGLSLStage() {
    return AppendStage(m_glslStages, m_numGLSLStages, SHADER_MAX_GLSL_STAGES);
}

void CShader::RemoveFixedStage(unsigned idx) {
    ENGINE_ASSERT(idx<m_numFixedStages);
    // The if keeps an out-of-range index away from the array even when the assert does not stop
    // execution.
    if (idx < m_numFixedStages) RemoveStageAt(m_fixedStages, m_numFixedStages, idx);
}

void CShader::RemoveFixedStage(CShaderStageFixed* stage) {
    ENGINE_ASSERT(stage);
    if (!stage) return;
    const unsigned idx = FindStage(m_fixedStages, m_numFixedStages, stage);
    // FindStage returns the count when the pointer is absent.
    if (idx == m_numFixedStages) {
        ENGINE_FAIL_MSG("Pointer not found in Fixed stage array");
        return;
    }
    // Going through the index form means unload, delete and shift happen in one place.
    RemoveFixedStage(idx);
}

void CShader::RemoveGLSLStage(unsigned idx) {
    ENGINE_ASSERT(idx<m_numGLSLStages);
    if (idx < m_numGLSLStages) RemoveStageAt(m_glslStages, m_numGLSLStages, idx);
}

void CShader::RemoveGLSLStage(CShaderStageGLSL* stage) {
    ENGINE_ASSERT(stage);
    if (!stage) return;
    const unsigned idx = FindStage(m_glslStages, m_numGLSLStages, stage);
    if (idx == m_numGLSLStages) {
        ENGINE_FAIL_MSG("Pointer not found in GLSL stage array");
        return;
    }
    RemoveGLSLStage(idx);
}

namespace {
template <class T>
T* DetachStageAt(T** stages, unsigned& count, unsigned idx) {
    // An out-of-range index returns null and leaves the list unchanged. The stage is unloaded but
    // not deleted, and the caller owns it from here.
    if (idx >= count) return nullptr;
    T* stage = stages[idx];
    stage->UnloadResources();
    for (unsigned i = idx; i + 1 < count; ++i) stages[i] = stages[i + 1];
    stages[--count] = nullptr;
    return stage;
}

template <class T>
bool InsertStageAt(T** stages, unsigned& count, unsigned capacity, T* stage, unsigned idx) {
    // idx may equal count, which appends. For example, with count 2 and idx 0, entries 1 and 0
    // move to slots 2 and 1, the stage goes into slot 0 and count becomes 3.
    if (idx > count || count >= capacity) return false;
    for (unsigned i = count; i > idx; --i) stages[i] = stages[i - 1];
    stages[idx] = stage;
    ++count;
    return true;
}
}  // namespace

CShaderStage* CShader::DetachStage(bool glsl, unsigned idx) {
    if (glsl) return DetachStageAt(m_glslStages, m_numGLSLStages, idx);
    return DetachStageAt(m_fixedStages, m_numFixedStages, idx);
}

bool CShader::InsertStage(CShaderStage* stage, unsigned idx) {
    if (!stage) return false;
    // m_isGLSL chooses both the list and the static_cast, so the stage must be of the class its
    // flag names.
    if (stage->m_isGLSL)
        return InsertStageAt(m_glslStages, m_numGLSLStages, SHADER_MAX_GLSL_STAGES,
                             static_cast<CShaderStageGLSL*>(stage), idx);
    return InsertStageAt(m_fixedStages, m_numFixedStages, SHADER_MAX_FIXED_STAGES,
                         static_cast<CShaderStageFixed*>(stage), idx);
}

CShaderStage* CShader::GetStage(bool glsl, unsigned idx) const {
    if (glsl) return idx < m_numGLSLStages ? m_glslStages[idx] : nullptr;
    return idx < m_numFixedStages ? m_fixedStages[idx] : nullptr;
}

int CShader::IndexOfStage(const CShaderStage* stage) const {
    if (!stage) return -1;
    const unsigned idx = stage->m_isGLSL
                             ? FindStage(m_glslStages, m_numGLSLStages,
                                         static_cast<const CShaderStageGLSL*>(stage))
                             : FindStage(m_fixedStages, m_numFixedStages,
                                         static_cast<const CShaderStageFixed*>(stage));
    // The count of the stage's own list is the not-found value, which becomes -1.
    return idx < (stage->m_isGLSL ? m_numGLSLStages : m_numFixedStages) ? static_cast<int>(idx) : -1;
}

void CShader::DeleteAllStages() {
    DeleteStages(m_fixedStages, SHADER_MAX_FIXED_STAGES);
    DeleteStages(m_glslStages, SHADER_MAX_GLSL_STAGES);
    // Empty lists, so that nothing walks the deleted stages.
    m_numFixedStages = 0;
    m_numGLSLStages = 0;
    // This drops the borrowed active pointers into the stages just deleted.
    ClearDrawFields();
}

void CShader::SetColor(const float* rgba) {
    for (unsigned i = 0; i < m_numFixedStages; ++i) m_fixedStages[i]->SetColor(rgba);
    for (unsigned i = 0; i < m_numGLSLStages; ++i) m_glslStages[i]->SetColor(rgba);
}

// This only ever sets m_hasBlend and m_usesFramebuffer; clearing them is left to LoadResources.
// Each stage receives the shader name and its index in the list.
template <class T>
void CShader::LoadStageList(T* const* stages, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        stages[i]->LoadResources(m_name.c_str(), i);
        if (stages[i]->Blends()) m_hasBlend = true;
        if (stages[i]->UsesFramebuffer()) m_usesFramebuffer = true;
    }
}

void CShader::LoadResources() {
    if (m_fixedDirty) {
        // The flags are cleared only on a full reload, when both lists are dirty. If the GLSL list
        // is already loaded, its contributions to the flags are kept while the fixed list reloads.
        if (m_glslDirty) {
            m_usesFramebuffer = false;
            m_hasBlend = false;
        }
        LoadStageList(m_fixedStages, m_numFixedStages);
        m_fixedDirty = false;
    }
    // While GLSL is not usable the GLSL list stays dirty, so a later call loads it once GLSL is
    // switched on.
    if (m_glslDirty && IsGLSLUsable()) {
        LoadStageList(m_glslStages, m_numGLSLStages);
        m_glslDirty = false;
    }
}

void CShader::UnloadResources() {
    for (unsigned i = 0; i < m_numFixedStages; ++i) m_fixedStages[i]->UnloadResources();
    // Both lists are marked dirty even when the GLSL stages were skipped.
    if (IsGLSLSupported())
        for (unsigned i = 0; i < m_numGLSLStages; ++i) m_glslStages[i]->UnloadResources();
    m_fixedDirty = true;
    m_glslDirty = true;
}

void CShader::SetGLSLQueries(glslQuery_t supported, glslQuery_t switchedOn) {
    g_glslSupported = supported;
    g_glslSwitchedOn = switchedOn;
}

bool CShader::IsGLSLSupported() { return g_glslSupported && g_glslSupported(); }

bool CShader::IsGLSLUsable() { return IsGLSLSupported() && g_glslSwitchedOn && g_glslSwitchedOn(); }
