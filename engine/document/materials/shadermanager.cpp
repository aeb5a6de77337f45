// CShaderManager: shader registry, built-in shaders, file dispatch by
// extension. No GL calls. No wx.
#include "document/materials/shadermanager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/core/namefold.h"
#include "document/materials/shaderloaders.h"
#include "document/texture/texturemanager.h"

namespace {
// Initial capacity of the index, so the first shaders are added without growing it.
constexpr size_t INDEX_SIZE_HINT = 100;
// ReserveForFile: the fewest bytes a typical shader takes in a file (name,
// braces, one stage), and a bound on what a file's size may reserve.
constexpr size_t FILE_BYTES_PER_SHADER = 256;
// 1 << 18 is 262144 shaders. At 256 bytes each, only files up to 67,108,864 bytes raise the
// reservation; larger files reserve no more.
constexpr size_t MAX_RESERVED_SHADERS = 1u << 18;
// Order matches m_builtIn: slot 0 gets "$blue", slot 1 gets "$black".
const char* const BUILT_IN_TEXTURES[2] = {"$blue", "$black"};
}  // namespace

CShaderManager::CShaderManager() {
    m_index.Reserve(INDEX_SIZE_HINT);
    // Stages hold texture references until the shaders are deleted: create
    // the texture manager first so that it is destroyed after this manager.
    CTextureManager::GetInstance();
}

// The view points into buffer, so buffer must outlive every use of the key. Register and
// RenameShader pass key.data() to SetName as a C string, which relies on the folded name in buffer
// being terminated.
std::string_view CShaderManager::MakeKey(const char* name, keyBuffer_t& buffer) {
    return Name_FoldInto(name, buffer, sizeof buffer);
}

// The stages are deleted through the shader before the shader itself.
void CShaderManager::DeleteShader(CShader* shader) {
    shader->DeleteAllStages();
    delete shader;
}

// Reset runs before AddFixedStage so the stage is added to a cleared shader. The stage and its
// texture are both marked as normal maps.
CShader* CShaderManager::CreateBuiltInShader(const char* textureName) {
    CShader* shader = new CShader;
    shader->Reset();
    CShaderStageFixed* stage = shader->AddFixedStage();
    CTexture* texture = CTextureManager::GetInstance()->Load(textureName, true, false);
    stage->SetTexture(0, textureName);
    stage->SetTextureObject(texture);
    stage->SetWrap(0, GL_REPEAT, GL_REPEAT);
    stage->m_normalMap = true;
    texture->m_normalMap = true;
    return shader;
}

void CShaderManager::Init() {
    // A previous built-in shader is deleted before being replaced, so calling Init again does not
    // keep the old objects. m_initialized is set only after the readers are registered.
    for (unsigned i = 0; i < 2; ++i) {
        if (m_builtIn[i]) DeleteShader(m_builtIn[i]);
        m_builtIn[i] = CreateBuiltInShader(BUILT_IN_TEXTURES[i]);
    }
    ShaderLoaders_Register();
    m_initialized = true;
}

void CShaderManager::Shutdown() {
    // The list and the index are cleared after deleting, so neither keeps a pointer to a deleted
    // shader. The built-in slots are set to null, so the destructor's later Shutdown deletes
    // nothing twice.
    for (CShader* shader : m_shaders) DeleteShader(shader);
    m_shaders.clear();
    m_index.Clear();
    for (CShader*& shader : m_builtIn) {
        if (shader) DeleteShader(shader);
        shader = nullptr;
    }
    m_initialized = false;
}

void CShaderManager::ReloadResources() {
    ENGINE_ASSERT(m_initialized);
    // The early return keeps the call harmless when the assertion does not stop the program;
    // before Init the built-in slots may be null.
    if (!m_initialized) return;
    for (CShader* shader : m_shaders) shader->UnloadResources();
    m_builtIn[1]->UnloadResources();
    m_builtIn[0]->UnloadResources();
}

bool CShaderManager::NameFits(const char* name) {
    // Null counts as fitting. At most SHADER_MAX_NAME_LENGTH - 1 bytes leaves room for the
    // terminator in a keyBuffer_t.
    return !name || std::strlen(name) <= SHADER_MAX_NAME_LENGTH - 1;
}

