// CBufferManager: hands out vertex buffers. With buffer objects available
// and wanted, a buffer is a range of a shared 4 MB GL buffer ("block"),
// allocated first fit per usage hint from a free list whose ranges merge
// with one released neighbour; otherwise it points at the caller's memory.
// Needs GL (GLEW); buffer bindings through CRenderState. No wx.
#pragma once
#include <GL/glew.h>

#include <vector>

#include "document/core/singleton.h"
#include "renderer/gl/vertexbuffer.h"

constexpr unsigned BUFFER_BLOCK_SIZE = 4194304;  // bytes of a shared block

struct freeRange_t {
    GLuint bufferName;      // the block's GL buffer
    unsigned size;          // bytes
    unsigned offset;        // bytes from the block's start
    GLenum usage;           // the block's usage hint
    bufferBlock_t* block;   // not owned
    freeRange_t* next;      // the manager's free list, newest first
    freeRange_t* prev;
    freeRange_t* blockNext; // the block's own chain
    freeRange_t* blockPrev;
};

struct bufferBlock_t {
    CVBOVertexBuffer* buffers;  // the buffers inside it (owned by the manager)
    GLuint bufferName;
    unsigned size;              // bytes: BUFFER_BLOCK_SIZE, or the one large request's size
    GLenum usage;               // GL_STATIC_DRAW_ARB, GL_DYNAMIC_DRAW_ARB ...
    freeRange_t* freeChain;     // head of the block's free ranges
    bufferBlock_t* next;        // the manager's block list
    bufferBlock_t* prev;
};

class CBufferManager : public CSingleton<CBufferManager> {
    friend class CSingleton<CBufferManager>;

public:
    // A buffer over numVertices vertices at data, its vertex pointer and
    // count set. The buffer-object kind (when available and wanted) copies
    // the vertices into a block now. null, reported, when the vertices would
    // not fit in the 32-bit byte sizes of a block.
    CVertexBuffer* Create(vertex_t* data, unsigned numVertices, bool wantBufferObject, GLenum usage,
                          const char* tag);
    // Gives a buffer back; null is ignored.
    void Release(CVertexBuffer* buffer);
    // Releases every buffer, block and free range (GL buffers deleted).
    void FreeAll();

    // What the manager holds, for tests and statistics.
    struct rangeInfo_t {
        GLuint bufferName;
        unsigned offset, size;
        GLenum usage;
    };
    std::vector<rangeInfo_t> GetFreeRanges() const;  // free-list order
    unsigned GetBlockCount() const;
    unsigned GetBlockSize(GLuint bufferName) const;  // 0 for an unknown name
    unsigned GetSystemBufferCount() const;

private:
    CBufferManager() = default;
    // Frees the CPU side only: the GL context may be gone by now.
    ~CBufferManager();

    CVBOVertexBuffer* CreateInRange(freeRange_t* range, vertex_t* data, unsigned size, const char* tag);
    CVBOVertexBuffer* CreateInNewBlock(vertex_t* data, unsigned size, GLenum usage, const char* tag);
    void ReleaseBufferObject(CVBOVertexBuffer* buffer);
    void ReturnRange(bufferBlock_t* block, unsigned offset, unsigned size);
    void DeleteBlock(bufferBlock_t* block, bool deleteGL);
    void UnlinkRange(freeRange_t* range);
    void PushRange(freeRange_t* range);
    void DeleteAll(bool deleteGL);

    CSystemVertexBuffer* m_systemBuffers = nullptr;  // memory-kind buffers, newest first; owned
    freeRange_t* m_freeRanges = nullptr;             // every block's free ranges, newest first; owned
    bufferBlock_t* m_blocks = nullptr;               // owned
};
