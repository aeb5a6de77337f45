// CKeyIndex: finds the value of a key of a small fixed key table (the keys
// a material table accepts) in one or two probes instead of comparing the
// key with every row. Keys are views of text that outlives the index.
// No Lua. No GL. No wx.
#pragma once
#include <cstddef>
#include <string_view>

template <class Value>
class CKeyIndex {
public:
    // At most MAX_KEYS distinct, non-empty keys; a key added twice keeps its
    // first value.
    static constexpr size_t MAX_KEYS = 32;

    // False when the key is empty or the index is full.
    bool Add(std::string_view key, Value value) {
        if (key.empty() || m_count == MAX_KEYS) return false;
        size_t slot = Hash(key);
        while (!m_slots[slot].key.empty()) {
            if (m_slots[slot].key == key) return true;
            slot = (slot + 1) % SLOTS;
        }
        m_slots[slot] = {key, value};
        ++m_count;
        return true;
    }
    // The value of key; Value() when it is not in the index.
    Value Find(std::string_view key) const {
        if (key.empty()) return Value();
        for (size_t slot = Hash(key);; slot = (slot + 1) % SLOTS) {
            const slot_t& entry = m_slots[slot];
            if (entry.key.empty()) return Value();
            if (entry.key.size() == key.size() && entry.key == key) return entry.value;
        }
    }

private:
    // Twice MAX_KEYS: probes stay short and an empty slot always ends them.
    static constexpr size_t SLOTS = 2 * MAX_KEYS;
    static size_t Hash(std::string_view key) {
        const size_t first = static_cast<unsigned char>(key.front());
        const size_t last = static_cast<unsigned char>(key.back());
        const size_t middle = static_cast<unsigned char>(key[key.size() / 2]);
        return (key.size() * 31 + first * 7 + middle * 5 + last) % SLOTS;
    }

    struct slot_t {
        std::string_view key;  // empty: a free slot
        Value value{};
    };
    slot_t m_slots[SLOTS];
    size_t m_count = 0;  // keys added; at most MAX_KEYS
};
