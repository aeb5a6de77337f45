// Fixed-size block pool over large chunks; chunks past the first few are
// 2 MiB, aligned and offered to the kernel as huge pages. No GL. No wx.
#include "document/core/blockpool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr size_t FIRST_CHUNK_BYTES = 64 * 1024;    // small files stay small
constexpr size_t HUGE_CHUNK_BYTES = 2 * 1024 * 1024;  // one huge page on x86-64

size_t RoundUp(size_t value, size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace

CBlockPool::CBlockPool(size_t objectSize)
    : m_objectSize(objectSize),
      m_blockSize(RoundUp(objectSize < sizeof(freeBlock_t) ? sizeof(freeBlock_t) : objectSize,
                          alignof(std::max_align_t))) {}

CBlockPool::~CBlockPool() {
    for (const auto& chunk : m_chunks) std::free(chunk.first);
}

// Chunks double from 64 KiB up to 2 MiB; the 2 MiB ones are aligned to
// their size so that the kernel can back each with one huge page.
void CBlockPool::AddChunk() {
    const size_t previous = m_chunks.empty() ? 0 : m_chunks.back().second;
    size_t bytes = previous ? previous * 2 : FIRST_CHUNK_BYTES;
    if (bytes > HUGE_CHUNK_BYTES) bytes = HUGE_CHUNK_BYTES;
    if (bytes < m_blockSize) bytes = RoundUp(m_blockSize, FIRST_CHUNK_BYTES);
    const bool huge = bytes == HUGE_CHUNK_BYTES;
    void* chunk = huge ? std::aligned_alloc(HUGE_CHUNK_BYTES, bytes) : std::malloc(bytes);
    if (!chunk) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (huge) madvise(chunk, bytes, MADV_HUGEPAGE);  // a hint; refused is fine
#endif
    m_chunks.reserve(m_chunks.size() + 1);
    m_chunks.emplace_back(chunk, bytes);
    m_next = static_cast<char*>(chunk);
    m_end = m_next + bytes;
}

void* CBlockPool::Allocate() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_free) {
        freeBlock_t* block = m_free;
        m_free = block->next;
        return block;
    }
    if (static_cast<size_t>(m_end - m_next) < m_blockSize) AddChunk();
    void* block = m_next;
    m_next += m_blockSize;
    return block;
}

void CBlockPool::Free(void* block) {
    if (!block) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    freeBlock_t* freed = static_cast<freeBlock_t*>(block);
    freed->next = m_free;
    m_free = freed;
}

size_t CBlockPool::GetReservedBytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t total = 0;
    for (const auto& chunk : m_chunks) total += chunk.second;
    return total;
}

void* BlockPool_New(CBlockPool& pool, size_t size) {
#ifndef VANTREL_POOL_BYPASS
    if (size == pool.GetObjectSize()) return pool.Allocate();
#endif
    (void)pool;
    return ::operator new(size);
}

void BlockPool_Delete(CBlockPool& pool, void* block, size_t size) {
#ifndef VANTREL_POOL_BYPASS
    if (size == pool.GetObjectSize()) return pool.Free(block);
#endif
    (void)pool;
    (void)size;
    ::operator delete(block);  // unsized: clang leaves sized deallocation off by default
}