bool CShaderManager::FileNameFits(const char* name) {
    return !name || std::strlen(name) <= SHADER_MAX_FILE_NAME_LENGTH;
}

// %.*s quotes at most SHOWN bytes of the name, and snprintf cuts the whole message to 159
// characters. A null name reports a length of 0.
std::string CShaderManager::DescribeLongName(const char* name) {
    constexpr int SHOWN = 40;  // bytes of the name quoted
    char text[160];
    std::snprintf(text, sizeof text, "Shader name of %zu bytes is longer than %u (%.*s...)",
                  std::strlen(name ? name : ""), SHADER_MAX_FILE_NAME_LENGTH, SHOWN, name ? name : "");
    return text;
}

CShader* CShaderManager::FindShader(const char* name) const {
    // A name that is too long returns null before folding, so it can never match a shorter stored
    // key.
    if (!NameFits(name)) return nullptr;
    keyBuffer_t buffer;
    return m_index.Find(MakeKey(name, buffer));
}

void CShaderManager::Register(CShader* shader, std::string_view key, uint64_t hash) {
    // The name is set before Insert because the index reads names from the shaders themselves.
    shader->SetName(key.data());
    m_shaders.push_back(shader);
    m_index.Insert(shader, hash);
}

CShader* CShaderManager::CreateShader(const char* name) {
    if (!m_initialized) {
        Engine_FatalError(1, "ShaderManager not initialized. (%s:%i)\n", __FILE__, __LINE__);
        return nullptr;
    }
    if (!NameFits(name)) {
        CConsole::GetInstance()->PrintError("%s.\n", DescribeLongName(name).c_str());
        return nullptr;
    }
    keyBuffer_t buffer;
    const std::string_view key = MakeKey(name, buffer);
    // The hash is computed once and reused for both Find and Insert.
    const uint64_t hash = CShaderIndex::Hash(key);
    // An existing shader is returned unchanged, not reset, so creating the same name twice yields
    // the same object.
    if (CShader* found = m_index.Find(key, hash)) return found;
    CShader* shader = new CShader;
    Register(shader, key, hash);
    return shader;
}

CShader* CShaderManager::GetShaderForTexture(const char* textureName) {
    if (!m_initialized) {
        Engine_FatalError(1, "ShaderManager not initialized. (%s:%i)\n", __FILE__, __LINE__);
        return nullptr;
    }
    if (!NameFits(textureName)) return nullptr;
    keyBuffer_t buffer;
    const std::string_view key = MakeKey(textureName, buffer);
    const uint64_t hash = CShaderIndex::Hash(key);
    if (CShader* found = m_index.Find(key, hash)) {
        found->LoadResources();
        return found;
    }
    // The texture is loaded by the folded key, not by the name as given.
    CTexture* texture = CTextureManager::GetInstance()->Load(key.data(), true, false);
    CShader* shader = new CShader;
    // Reset runs first so the m_nonSolid value below is not overwritten.
    shader->Reset();  // also marks the resources as not loaded
    shader->m_nonSolid = false;
    CShaderStageFixed* stage = shader->AddFixedStage();
    stage->SetTexture(0, key.data());
    stage->SetTextureObject(texture);
    Register(shader, key, hash);
    return shader;
}

void CShaderManager::RemoveShader(const char* name) {
    if (!NameFits(name)) return;
    keyBuffer_t buffer;
    const std::string_view key = MakeKey(name, buffer);
    CShader* shader = m_index.Find(key);
    if (!shader) return;
    // Order: out of the index, then out of the list, then deleted, so no structure keeps the freed
    // pointer.
    m_index.Erase(key);
    auto listed = std::find(m_shaders.begin(), m_shaders.end(), shader);
    if (listed != m_shaders.end()) m_shaders.erase(listed);
    DeleteShader(shader);
}

