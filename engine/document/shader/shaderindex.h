// CShaderIndex: the shader manager's lookup from a stored (folded) shader
// name to its shader, an open-addressing table of name hashes. It reads the
// names from the shaders themselves and owns nothing. No GL. No wx.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class CShader;

class CShaderIndex {
public:
    // The hash every lookup of a name uses; computed once per name by callers
    // that look up and then insert.
    static uint64_t Hash(std::string_view name);

    // The shader whose stored name equals name, or null.
    CShader* Find(std::string_view name) const { return Find(name, Hash(name)); }
    CShader* Find(std::string_view name, uint64_t hash) const;
    // Enters a shader under its stored name, whose hash is given; the name
    // must not be in the index yet, and must not change while it is.
    void Insert(CShader* shader, uint64_t hash);
    // Takes the shader of that name out; false when there is none.
    bool Erase(std::string_view name);
    // Forgets every shader and frees the table.
    void Clear();
    // Makes room for count shaders, so that entering them does not regrow.
    void Reserve(size_t count);
    size_t Size() const { return m_count; }

private:
    struct slot_t {
        uint64_t hash;
        CShader* shader;  // null: the slot is free; not owned
    };
    // The slot holding name, or the free slot where it would go.
    size_t Probe(std::string_view name, uint64_t hash) const;
    // Rebuilds the table with slotCount slots (a power of two).
    void Rehash(size_t slotCount);
    static bool Fits(size_t count, size_t slotCount) { return count * 4 <= slotCount * 3; }

    std::unique_ptr<slot_t[]> m_slots;  // m_mask + 1 slots, or none
    size_t m_mask = 0;                  // slot count - 1 while there are slots
    size_t m_count = 0;                 // shaders entered; below 3/4 of the slots
};
