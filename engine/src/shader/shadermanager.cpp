// CShaderManager: shader registry, built-in shaders, file dispatch by
// extension. No GL calls. No wx.
#include "shader/shadermanager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/engine.h"
#include "core/namefold.h"
#include "shader/loaders/shaderloaders.h"
#include "texture/texturemanager.h"

namespace {
// Initial bucket count for m_index, passed to its constructor; the index still grows past it as
// shaders are registered.
constexpr size_t INDEX_BUCKET_HINT = 100;
// ReserveForFile: the fewest bytes a typical shader takes in a file (name,
// braces, one stage), and a bound on what a file's size may reserve.
constexpr size_t FILE_BYTES_PER_SHADER = 256;
// Caps the reservation from one file at 262144 shaders, which any file of 64 MiB or more reaches
// (262144 * 256 bytes).
constexpr size_t MAX_RESERVED_SHADERS = 1u << 18;
// Textures of the two built-in shaders: GetBuiltInShader(0) is the "$blue" one and
// GetBuiltInShader(1) the "$black" one.
const char* const BUILT_IN_TEXTURES[2] = {"$blue", "$black"};
}  // namespace

CShaderManager::CShaderManager() : m_index(INDEX_BUCKET_HINT) {
    // Stages hold texture references until the shaders are deleted: create
    // the texture manager first so that it is destroyed after this manager.
    CTextureManager::GetInstance();
}

// Keys are the folded name cut to SHADER_MAX_NAME_LENGTH - 1 characters. Two names whose folded
// forms agree in those first characters therefore find, create, rename and remove the same shader.
std::string CShaderManager::MakeKey(const char* name) {
    std::string key = Name_Fold(name);
    if (key.size() >= SHADER_MAX_NAME_LENGTH) key.resize(SHADER_MAX_NAME_LENGTH - 1);
    return key;
}

// Stages are released before the shader itself is deleted. Init, Shutdown and RemoveShader all
// delete shaders through here.
void CShaderManager::DeleteShader(CShader* shader) {
    shader->DeleteAllStages();
    delete shader;
}

// The built-in shader is kept out of m_shaders and m_index, so FindShader never returns it and
// Shutdown deletes it on its own.
CShader* CShaderManager::CreateBuiltInShader(const char* textureName) {
    CShader* shader = new CShader;
    shader->Reset();
    CShaderStageFixed* stage = shader->AddFixedStage();
    CTexture* texture = CTextureManager::GetInstance()->Load(textureName, true, false);
    stage->SetTexture(0, textureName);
    stage->SetTextureObject(texture);
    stage->SetWrap(0, GL_REPEAT, GL_REPEAT);
    stage->m_normalMap = true;
    // Upload reads this flag. A normal-map texture gets no driver mip generation and gets a
    // renormalised software chain instead, for any upload made after this point.
    texture->m_normalMap = true;
    return shader;
}

// Calling Init again replaces the built-in shaders and registers the loaders again; the named
// shaders already registered are left as they are.
void CShaderManager::Init() {
    for (unsigned i = 0; i < 2; ++i) {
        if (m_builtIn[i]) DeleteShader(m_builtIn[i]);
        m_builtIn[i] = CreateBuiltInShader(BUILT_IN_TEXTURES[i]);
    }
    ShaderLoaders_Register();
    // CreateShader and GetShaderForTexture refuse to run until this is set.
    m_initialized = true;
}

void CShaderManager::Shutdown() {
    for (CShader* shader : m_shaders) DeleteShader(shader);
    m_shaders.clear();
    // The index is cleared right after the deletes, because its keys are views of names owned by
    // the shaders just deleted.
    m_index.clear();
    for (CShader*& shader : m_builtIn) {
        if (shader) DeleteShader(shader);
        shader = nullptr;
    }
    m_initialized = false;
}

void CShaderManager::ReloadResources() {
    ENGINE_ASSERT(m_initialized);
    if (!m_initialized) return;
    // This only unloads. GetShaderForTexture loads a shader's resources again when the shader is
    // next looked up by texture name.
    for (CShader* shader : m_shaders) shader->UnloadResources();
    m_builtIn[1]->UnloadResources();
    m_builtIn[0]->UnloadResources();
}

CShader* CShaderManager::FindShader(const char* name) const {
    auto found = m_index.find(MakeKey(name));
    return found != m_index.end() ? found->second : nullptr;
}

// The index key is a view of shader->m_name, not of key. SetName must therefore come first, and
// the key stays valid only while the shader lives under that name.
void CShaderManager::Register(CShader* shader, const std::string& key) {
    shader->SetName(key.c_str());
    m_shaders.push_back(shader);
    m_index[std::string_view(shader->m_name)] = shader;
}

