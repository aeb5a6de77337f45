// CBlockPool: blocks of one size carved from large chunks, for objects made
// by the thousand (shaders, stages) so that a pack of materials costs a few
// chunk allocations and, past the first chunks, huge pages where the system
// grants them, not a page fault per few objects. No GL. No wx.
#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

// Defined when built with AddressSanitizer: pools then hand every object to
// the ordinary heap, so that each keeps its own guarded allocation.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_POOL_BYPASS 1
#endif
#endif

class CBlockPool {
public:
    // objectSize: bytes of the objects it holds; blocks are that rounded up
    // to the largest fundamental alignment.
    explicit CBlockPool(size_t objectSize);
    // Gives back every chunk; blocks still in use become invalid.
    ~CBlockPool();
    CBlockPool(const CBlockPool&) = delete;
    CBlockPool& operator=(const CBlockPool&) = delete;

    size_t GetObjectSize() const { return m_objectSize; }
    size_t GetBlockSize() const { return m_blockSize; }
    // A block of GetBlockSize() bytes; throws std::bad_alloc when no chunk
    // can be had, as operator new does.
    void* Allocate();
    // Takes back a block that Allocate returned; null is ignored.
    void Free(void* block);
    // Bytes held in chunks (used and free blocks).
    size_t GetReservedBytes() const;

private:
    struct freeBlock_t {
        freeBlock_t* next;
    };
    void AddChunk();

    const size_t m_objectSize;               // bytes, as given
    const size_t m_blockSize;                // bytes, a multiple of alignof(max_align_t)
    mutable std::mutex m_mutex;              // guards everything below
    freeBlock_t* m_free = nullptr;           // freed blocks, reused first
    char* m_next = nullptr;                  // first untouched byte of the newest chunk
    char* m_end = nullptr;                   // end of the newest chunk
    std::vector<std::pair<void*, size_t>> m_chunks;  // owned: start, bytes
};

// Class-wide operator new and delete that draw on one pool for objects of
// exactly its object size (other sizes, such as derived classes, go to the
// global heap). Built with AddressSanitizer, everything goes to the global
// heap so that each object keeps its own guarded allocation.
void* BlockPool_New(CBlockPool& pool, size_t size);
void BlockPool_Delete(CBlockPool& pool, void* block, size_t size);

// The pool of the objects of class T. Never destroyed: objects may outlive
// every static (singletons are destroyed at exit), and its chunks stay
// reachable through it.
template <class T>
CBlockPool& BlockPool_For() {
    static CBlockPool* const pool = new CBlockPool(sizeof(T));
    return *pool;
}
