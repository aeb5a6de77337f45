// The Lua state's memory: small blocks from per-size free lists in one
// mapped region, the rest from the C heap. Built with AddressSanitizer,
// everything comes from the C heap. No Lua headers. No GL. No wx.
#include "document/script/scriptheap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "document/core/blockpool.h"  // VANTREL_POOL_BYPASS

bool CScriptHeap::PooledByDefault() {
#ifdef VANTREL_POOL_BYPASS
    return false;
#else
    return true;
#endif
}

bool CScriptHeap::Reserve() {
    if (m_reserveFailed) return false;
    void* region = mmap(nullptr, REGION_BYTES, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
        m_reserveFailed = true;
        return false;
    }
    m_base = m_next = static_cast<char*>(region);
    m_end = m_base + REGION_BYTES;
#ifdef MADV_HUGEPAGE
    madvise(region, REGION_BYTES, MADV_HUGEPAGE);  // a hint; refused is fine
#endif
    return true;
}

void CScriptHeap::Release() {
    if (m_base) munmap(m_base, REGION_BYTES);
    for (freeBlock_t*& list : m_free) list = nullptr;
    m_base = m_next = m_end = nullptr;
    m_reserveFailed = false;
}

// A block of the size's class: a freed one, else the next unused one of the
// region; null when the region is used up or cannot be had.
void* CScriptHeap::AllocateSmall(size_t size) {
    const size_t sizeClass = ClassOf(size);
    if (freeBlock_t* block = m_free[sizeClass]) {
        m_free[sizeClass] = block->next;
        return block;
    }
    if (!m_base && !Reserve()) return nullptr;
    const size_t bytes = (sizeClass + 1) * GRANULE;
    if (static_cast<size_t>(m_end - m_next) < bytes) return nullptr;
    void* block = m_next;
    m_next += bytes;
    return block;
}

void* CScriptHeap::Allocate(size_t size) {
    if (m_pooled && size <= MAX_SMALL)
        if (void* block = AllocateSmall(size)) return block;
    return std::malloc(size);
}

void CScriptHeap::Free(void* block, size_t size) {
    if (size <= MAX_SMALL && InRegion(block)) {
        freeBlock_t* freed = static_cast<freeBlock_t*>(block);
        freed->next = m_free[ClassOf(size)];
        m_free[ClassOf(size)] = freed;
        return;
    }
    std::free(block);
}

// Lua counts on a block that shrinks staying put (the call cannot fail):
// a block of the region keeps its place and its larger size class. A
// growing block of the region keeps its place while the new size fits its
// class.
void* CScriptHeap::Resize(void* block, size_t oldSize, size_t newSize) {
    const bool inRegion = oldSize <= MAX_SMALL && InRegion(block);
    if (inRegion && (newSize <= oldSize || ClassOf(newSize) == ClassOf(oldSize))) return block;
    if (newSize > oldSize && (inRegion || (m_pooled && newSize <= MAX_SMALL))) {
        void* moved = Allocate(newSize);
        if (!moved) return nullptr;
        std::memcpy(moved, block, oldSize);
        Free(block, oldSize);
        return moved;
    }
    return std::realloc(block, newSize);
}
