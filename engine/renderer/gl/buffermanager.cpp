// The buffer manager: first-fit ranges of shared GL buffers, the free list
// with its one-neighbour merge, and the memory-kind list.
// Needs GL (GLEW); bindings through CRenderState. No wx.
//
// Sections: creation, release, bulk release, queries.
#include "renderer/gl/buffermanager.h"

#include <cstdint>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "renderer/gl/renderstate.h"

namespace {
CRenderState* RS() { return CRenderState::GetInstance(); }

// Intrusive doubly linked lists, newest first, through the given members.
template <class T, T* T::*Next = &T::next, T* T::*Prev = &T::prev>
void PushFront(T*& head, T* item) {
    // Clears the back link first, so an item taken from another list keeps no old predecessor. The
    // old head, if any, then points back to the new item.
    item->*Prev = nullptr;
    item->*Next = head;
    if (head) head->*Prev = item;
    head = item;
}

// A null Prev is read as "item is the head", so the item must be on the list whose head is passed.
// Both links are cleared at the end, so the item can be pushed again at once.
template <class T, T* T::*Next = &T::next, T* T::*Prev = &T::prev>
void Unlink(T*& head, T* item) {
    if (item->*Prev) (item->*Prev)->*Next = item->*Next;
    else head = item->*Next;
    if (item->*Next) (item->*Next)->*Prev = item->*Prev;
    item->*Next = item->*Prev = nullptr;
}

// Vertex buffers link through m_next and m_prev instead of next and prev. These wrappers pick
// those members so the same list code serves them.
template <class T>
void PushBuffer(T*& head, T* item) { PushFront<T, &T::m_next, &T::m_prev>(head, item); }
template <class T>
void UnlinkBuffer(T*& head, T* item) { Unlink<T, &T::m_next, &T::m_prev>(head, item); }

// Binds the buffer through the state cache even when nothing is written. Data is sent only when
// there is a pointer and a non-zero size, so a range can be reserved without contents.
void Upload(GLuint name, unsigned offset, unsigned size, const vertex_t* data) {
    RS()->BindArrayBuffer(name);
    if (data && size) glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, offset, size, data);
}
}  // namespace

// Passes false, so the blocks, ranges and buffer objects are freed but glDeleteBuffersARB is not
// called. FreeAll is the path that also deletes the GL buffers.
CBufferManager::~CBufferManager() { DeleteAll(false); }

// Creation --------------------------------------------------------------------

CVertexBuffer* CBufferManager::Create(vertex_t* data, unsigned numVertices, bool wantBufferObject,
                                      GLenum usage, const char* tag) {
    CVertexBuffer* buffer = nullptr;
    // Without the request or without driver support, the buffer becomes a system buffer. Both
    // kinds store the data pointer and vertex count at the end of Create.
    if (wantBufferObject && RS()->GetCapabilities().vertexBufferObject) {
        const uint64_t bytes = static_cast<uint64_t>(numVertices) * sizeof(vertex_t);
        // Keeps the byte size within unsigned with one vertex to spare. If vertex_t were 32 bytes,
        // 134217727 vertices give 4294967264 bytes, past 4294967295 - 32 = 4294967263, so they are
        // refused.
        if (bytes > UINT32_MAX - sizeof(vertex_t)) {
            CConsole::GetInstance()->PrintError("Vertex buffer ^13%s^15: %u vertices do not fit in a buffer object.\n",
                                                tag ? tag : "", numVertices);
            return nullptr;
        }
        const unsigned size = static_cast<unsigned>(bytes);
        freeRange_t* range = nullptr;
        // First fit over the manager-wide list, newest range first. The range must be large enough
        // and have the same usage. Requests of a whole block or more skip the search and always
        // get a block of their own.
        if (size < BUFFER_BLOCK_SIZE)
            for (range = m_freeRanges; range; range = range->next)
                if (range->size >= size && range->usage == usage) break;
        buffer = range ? CreateInRange(range, data, size, tag) : CreateInNewBlock(data, size, usage, tag);
        // Leave nothing bound: Bind skips the array pointers when it finds
        // its block's buffer already bound.
        buffer->Unbind();
    } else {
        CSystemVertexBuffer* system = new CSystemVertexBuffer(tag);
        PushBuffer(m_systemBuffers, system);
        buffer = system;
    }
    buffer->m_vertices = data;
    buffer->m_numVertices = numVertices;
    return buffer;
}