bool CShaderManager::RenameShader(const char* oldName, const char* newName) {
    if (!NameFits(oldName) || !NameFits(newName)) return false;
    keyBuffer_t newBuffer, oldBuffer;
    const std::string_view newKey = MakeKey(newName, newBuffer);
    const uint64_t newHash = CShaderIndex::Hash(newKey);
    // Checked before the old name is looked up, so renaming a shader to its own name also returns
    // false.
    if (m_index.Find(newKey, newHash)) return false;
    const std::string_view oldKey = MakeKey(oldName, oldBuffer);
    CShader* shader = m_index.Find(oldKey);
    if (!shader) return false;
    // The old key leaves the index before SetName, since the index reads the stored name. The list
    // entry is not touched, so the shader keeps its place.
    m_index.Erase(oldKey);
    shader->SetName(newKey.data());
    m_index.Insert(shader, newHash);
    return true;
}

int CShaderManager::IndexOfShader(const CShader* shader) const {
    // Linear search, so cost grows with the number of shaders.
    auto listed = std::find(m_shaders.begin(), m_shaders.end(), shader);
    return listed == m_shaders.end() ? -1 : static_cast<int>(listed - m_shaders.begin());
}

int CShaderManager::DetachShader(CShader* shader) {
    const int index = IndexOfShader(shader);
    if (index < 0) return -1;
    keyBuffer_t buffer;
    // The index entry is found through the shader's current stored name and removed before the
    // list entry.
    m_index.Erase(MakeKey(shader->GetName(), buffer));
    m_shaders.erase(m_shaders.begin() + index);
    shader->UnloadResources();
    return index;
}

bool CShaderManager::AttachShader(CShader* shader, unsigned index) {
    if (!shader) return false;
    keyBuffer_t buffer;
    const std::string_view key = MakeKey(shader->GetName(), buffer);
    const uint64_t hash = CShaderIndex::Hash(key);
    // A duplicate name is refused before anything is inserted, so a false result changes nothing.
    if (m_index.Find(key, hash)) return false;
    // The place is clamped to the list size. For example, index 7 in a list of 3 inserts at
    // position 3, the end.
    m_shaders.insert(m_shaders.begin() + std::min<size_t>(index, m_shaders.size()), shader);
    m_index.Insert(shader, hash);
    return true;
}

std::string CShaderManager::GetFileExtension(const char* path) {
    // Examples: "notes.TXT" gives "txt", and "noext" gives "".
    const char* stop = path ? std::strchr(path, '.') : nullptr;
    return Name_Fold(stop ? stop + 1 : "");
}

void CShaderManager::ReserveForFile(const char* path) {
    struct stat info;
    // If stat fails or the path is not a regular file, nothing is reserved and loading continues
    // anyway.
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return;
    // For example, a 1,048,576-byte file gives 4096, added to the current shader count.
    const size_t guess = static_cast<size_t>(info.st_size) / FILE_BYTES_PER_SHADER;
    const size_t wanted = m_shaders.size() + std::min(guess, MAX_RESERVED_SHADERS);
    m_shaders.reserve(wanted);
    m_index.Reserve(wanted);
}

bool CShaderManager::LoadFile(const char* path) {
    if (!path) return false;
    auto loader = m_loaders.find(GetFileExtension(path));
    if (loader == m_loaders.end()) return false;
    ReserveForFile(path);
    // A file that needs more memory than there is fails like any other bad
    // file; the shaders read before the failure stay.
    try {
        // Only std::bad_alloc is caught; any other exception from a reader passes to the caller.
        return loader->second(path);
    } catch (const std::bad_alloc&) {
        CConsole::GetInstance()->PrintError("Out of memory while reading %s.\n", path);
        return false;
    }
}

void CShaderManager::SetLoader(const char* extension, loadFunction_t load) {
    // The extension is folded, so "SHADER" and "shader" name the same reader.
    const std::string key = Name_Fold(extension);
    if (load)
        m_loaders[key] = load;
    else
        m_loaders.erase(key);
}

CShader* CShaderManager::GetShader(unsigned index) const {
    return index < m_shaders.size() ? m_shaders[index] : nullptr;
}

CShader* CShaderManager::GetBuiltInShader(unsigned index) const {
    // Any index of 2 or more returns null.
    return index < 2 ? m_builtIn[index] : nullptr;
}
