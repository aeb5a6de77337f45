// Vertex buffers of both kinds: triangle lists, array pointers, mapping and
// drawing. Buffer bindings go through CRenderState.
// Needs GL (GLEW). No wx.
#include "renderer/gl/vertexbuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "document/core/engine.h"
#include "renderer/gl/meshcheck.h"
#include "renderer/gl/renderstate.h"

namespace {
// Every array steps one whole vertex_t, so positions, normals, colours and texture coordinates sit
// interleaved in one block of memory. The same holds for the generic attributes.
constexpr GLsizei STRIDE = sizeof(vertex_t);
constexpr size_t OFFSET_TANGENT = offsetof(vertex_t, tangent);
constexpr size_t OFFSET_BINORMAL = offsetof(vertex_t, binormal);
constexpr size_t OFFSET_NORMAL = offsetof(vertex_t, normal);
constexpr size_t OFFSET_TEXCOORD = offsetof(vertex_t, texCoord);
constexpr size_t OFFSET_COLOR = offsetof(vertex_t, color);
// The array pointers add these fixed byte offsets to a vertex's start. If vertex_t's layout
// changes, the build stops here rather than the arrays reading the wrong fields.
static_assert(OFFSET_TANGENT == 16 && OFFSET_BINORMAL == 32 && OFFSET_NORMAL == 48 &&
                  OFFSET_TEXCOORD == 64 && OFFSET_COLOR == 72,
              "vertex_t layout the array pointers rely on");

CRenderState* RS() { return CRenderState::GetInstance(); }
bool BufferObjectsAvailable() { return RS()->GetCapabilities().vertexBufferObject; }

// Binds no buffer object when one is bound, so pointers address client memory.
void UnbindArrayBuffer() {
    // While an array buffer is bound, the pointer passed to glVertexPointer and the others is an
    // offset into that buffer. Binding 0 makes it a client address again. The check skips the call
    // when buffer objects are absent or nothing is bound.
    if (BufferObjectsAvailable() && RS()->GetState().arrayBuffer != 0) RS()->BindArrayBuffer(0);
}
}  // namespace

// Both kinds ----------------------------------------------------------------

CVertexBuffer::CVertexBuffer(bool isBufferObject, const char* tag)
    : m_isBufferObject(isBufferObject), m_tag(tag ? tag : "") {}

bool CVertexBuffer::AcceptTriangles(const uint32_t* tris, unsigned count) {
    // The indices are checked against the current m_numVertices, so the vertex count must be set
    // before SetTriangles. CreateMeshBuffers sets it first for this reason.
    m_refused = !Mesh_CheckTriangles(tris, count, m_numVertices, m_tag.c_str());
    return !m_refused;
}

// base is either a client address or an offset into the bound buffer. Vertex k's normal is read at
// base + k * STRIDE + 48, and its colour at base + k * STRIDE + 72.
void CVertexBuffer::PointArrays(const char* base) {
    glVertexPointer(3, GL_FLOAT, STRIDE, base);
    glNormalPointer(GL_FLOAT, STRIDE, base + OFFSET_NORMAL);
    glColorPointer(4, GL_FLOAT, STRIDE, base + OFFSET_COLOR);
    glTexCoordPointer(2, GL_FLOAT, STRIDE, base + OFFSET_TEXCOORD);
}

void CVertexBuffer::PointAttribute(GLuint location, int kind, const char* base) {
    // Any other kind, such as ATTRIBUTE_WEIGHT, sets no pointer.
    if (kind == ATTRIBUTE_BINORMAL)
        glVertexAttribPointerARB(location, 3, GL_FLOAT, GL_TRUE, STRIDE, base + OFFSET_BINORMAL);
    else if (kind == ATTRIBUTE_TANGENT)
        glVertexAttribPointerARB(location, 3, GL_FLOAT, GL_TRUE, STRIDE, base + OFFSET_TANGENT);
}

void CVertexBuffer::Draw(unsigned indexCount) {
    if (!m_tris) {
        // A refused list was already reported by AcceptTriangles, so only a buffer that was never
        // given triangles raises the assertion.
        if (!m_refused) ENGINE_ASSERT(m_tris!=0);  // NOLINT: the report names the condition as written
        return;
    }
    // Never past the stored list, whatever count the caller passes.
    const unsigned count = std::min(indexCount, m_numTris * 3u);
    // With 20 stored triangles and indexCount 100, 60 indices are drawn. m_tris is a client
    // pointer in both kinds, so GL reads it from memory while no element array buffer is bound.
    glDrawElements(m_primitive, static_cast<GLsizei>(count), GL_UNSIGNED_INT, m_tris);
}

// Memory kind ---------------------------------------------------------------