CVBOVertexBuffer* CBufferManager::CreateInRange(freeRange_t* range, vertex_t* data, unsigned size,
                                                const char* tag) {
    bufferBlock_t* block = range->block;
    Upload(block->bufferName, range->offset, size, data);
    CVBOVertexBuffer* buffer = new CVBOVertexBuffer(tag, block->bufferName, range->offset, size, block);
    PushBuffer(block->buffers, buffer);
    // The range gives up its front bytes. A range at offset 0 of size 1000 serving 300 bytes
    // becomes offset 300, size 700. An exact fit removes the range.
    if (range->size > size) {
        range->offset += size;
        range->size -= size;
    } else {
        UnlinkRange(range);
        delete range;
    }
    return buffer;
}

CVBOVertexBuffer* CBufferManager::CreateInNewBlock(vertex_t* data, unsigned size, GLenum usage,
                                                   const char* tag) {
    bufferBlock_t* block = new bufferBlock_t{};
    block->usage = usage;
    // A small request still reserves a full block. A larger one gets a block of exactly its size,
    // which leaves no free range.
    block->size = size < BUFFER_BLOCK_SIZE ? BUFFER_BLOCK_SIZE : size;
    glGenBuffersARB(1, &block->bufferName);
    RS()->BindArrayBuffer(block->bufferName);
    // Storage is allocated empty, then Upload fills the first size bytes. The rest of the block is
    // returned as one free range starting at offset size.
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, block->size, nullptr, usage);
    Upload(block->bufferName, 0, size, data);
    if (size < BUFFER_BLOCK_SIZE) ReturnRange(block, size, BUFFER_BLOCK_SIZE - size);
    CVBOVertexBuffer* buffer = new CVBOVertexBuffer(tag, block->bufferName, 0, size, block);
    PushBuffer(block->buffers, buffer);
    PushFront(m_blocks, block);
    return buffer;
}

// Release -----------------------------------------------------------------------

void CBufferManager::Release(CVertexBuffer* buffer) {
    // Null is ignored. IsBufferObject decides which derived type the pointer is cast to.
    if (!buffer) return;
    if (buffer->IsBufferObject()) {
        ReleaseBufferObject(static_cast<CVBOVertexBuffer*>(buffer));
        return;
    }
    CSystemVertexBuffer* system = static_cast<CSystemVertexBuffer*>(buffer);
    UnlinkBuffer(m_systemBuffers, system);
    delete system;
}

void CBufferManager::ReleaseBufferObject(CVBOVertexBuffer* buffer) {
    bufferBlock_t* block = buffer->m_block;
    UnlinkBuffer(block->buffers, buffer);
    const unsigned offset = buffer->m_offset;
    const unsigned size = buffer->m_size;
    delete buffer;
    // When the last buffer leaves a block, the whole block goes, GL buffer and free ranges with
    // it. No merging is done in that case.
    if (!block->buffers) {
        DeleteBlock(block, true);
        return;
    }
    // Only the first touching range takes the bytes over: two free
    // neighbours around them stay two ranges.
    for (freeRange_t* range = block->freeChain; range; range = range->blockNext) {
        // The range just after the freed bytes grows downward. Freeing offset 100, size 50 next to
        // a range at 150 of size 200 gives offset 100, size 250.
        if (range->offset == offset + size) {
            range->offset = offset;
            range->size += size;
            return;
        }
        // A range ending exactly where the freed bytes begin grows by their size and keeps its
        // offset.
        if (range->offset + range->size == offset) {
            range->size += size;
            return;
        }
    }
    // No touching range was found, so the bytes become a new range.
    ReturnRange(block, offset, size);
}

