// CScriptHeap: the memory behind one Lua state. Small blocks (strings,
// tables, closures, the parser's buffers) come from per-size free lists
// carved out of one mapped region, larger ones from the C heap. It keeps no
// counts of its own for the script limits (the state's allocator does).
// No Lua headers. No GL. No wx.
#pragma once
#include <cstddef>
#include <cstdint>

class CScriptHeap {
public:
    // pooled false: every block comes from the C heap. The default is true,
    // except with AddressSanitizer, which then guards each block on its own.
    explicit CScriptHeap(bool pooled = PooledByDefault()) : m_pooled(pooled) {}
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
    static bool PooledByDefault();
    static constexpr size_t GRANULE = 16;  // bytes; alignment of every small block
    static constexpr size_t CLASS_COUNT = MAX_SMALL / GRANULE;

    struct freeBlock_t {
        freeBlock_t* next;
    };
    static size_t ClassOf(size_t size) { return (size - 1) / GRANULE; }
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
    char* m_next = nullptr;                 // first byte never handed out
    char* m_end = nullptr;                  // end of the region
    bool m_reserveFailed = false;           // the region could not be mapped
};