bool CSystemVertexBuffer::SetTriangles(const uint32_t* tris, unsigned count) {
    // These are cleared first so that a refused list leaves no earlier pointer behind for Draw to
    // use.
    m_tris = nullptr;
    m_numTris = 0;
    if (!AcceptTriangles(tris, count)) return false;
    // The caller's array must outlive every Draw of this buffer.
    m_tris = const_cast<uint32_t*>(tris);  // the caller's list: not copied, not owned
    m_numTris = count;
    return true;
}

void CSystemVertexBuffer::SetData(const void* data, unsigned bytes) {
    m_vertices = static_cast<vertex_t*>(const_cast<void*>(data));
    // A byte count that is not a whole number of vertices is rounded down. For example, 2.5
    // vertices' worth of bytes counts as 2 vertices.
    m_numVertices = bytes / static_cast<unsigned>(sizeof(vertex_t));
}

void CSystemVertexBuffer::Bind() {
    UnbindArrayBuffer();
    // The unbind must come first: otherwise the client address would be taken as an offset into
    // whatever buffer is bound.
    PointArrays(reinterpret_cast<const char*>(m_vertices));
}

void CSystemVertexBuffer::BindAttribute(GLuint location, int kind) {
    PointAttribute(location, kind, reinterpret_cast<const char*>(m_vertices));
}

// The access mode is ignored; the caller writes straight into the vertices Draw reads.
void* CSystemVertexBuffer::Map(GLenum) { return m_vertices; }

// Buffer-object kind --------------------------------------------------------

CVBOVertexBuffer::CVBOVertexBuffer(const char* tag, GLuint name, unsigned offset, unsigned size,
                                   bufferBlock_t* block)
    : CVertexBuffer(true, tag), m_bufferName(name), m_offset(offset), m_size(size), m_block(block) {
    // A whole-vertex offset makes the index shift in SetTriangles exact.
    ENGINE_ASSERT((m_offset%sizeof(vertex_t))==0);  // NOLINT: reported as written
}

CVBOVertexBuffer::~CVBOVertexBuffer() { FreeTriangles(); }

bool CVBOVertexBuffer::SetTriangles(const uint32_t* tris, unsigned count) {
    FreeTriangles();
    // An empty list that passes the check returns true, and a refused one returns false. Either
    // way no triangles are kept.
    if (!AcceptTriangles(tris, count) || count == 0) return !m_refused;
    // The block's arrays start at byte 0, so each index is shifted by this range's first vertex.
    // With m_offset = 3 * sizeof(vertex_t), base is 3 and index 0 is stored as 3.
    const uint32_t base = m_offset / static_cast<uint32_t>(sizeof(vertex_t));
    m_tris = new uint32_t[count * 3u];
    for (unsigned i = 0; i < count * 3u; ++i) m_tris[i] = tris[i] + base;
    m_numTris = count;
    return true;
}

void CVBOVertexBuffer::SetData(const void* data, unsigned bytes) {
    RS()->BindArrayBuffer(m_bufferName);
    // Writes at most m_size bytes at this range's start, so a larger upload never spills into the
    // next range of the block.
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, m_offset, std::min(bytes, m_size), data);
    m_dirty = false;
    // Nothing is left bound, so the next Bind sets the pointers again instead of taking its early
    // return.
    Unbind();
}

void CVBOVertexBuffer::Bind() {
    if (RS()->GetState().arrayBuffer == m_bufferName) return;  // the block's pointers are set
    if (!BufferObjectsAvailable()) return;
    RS()->BindArrayBuffer(m_bufferName);
    // A null base makes the pointers offsets from the block's start, which matches the shifted
    // indices.
    PointArrays(nullptr);
}

void CVBOVertexBuffer::BindAttribute(GLuint location, int kind) { PointAttribute(location, kind, nullptr); }

void CVBOVertexBuffer::Unbind() { UnbindArrayBuffer(); }

void* CVBOVertexBuffer::Map(GLenum access) {
    RS()->BindArrayBuffer(m_bufferName);
    // The whole buffer is mapped. Adding m_offset gives this range's first byte, and a failed map
    // yields null. The buffer stays bound until Unmap.
    char* start = static_cast<char*>(glMapBufferARB(GL_ARRAY_BUFFER_ARB, access));
    return start ? start + m_offset : nullptr;
}

GLboolean CVBOVertexBuffer::Unmap() {
    RS()->BindArrayBuffer(m_bufferName);
    const GLboolean result = glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    // Leave nothing bound: Bind skips the array pointers when it finds its
    // buffer bound, which is only right after Bind itself bound it.
    Unbind();
    return result;
}

void CVBOVertexBuffer::FreeTriangles() {
    delete[] m_tris;
    // Resetting these lets SetTriangles and the destructor both call this without deleting the
    // array twice.
    m_tris = nullptr;
    m_numTris = 0;
}
