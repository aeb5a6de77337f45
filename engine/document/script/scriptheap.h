// CScriptHeap: the memory behind one Lua state. Small blocks (strings,
// tables, closures, the parser's buffers) come from per-size free lists
// carved out of one mapped region, larger ones from the C heap. Each block
// of the region keeps the size class it was carved for, whatever sizes Lua
// later gives it, and goes back to that class's list. It keeps no counts of
// its own for the script limits (the state's allocator does). With
// AddressSanitizer, free and unused bytes of the region are poisoned.
// No Lua headers. No GL. No wx.
#pragma once
#include <cstddef>
#include <cstdint>

class CScriptHeap {
public:
    // pooled false: every block comes from the C heap.
    explicit CScriptHeap(bool pooled = true) : m_pooled(pooled) {}
    ~CScriptHeap() { Release(); }
    CScriptHeap(const CScriptHeap&) = delete;
    CScriptHeap& operator=(const CScriptHeap&) = delete;

    // The three calls of a Lua allocator. size is never 0 here; oldSize is
    // always the size the block was last given. Null when no memory is left
    // (the old block then stays valid); shrinking never fails.
    void* Allocate(size_t size);
    void* Resize(void* block, size_t oldSize, size_t newSize);
    void Free(void* block, size_t size);

    // Gives back the region. Only after the state is closed: small blocks
    // still in use become invalid.
    void Release();
    // Bytes of the region handed out so far, blocks in use and free alike.
    size_t GetReservedBytes() const { return static_cast<size_t>(m_next - m_base); }

    // Blocks up to this many bytes come from the free lists.
    static constexpr size_t MAX_SMALL = 256;
    // Size of the region small blocks are carved from (address space; pages
    // are backed when first used, as huge pages where the kernel grants
    // them). Once it is used up, small blocks come
    // from the C heap too: blocks freed into one size's list are not reused
    // for other sizes, so this also bounds what a script shifting between
    // sizes can leave held.
    static constexpr size_t REGION_BYTES = 16 * 1024 * 1024;

private:
    static constexpr size_t GRANULE = 16;  // bytes; alignment of every small block
    static constexpr size_t CLASS_COUNT = MAX_SMALL / GRANULE;
    // The class table follows the region in the same mapping: one byte per
    // granule, the class of the block starting there.
    static constexpr size_t TABLE_BYTES = REGION_BYTES / GRANULE;

    struct freeBlock_t {
        freeBlock_t* next;
    };
    static size_t ClassOf(size_t size) { return (size - 1) / GRANULE; }
    static size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * GRANULE; }
    // The class a block of the region was carved for.
    size_t ClassOfBlock(const void* block) const {
        return m_classes[static_cast<size_t>(static_cast<const char*>(block) - m_base) / GRANULE];
    }
    bool InRegion(const void* block) const {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        return address - reinterpret_cast<uintptr_t>(m_base) < REGION_BYTES && m_base;
    }
    void* AllocateSmall(size_t size);
    // Maps the region at the first small block; false when that fails (the
    // C heap then serves everything).
    bool Reserve();

    const bool m_pooled;                    // small blocks come from the region
    freeBlock_t* m_free[CLASS_COUNT] = {};  // freed blocks of each size class
    char* m_base = nullptr;                 // owned region of REGION_BYTES, or null
    unsigned char* m_classes = nullptr;     // TABLE_BYTES after the region, same mapping
    char* m_next = nullptr;                 // first byte never handed out
    char* m_end = nullptr;                  // end of the region
    bool m_reserveFailed = false;           // the region could not be mapped
};
