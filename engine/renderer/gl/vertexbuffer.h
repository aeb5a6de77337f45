// Vertex buffers: an array of vertex_t and a triangle index list that can
// point OpenGL's vertex arrays at itself and draw. Two kinds: over the
// caller's memory (CSystemVertexBuffer) and over a range of a shared GL
// buffer object (CVBOVertexBuffer). Created only by CBufferManager.
// Needs GL (GLEW); state changes through CRenderState. No wx.
#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>

#include "document/math/vertex.h"

constexpr int ATTRIBUTE_BINORMAL = 0;
constexpr int ATTRIBUTE_TANGENT = 1;
constexpr int ATTRIBUTE_WEIGHT = 2;
constexpr int eAttribute_Count = 3;

struct bufferBlock_t;

class CVertexBuffer {
public:
    CVertexBuffer(bool isBufferObject, const char* tag);
    virtual ~CVertexBuffer() = default;
    CVertexBuffer(const CVertexBuffer&) = delete;
    CVertexBuffer& operator=(const CVertexBuffer&) = delete;

    // Stores the triangle list (count triangles, 3 indices each). Every index
    // must be below the vertex count: otherwise the list is reported, no
    // triangles are kept and Draw draws nothing. Returns whether it was kept.
    virtual bool SetTriangles(const uint32_t* tris, unsigned count) = 0;
    virtual void SetData(const void* data, unsigned bytes) = 0;
    // Points the fixed-function vertex, normal, colour and texture-coordinate
    // arrays at the vertices.
    virtual void Bind() = 0;
    // Points a generic attribute at the binormals (kind 0) or tangents (1).
    virtual void BindAttribute(GLuint location, int kind) = 0;
    virtual void Unbind() {}
    virtual void* Map(GLenum access) = 0;
    virtual GLboolean Unmap() = 0;
    virtual void FreeTriangles() {}
    bool IsBufferObject() const { return m_isBufferObject; }

    // glDrawElements over the first indexCount indices (at most the stored
    // triangles' indices). Without triangles: the assertion "m_tris!=0",
    // unless the list was refused (already reported).
    void Draw(unsigned indexCount);

    const bool m_isBufferObject;   // true for the buffer-object kind
    std::string m_tag;             // where the buffer was created; informational
    vertex_t* m_vertices = nullptr;  // the creator's vertices; not owned
    unsigned m_numVertices = 0;
    uint32_t* m_tris = nullptr;    // null until SetTriangles; owned by the buffer-object kind only
    unsigned m_numTris = 0;
    GLenum m_primitive = GL_TRIANGLES;

protected:
    // Checks the list against m_numVertices; a refused list is reported with
    // the tag and remembered so that Draw stays silent.
    bool AcceptTriangles(const uint32_t* tris, unsigned count);
    // The four fixed-function array pointers, from base (a pointer or an
    // offset into the bound buffer object).
    static void PointArrays(const char* base);
    static void PointAttribute(GLuint location, int kind, const char* base);

    bool m_refused = false;  // the last triangle list was refused
};

// The memory kind: draws straight from the caller's vertices and indices.
class CSystemVertexBuffer : public CVertexBuffer {
public:
    explicit CSystemVertexBuffer(const char* tag) : CVertexBuffer(false, tag) {}
    bool SetTriangles(const uint32_t* tris, unsigned count) override;
    void SetData(const void* data, unsigned bytes) override;
    void Bind() override;
    void BindAttribute(GLuint location, int kind) override;
    void* Map(GLenum access) override;
    GLboolean Unmap() override { return GL_FALSE; }

    CSystemVertexBuffer* m_prev = nullptr;  // the manager's list, newest first
    CSystemVertexBuffer* m_next = nullptr;
};

// The buffer-object kind: a range of a block's GL buffer. Its indices are
// stored plus the range's first vertex, so every buffer of a block draws
// with the same pointers.
class CVBOVertexBuffer : public CVertexBuffer {
public:
    CVBOVertexBuffer(const char* tag, GLuint name, unsigned offset, unsigned size, bufferBlock_t* block);
    ~CVBOVertexBuffer() override;
    bool SetTriangles(const uint32_t* tris, unsigned count) override;
    void SetData(const void* data, unsigned bytes) override;
    void Bind() override;
    void BindAttribute(GLuint location, int kind) override;
    void Unbind() override;
    void* Map(GLenum access) override;
    GLboolean Unmap() override;
    void FreeTriangles() override;

    GLuint m_bufferName;     // the block's GL buffer
    unsigned m_offset;       // bytes from the block's start; a multiple of sizeof(vertex_t)
    unsigned m_size;         // bytes
    bool m_dirty = true;     // cleared by SetData
    bufferBlock_t* m_block;  // the block holding the range; not owned

    CVBOVertexBuffer* m_prev = nullptr;  // the block's list
    CVBOVertexBuffer* m_next = nullptr;
};
