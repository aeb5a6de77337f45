// CShaderManager: owns every shader, by lower-cased name and in creation
// order; creates, renames and removes shaders, hands shader files to the
// reader registered for their extension, and unloads all shader resources
// on request. In messages it calls itself "ShaderManager".
// No GL calls, no GL context needed. No wx. Knows the readers only through
// ShaderLoaders_Register, which Init runs.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/core/singleton.h"
#include "document/shader/shader.h"
#include "document/shader/shaderindex.h"

class CShaderManager : public CSingleton<CShaderManager> {
    friend class CSingleton<CShaderManager>;

public:
    // A shader file reader: reads path, creating shaders through
    // CreateShader; returns false when the file could not be read.
    using loadFunction_t = bool (*)(const char* path);

    // Creates the two built-in shaders (one fixed stage each, on the
    // normal-map textures "$blue" and "$black"), registers the file readers
    // (ShaderLoaders_Register) and enters the initialised state. Calling it
    // again replaces the built-in shaders.
    void Init();
    // Deletes every shader and the built-in shaders; uninitialised again.
    void Shutdown();
    // Unloads the resources of every shader (list order, then the second and
    // the first built-in shader); each loads them again before its next
    // draw. Requires Init.
    void ReloadResources();

    // Names are folded (ASCII A to Z lowered) before every lookup. A name
    // longer than the SHADER_MAX_NAME_LENGTH - 1 bytes a shader can store is
    // never cut (two names would become one): no shader has it.

    // True when name fits a shader (at most SHADER_MAX_NAME_LENGTH - 1 bytes).
    static bool NameFits(const char* name);
    // True when a material file may give a shader this name (at most
    // SHADER_MAX_FILE_NAME_LENGTH bytes); the readers refuse longer ones.
    static bool FileNameFits(const char* name);
    // "Shader name of N bytes is longer than 510 (FIRST BYTES...)" for the
    // message about a name that does not fit.
    static std::string DescribeLongName(const char* name);

    // The shader of that name, or null.
    CShader* FindShader(const char* name) const;
    // The shader of that name, created (as after CShader::Reset) when there
    // is none. Requires Init: otherwise a fatal error and null. Null, with a
    // message, for a name that does not fit.
    CShader* CreateShader(const char* name);
    // The shader named after a texture: an existing one has its resources
    // loaded; a new one gets one fixed stage on that texture (resources not
    // yet loaded). Requires Init: otherwise a fatal error and null. Null
    // for a name that does not fit.
    CShader* GetShaderForTexture(const char* textureName);
    // Deletes the shader of that name; an unknown name changes nothing.
    void RemoveShader(const char* name);
    // Renames a shader, keeping its place in the list. False when no shader
    // has oldName, a shader already has newName (the same shader too) or
    // newName does not fit.
    bool RenameShader(const char* oldName, const char* newName);
    // Undo and redo of shader edits keep the shader objects: DetachShader
    // takes a registered shader out of the list and the index without
    // deleting it (its resources unloaded) and returns its place in the
    // list, or -1 when it is not registered; the caller owns it then.
    // AttachShader registers it again at that place (at the end when the
    // list is shorter) and takes ownership; false, changing nothing, when a
    // shader of its name is registered.
    int DetachShader(CShader* shader);
    bool AttachShader(CShader* shader, unsigned index);
    // The place of a registered shader in the list, or -1.
    int IndexOfShader(const CShader* shader) const;
    // Deletes a shader that is not registered (a detached one).
    static void DeleteDetachedShader(CShader* shader) { DeleteShader(shader); }
    // Hands path to the reader registered for its extension: the text after
    // the first full stop of the path, lower-cased ("maps/base.v2/x.shader"
    // has the extension "v2/x.shader"). An extension without a reader does
    // nothing and reports nothing. Returns the reader's result, false when
    // none ran.
    bool LoadFile(const char* path);
    // The extension LoadFile dispatches on: the text after the first full
    // stop of path, lower-cased; empty when there is none (or path is null).
    static std::string GetFileExtension(const char* path);
    // Registers the reader of an extension (compared lower-cased, without
    // the full stop: "shader", "lshader"); null removes it. The readers
    // register themselves through ShaderLoaders_Register.
    void SetLoader(const char* extension, loadFunction_t load);

    // Registered shaders in creation order (the built-in ones excluded).
    unsigned GetShaderCount() const { return static_cast<unsigned>(m_shaders.size()); }
    // null when index is not below GetShaderCount.
    CShader* GetShader(unsigned index) const;
    // The built-in shaders (0: "$blue", 1: "$black"); null before Init.
    CShader* GetBuiltInShader(unsigned index) const;
    bool IsInitialized() const { return m_initialized; }

private:
    CShaderManager();
    ~CShaderManager() { Shutdown(); }

    // A name folded and cut as the index stores it, in buffer.
    using keyBuffer_t = char[SHADER_MAX_NAME_LENGTH];
    static std::string_view MakeKey(const char* name, keyBuffer_t& buffer);
    // Names a new shader, appends it to the list and enters it in the index
    // (hash: CShaderIndex::Hash of key).
    void Register(CShader* shader, std::string_view key, uint64_t hash);
    static CShader* CreateBuiltInShader(const char* textureName);
    static void DeleteShader(CShader* shader);

    // Makes room in the index and the list for the shaders a file of that
    // many bytes may hold, so that loading does not rehash as it grows.
    void ReserveForFile(const char* path);

    // Stored name -> shader, read from the shaders' own m_name; a shader
    // leaves the index before its name changes or it is deleted.
    CShaderIndex m_index;
    std::vector<CShader*> m_shaders;                    // creation order; owned
    CShader* m_builtIn[2] = {};                         // outside index and list; owned
    bool m_initialized = false;
    std::unordered_map<std::string, loadFunction_t> m_loaders;  // extension -> reader
};