CShader* CShaderManager::CreateShader(const char* name) {
    if (!m_initialized) {
        Engine_FatalError(1, "ShaderManager not initialized. (%s:%i)\n", __FILE__, __LINE__);
        return nullptr;
    }
    const std::string key = MakeKey(name);
    auto found = m_index.find(key);
    // A second create under an equal key returns the existing shader instead of a new one.
    if (found != m_index.end()) return found->second;
    CShader* shader = new CShader;
    Register(shader, key);
    return shader;
}

CShader* CShaderManager::GetShaderForTexture(const char* textureName) {
    if (!m_initialized) {
        Engine_FatalError(1, "ShaderManager not initialized. (%s:%i)\n", __FILE__, __LINE__);
        return nullptr;
    }
    const std::string key = MakeKey(textureName);
    auto found = m_index.find(key);
    // An existing shader has its resources loaded again, which undoes ReloadResources for shaders
    // reached this way.
    if (found != m_index.end()) {
        found->second->LoadResources();
        return found->second;
    }
    // The folded key, not the caller's spelling, names the texture, so texture names that fold to
    // the same key share one texture and one shader.
    CTexture* texture = CTextureManager::GetInstance()->Load(key.c_str(), true, false);
    CShader* shader = new CShader;
    shader->Reset();  // also marks the resources as not loaded
    shader->m_nonSolid = false;
    CShaderStageFixed* stage = shader->AddFixedStage();
    stage->SetTexture(0, key.c_str());
    stage->SetTextureObject(texture);
    Register(shader, key);
    return shader;
}

void CShaderManager::RemoveShader(const char* name) {
    auto found = m_index.find(MakeKey(name));
    if (found == m_index.end()) return;
    CShader* shader = found->second;
    // The index entry is erased before the shader is deleted, because its key views the shader's
    // name. m_shaders is searched linearly.
    m_index.erase(found);
    auto listed = std::find(m_shaders.begin(), m_shaders.end(), shader);
    if (listed != m_shaders.end()) m_shaders.erase(listed);
    DeleteShader(shader);
}

bool CShaderManager::RenameShader(const char* oldName, const char* newName) {
    const std::string newKey = MakeKey(newName);
    // A name already in use fails before anything changes; this includes renaming a shader to its
    // own key.
    if (m_index.count(newKey)) return false;
    auto found = m_index.find(MakeKey(oldName));
    if (found == m_index.end()) return false;
    CShader* shader = found->second;
    // The old entry must go while its key still views the old name. SetName then rewrites that
    // name, and the new entry is made from it.
    m_index.erase(found);
    shader->SetName(newKey.c_str());
    m_index[std::string_view(shader->m_name)] = shader;
    return true;
}

std::string CShaderManager::GetFileExtension(const char* path) {
    // Everything after the first '.' in the path counts, so "a.b.shader" gives the fold of
    // "b.shader". A null path, or one without a dot, gives an empty extension.
    const char* stop = path ? std::strchr(path, '.') : nullptr;
    return Name_Fold(stop ? stop + 1 : "");
}

void CShaderManager::ReserveForFile(const char* path) {
    struct stat info;
    // A missing path or a directory reserves nothing, and the loader is still called.
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return;
    // Example: a 1 MiB file guesses 1048576 / 256 = 4096 shaders; with 10 already registered, both
    // m_shaders and m_index are reserved for 4106.
    const size_t guess = static_cast<size_t>(info.st_size) / FILE_BYTES_PER_SHADER;
    const size_t wanted = m_shaders.size() + std::min(guess, MAX_RESERVED_SHADERS);
    // When m_shaders already has room, m_index is left unreserved as well.
    if (wanted <= m_shaders.capacity()) return;
    m_shaders.reserve(wanted);
    m_index.reserve(wanted);
}

bool CShaderManager::LoadFile(const char* path) {
    if (!path) return false;
    // A file whose extension has no loader is refused before it is stat-ed.
    auto loader = m_loaders.find(GetFileExtension(path));
    if (loader == m_loaders.end()) return false;
    ReserveForFile(path);
    // A file that needs more memory than there is fails like any other bad
    // file; the shaders read before the failure stay.
    try {
        return loader->second(path);
    } catch (const std::bad_alloc&) {
        CConsole::GetInstance()->PrintError("Out of memory while reading %s.\n", path);
        return false;
    }
}

void CShaderManager::SetLoader(const char* extension, loadFunction_t load) {
    const std::string key = Name_Fold(extension);
    // A null function removes the extension's loader, so LoadFile refuses such files from then on.
    if (load)
        m_loaders[key] = load;
    else
        m_loaders.erase(key);
}

CShader* CShaderManager::GetShader(unsigned index) const {
    return index < m_shaders.size() ? m_shaders[index] : nullptr;
}

CShader* CShaderManager::GetBuiltInShader(unsigned index) const {
    return index < 2 ? m_builtIn[index] : nullptr;
}
