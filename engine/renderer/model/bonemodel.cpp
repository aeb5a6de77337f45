// CBoneModel loading: picks the builder or reader by the name, then gives
// every mesh that is not skinned its vertex buffer. No wx.
#include "renderer/model/bonemodel.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "document/core/console.h"
#include "document/core/namefold.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/model/primitives.h"

namespace {
constexpr size_t VERTEX_ALIGNMENT = 16;

vertex_t* AllocateVertices(unsigned count) {
    // The size is rounded up to a multiple of the alignment, as std::aligned_alloc requires; for
    // example, 100 bytes become 112.
    const size_t bytes = (static_cast<size_t>(count) * sizeof(vertex_t) + VERTEX_ALIGNMENT - 1) /
                         VERTEX_ALIGNMENT * VERTEX_ALIGNMENT;
    // A count of zero still allocates one 16-byte block instead of asking for zero bytes.
    void* memory = std::aligned_alloc(VERTEX_ALIGNMENT, bytes ? bytes : VERTEX_ALIGNMENT);
    // A failed allocation throws, as new would.
    if (!memory) throw std::bad_alloc();
    // Zeroing means fields the builders never set, such as tangents, colours and w components,
    // start at 0.
    std::memset(memory, 0, bytes);
    return static_cast<vertex_t*>(memory);
}

// The text after the last full stop, folded; empty without one.
std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    // "Box.CBM" gives "cbm", "a.b.c" gives "c", and "$cube" gives an empty string.
    return dot == std::string::npos ? std::string() : Name_Fold(name.c_str() + dot + 1);
}
}  // namespace

// Meshes ----------------------------------------------------------------------

mesh_t::mesh_t() {
    for (matrix_t& m : boneMatrices) m = matrix_t::Identity();
}

mesh_t::~mesh_t() {
    // The buffer points at these vertices, so it is released before they are freed.
    if (vertexBuffer) CBufferManager::GetInstance()->Release(vertexBuffer);
    std::free(vertices);
    delete[] tris;
    delete[] trianglePlanes;
}

void mesh_t::Allocate(unsigned vertexCount, unsigned triangleCount) {
    std::free(vertices);
    delete[] tris;
    delete[] trianglePlanes;
    vertices = AllocateVertices(vertexCount);
    numVertices = vertexCount;
    // The index array is zeroed.
    tris = new uint32_t[static_cast<size_t>(triangleCount) * 3u]();
    trianglePlanes = new plane_t[triangleCount]();
    numTris = triangleCount;
}

// Models ----------------------------------------------------------------------

CBoneModel::~CBoneModel() {
    // Deleting the meshes runs each mesh_t destructor, which releases that mesh's vertex buffer.
    FreeMeshes();
    delete[] m_bones;
}

void CBoneModel::FreeMeshes() {
    delete[] m_meshes;
    m_meshes = nullptr;
    m_numMeshes = 0;
}

mesh_t* CBoneModel::AllocateMeshes(unsigned count) {
    FreeMeshes();
    // The returned pointer stays valid only until the next AllocateMeshes or FreeMeshes.
    m_meshes = new mesh_t[count];
    m_numMeshes = count;
    return m_meshes;
}

bool CBoneModel::Load(const char* name) {
    // A null or empty name fails without a message here.
    if (!name || !*name) return false;
    m_fileName = name;
    const std::string extension = Extension(m_fileName);
    bool read = false;
    // The extension is tested first, so "$x.cbm" reports the skeletal-file error rather than
    // reaching the primitive builder.
    if (extension == "cbm")
        CConsole::GetInstance()->PrintError("Skeletal mesh files cannot be read by this build: ^13%s\n", name);
    else if (extension == "bsp")
        CConsole::GetInstance()->PrintError("Level files cannot be read by this build: ^13%s\n", name);
    else if (name[0] == '$')
        read = BuildPrimitive(name, *this);
    else
        CConsole::GetInstance()->PrintError("Unknown model type %s.\n", name);
    // Buffers are created only when building succeeded.
    return read && CreateMeshBuffers();
}

bool CBoneModel::CreateMeshBuffers() {
    bool ok = true;
    for (unsigned i = 0; i < m_numMeshes; ++i) {
        mesh_t& mesh = m_meshes[i];
        if (mesh.skinned) continue;  // skinned meshes get their buffers per instance
        CVertexBuffer* buffer = CBufferManager::GetInstance()->Create(
            mesh.vertices, mesh.numVertices, true, GL_STATIC_DRAW_ARB, m_fileName.c_str());
        mesh.vertexBuffer = buffer;
        if (!buffer) {
            ok = false;
            // A failed Create leaves vertexBuffer null, and the remaining meshes still get their
            // buffers.
            continue;
        }
        buffer->m_vertices = mesh.vertices;
        // The vertex count is set before SetTriangles, because the index check compares against
        // it.
        buffer->m_numVertices = mesh.numVertices;
        // SetTriangles is called before ok is read, so each later mesh still gets its list after
        // an earlier failure.
        ok = buffer->SetTriangles(mesh.tris, mesh.numTris) && ok;
    }
    return ok;
}
