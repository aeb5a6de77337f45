// The Lua state's memory: small blocks from per-size free lists in one
// mapped region, the rest from the C heap. With AddressSanitizer the bytes
// of the region no live block owns are poisoned, so a script's state that
// reads a freed block, or past the size Lua gave a block, is caught, and the
// leak checker scans the region for pointers into the C heap.
// No Lua headers. No GL. No wx.
#include "document/script/scriptheap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_HEAP_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_HEAP_POISON 1
#endif
#endif

#ifdef VANTREL_HEAP_POISON
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Marks bytes as no block's (poison) or as a live block's (usable).
void Poison(const void* bytes, size_t count) {
#ifdef VANTREL_HEAP_POISON
    ASAN_POISON_MEMORY_REGION(bytes, count);
#else
    (void)bytes;
    (void)count;
#endif
}
void Unpoison(const void* bytes, size_t count) {
#ifdef VANTREL_HEAP_POISON
    ASAN_UNPOISON_MEMORY_REGION(bytes, count);
#else
    (void)bytes;
    (void)count;
#endif
}
}  // namespace

bool CScriptHeap::Reserve() {
    if (m_reserveFailed) return false;
    void* region = mmap(nullptr, REGION_BYTES + TABLE_BYTES, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
        m_reserveFailed = true;
        return false;
    }
    m_base = m_next = static_cast<char*>(region);
    m_end = m_base + REGION_BYTES;
    m_classes = reinterpret_cast<unsigned char*>(m_end);
#ifdef MADV_HUGEPAGE
    madvise(region, REGION_BYTES, MADV_HUGEPAGE);  // a hint; refused is fine
#endif
    Poison(m_base, REGION_BYTES);
#ifdef VANTREL_HEAP_POISON
    // Lua's small objects here hold the only pointers to its larger blocks
    // in the C heap: the leak checker must look in the region for them.
    __lsan_register_root_region(m_base, REGION_BYTES);
#endif
    return true;
}

void CScriptHeap::Release() {
    if (m_base) {
#ifdef VANTREL_HEAP_POISON
        __lsan_unregister_root_region(m_base, REGION_BYTES);
#endif
        Unpoison(m_base, REGION_BYTES);  // the addresses may be mapped again for something else
        munmap(m_base, REGION_BYTES + TABLE_BYTES);
    }
    for (freeBlock_t*& list : m_free) list = nullptr;
    m_base = m_next = m_end = nullptr;
    m_classes = nullptr;
    m_reserveFailed = false;
}

// A block of the size's class: a freed one, else the next unused one of the
// region; null when the region is used up or cannot be had.
void* CScriptHeap::AllocateSmall(size_t size) {
    const size_t sizeClass = ClassOf(size);
    if (freeBlock_t* block = m_free[sizeClass]) {
        Unpoison(block, sizeof(freeBlock_t));
        m_free[sizeClass] = block->next;
        Poison(block, ClassBytes(sizeClass));
        Unpoison(block, size);
        return block;
    }
    if (!m_base && !Reserve()) return nullptr;
    const size_t bytes = ClassBytes(sizeClass);
    if (static_cast<size_t>(m_end - m_next) < bytes) return nullptr;
    void* block = m_next;
    m_classes[static_cast<size_t>(m_next - m_base) / GRANULE] = static_cast<unsigned char>(sizeClass);
    m_next += bytes;
    Unpoison(block, size);
    return block;
}

void* CScriptHeap::Allocate(size_t size) {
    if (m_pooled && size <= MAX_SMALL)
        if (void* block = AllocateSmall(size)) return block;
    return std::malloc(size);
}

// A block of the region goes back to the class it was carved for, not the
// one of the size Lua last gave it (smaller, when it shrank in place).
void CScriptHeap::Free(void* block, size_t size) {
    if (size <= MAX_SMALL && InRegion(block)) {
        const size_t sizeClass = ClassOfBlock(block);
        Unpoison(block, sizeof(freeBlock_t));
        freeBlock_t* freed = static_cast<freeBlock_t*>(block);
        freed->next = m_free[sizeClass];
        m_free[sizeClass] = freed;
        Poison(block, ClassBytes(sizeClass));
        return;
    }
    std::free(block);
}

// Lua counts on a block that shrinks staying put (the call cannot fail): a
// block of the region keeps its place and its class. A growing block of the
// region keeps its place while the new size fits the class it was carved for.
void* CScriptHeap::Resize(void* block, size_t oldSize, size_t newSize) {
    const bool inRegion = oldSize <= MAX_SMALL && InRegion(block);
    if (inRegion && newSize <= ClassBytes(ClassOfBlock(block))) {
        Poison(block, ClassBytes(ClassOfBlock(block)));
        Unpoison(block, newSize);
        return block;
    }
    if (newSize > oldSize && (inRegion || (m_pooled && newSize <= MAX_SMALL))) {
        void* moved = Allocate(newSize);
        if (!moved) return nullptr;
        std::memcpy(moved, block, oldSize);
        Free(block, oldSize);
        return moved;
    }
    return std::realloc(block, newSize);
}