// A new free range at the head of the manager's list and the block's chain.
void CBufferManager::ReturnRange(bufferBlock_t* block, unsigned offset, unsigned size) {
    // Copies the buffer name and usage from the block. The first-fit search and GetFreeRanges read
    // them from the range without visiting the block.
    freeRange_t* range = new freeRange_t{};
    range->bufferName = block->bufferName;
    range->offset = offset;
    range->size = size;
    range->usage = block->usage;
    range->block = block;
    PushRange(range);
}

// Each range sits on two lists: the manager's, used by the search, and its block's chain, used for
// merging and block deletion. Pushing and unlinking always touch both.
void CBufferManager::PushRange(freeRange_t* range) {
    PushFront(m_freeRanges, range);
    PushFront<freeRange_t, &freeRange_t::blockNext, &freeRange_t::blockPrev>(range->block->freeChain, range);
}

void CBufferManager::UnlinkRange(freeRange_t* range) {
    Unlink(m_freeRanges, range);
    Unlink<freeRange_t, &freeRange_t::blockNext, &freeRange_t::blockPrev>(range->block->freeChain, range);
}

// Unlinks the block first, then deletes its ranges and every buffer still in it. Any CVertexBuffer
// pointer a caller holds into this block is invalid afterwards.
void CBufferManager::DeleteBlock(bufferBlock_t* block, bool deleteGL) {
    Unlink(m_blocks, block);
    if (deleteGL) {
        // GL unbinds a deleted buffer; keep the cache in step.
        if (RS()->GetState().arrayBuffer == block->bufferName) RS()->BindArrayBuffer(0);
        glDeleteBuffersARB(1, &block->bufferName);
    }
    while (block->freeChain) {
        freeRange_t* range = block->freeChain;
        UnlinkRange(range);
        delete range;
    }
    while (block->buffers) {
        CVBOVertexBuffer* buffer = block->buffers;
        UnlinkBuffer(block->buffers, buffer);
        delete buffer;
    }
    delete block;
}

// Bulk release ----------------------------------------------------------------

void CBufferManager::FreeAll() { DeleteAll(true); }

// Blocks go first, each getting the deleteGL flag. System buffers then go; they have no GL object.
void CBufferManager::DeleteAll(bool deleteGL) {
    while (m_blocks) DeleteBlock(m_blocks, deleteGL);
    while (m_systemBuffers) {
        CSystemVertexBuffer* system = m_systemBuffers;
        UnlinkBuffer(m_systemBuffers, system);
        delete system;
    }
}

// Queries -----------------------------------------------------------------------

std::vector<CBufferManager::rangeInfo_t> CBufferManager::GetFreeRanges() const {
    // The order is the list's, newest range first, not sorted by buffer or offset.
    std::vector<rangeInfo_t> ranges;
    for (const freeRange_t* r = m_freeRanges; r; r = r->next)
        ranges.push_back({r->bufferName, r->offset, r->size, r->usage});
    return ranges;
}

unsigned CBufferManager::GetBlockCount() const {
    unsigned count = 0;
    for (const bufferBlock_t* b = m_blocks; b; b = b->next) ++count;
    return count;
}

// Returns 0 when no block has that buffer name.
unsigned CBufferManager::GetBlockSize(GLuint bufferName) const {
    for (const bufferBlock_t* b = m_blocks; b; b = b->next)
        if (b->bufferName == bufferName) return b->size;
    return 0;
}

unsigned CBufferManager::GetSystemBufferCount() const {
    unsigned count = 0;
    for (const CSystemVertexBuffer* s = m_systemBuffers; s; s = s->m_next) ++count;
    return count;
}
