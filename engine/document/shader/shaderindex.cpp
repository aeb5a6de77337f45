// CShaderIndex: open addressing with linear probing; removal shifts the
// entries after the freed slot back, so no slot is ever marked deleted.
// No GL. No wx.
#include "document/shader/shaderindex.h"

#include <functional>

#include "document/shader/shader.h"

namespace {
constexpr size_t MIN_SLOTS = 16;
}  // namespace

uint64_t CShaderIndex::Hash(std::string_view name) { return std::hash<std::string_view>()(name); }

size_t CShaderIndex::Probe(std::string_view name, uint64_t hash) const {
    size_t i = static_cast<size_t>(hash) & m_mask;
    for (;; i = (i + 1) & m_mask) {
        const slot_t& slot = m_slots[i];
        if (!slot.shader || (slot.hash == hash && slot.shader->m_name == name)) return i;
    }
}

CShader* CShaderIndex::Find(std::string_view name, uint64_t hash) const {
    if (!m_slots) return nullptr;
    return m_slots[Probe(name, hash)].shader;
}

void CShaderIndex::Insert(CShader* shader, uint64_t hash) {
    if (!m_slots || !Fits(m_count + 1, m_mask + 1))
        Rehash(m_slots ? (m_mask + 1) * 2 : MIN_SLOTS);
    slot_t& slot = m_slots[Probe(shader->m_name, hash)];
    if (!slot.shader) ++m_count;
    slot = {hash, shader};
}

bool CShaderIndex::Erase(std::string_view name) {
    if (!m_slots) return false;
    size_t hole = Probe(name, Hash(name));
    if (!m_slots[hole].shader) return false;
    // Moves back every later entry of the run whose home slot is not
    // between the hole and its own place, so probes still reach it.
    for (size_t i = (hole + 1) & m_mask; m_slots[i].shader; i = (i + 1) & m_mask) {
        const size_t home = static_cast<size_t>(m_slots[i].hash) & m_mask;
        if (((i - home) & m_mask) >= ((i - hole) & m_mask)) {
            m_slots[hole] = m_slots[i];
            hole = i;
        }
    }
    m_slots[hole] = {0, nullptr};
    --m_count;
    return true;
}

void CShaderIndex::Clear() {
    m_slots.reset();
    m_mask = 0;
    m_count = 0;
}

void CShaderIndex::Reserve(size_t count) {
    size_t slotCount = m_slots ? m_mask + 1 : MIN_SLOTS;
    while (!Fits(count, slotCount)) slotCount *= 2;
    if (!m_slots || slotCount > m_mask + 1) Rehash(slotCount);
}

void CShaderIndex::Rehash(size_t slotCount) {
    std::unique_ptr<slot_t[]> old = std::move(m_slots);
    const size_t oldCount = old ? m_mask + 1 : 0;
    m_slots.reset(new slot_t[slotCount]());
    m_mask = slotCount - 1;
    for (size_t i = 0; i < oldCount; ++i) {
        if (!old[i].shader) continue;
        size_t j = static_cast<size_t>(old[i].hash) & m_mask;
        while (m_slots[j].shader) j = (j + 1) & m_mask;
        m_slots[j] = old[i];
    }
}
