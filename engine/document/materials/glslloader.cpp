// The .glsl description reader: reads the file through the virtual file
// system, runs it as its own chunk in the script host's sandbox and reads the
// three lists it assigned with raw access only, within the format's limits,
// so no script code runs while reading and no list drives a long loop.
// No GL calls here except through the program it fills. No wx.
#include "document/materials/glslloader.h"

#include <lua.hpp>

#include <cstring>
#include <string_view>

#include "document/core/console.h"
#include "document/core/fileobject.h"
#include "document/materials/tablebounds.h"
#include "document/script/scriptmanager.h"

namespace {

// Registry key of the constants table (its address is the key).
char s_constantsKey;

const char* const INCORRECT_TYPE = "Incorrect parameter type. ^13(%s, cmd: %s).\n";

struct constant_t {
    const char* name;
    int value;
};
const constant_t CONSTANTS[] = {
    {"ATTRIBUTE_BINORMAL", 0},
    {"ATTRIBUTE_TANGENT", 1},
    {"ATTRIBUTE_WEIGHT", 2},
};
constexpr int ATTRIBUTE_KINDS = 3;

// Runs protected: builds the constants table and stores it in the registry.
int BuildConstants(lua_State* L) {
    lua_createtable(L, 0, static_cast<int>(std::size(CONSTANTS)));
    for (const constant_t& constant : CONSTANTS) {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_constantsKey);
    return 0;
}

// Pushes the constants table, building it first when the state lacks it.
bool PushConstants(lua_State* L) {
    if (!lua_checkstack(L, 4)) return false;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &s_constantsKey) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    if (!CGLSLLoader::Init()) return false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &s_constantsKey);
    return true;
}

// One file's reading: the place for messages and the message budget.
class CDescriptionReader {
public:
    CDescriptionReader(lua_State* L, const char* file, glslDescription_t& out)
        : m_state(L), m_file(file), m_out(out) {}
    ~CDescriptionReader();

    // Reads the three lists from the environment table at index.
    void ReadGlobals(int environment);

private:
    void Report(const char* format, const char* command);
    void ReadShaderList(int list, const char* key, std::vector<std::string>& out);
    void ReadAttributes(int list);
    bool ReadAttribute(int entry);

    lua_State* m_state;
    const char* m_file;
    glslDescription_t& m_out;
    int m_messages = 0;  // reports made, printed or not
};

CDescriptionReader::~CDescriptionReader() {
    if (m_messages > GLSL_MAX_MESSAGES)
        CConsole::GetInstance()->PrintError("%i more message(s) suppressed ^13(%s).\n",
                                            m_messages - GLSL_MAX_MESSAGES, m_file);
}

void CDescriptionReader::Report(const char* format, const char* command) {
    if (++m_messages <= GLSL_MAX_MESSAGES)
        CConsole::GetInstance()->PrintError(format, m_file, command);
}

void CDescriptionReader::ReadGlobals(int environment) {
    lua_State* L = m_state;
    lua_pushnil(L);
    while (lua_next(L, environment)) {
        const int value = lua_gettop(L);
        if (lua_type(L, value - 1) != LUA_TSTRING) {
            Report("Skipped a key/value pair. Key was not a string. ^13(%s, %s).\n",
                   "Globals Parser");
        } else {
            size_t length = 0;
            const char* text = lua_tolstring(L, value - 1, &length);
            const std::string_view key(text, length);
            if (key == "vertexShaders")
                ReadShaderList(value, "vertexShaders", m_out.vertexShaders);
            else if (key == "fragmentShaders")
                ReadShaderList(value, "fragmentShaders", m_out.fragmentShaders);
            else if (key == "attributes")
                ReadAttributes(value);
        }
        lua_settop(L, value - 1);
    }
}

// A list of at most GLSL_MAX_SHADER_FILES names. Only elements 1 to the
// list's length are read, and only when that length is within the limit,
// so a length Lua reports as huge costs nothing.
void CDescriptionReader::ReadShaderList(int list, const char* key, std::vector<std::string>& out) {
    lua_State* L = m_state;
    if (lua_type(L, list) != LUA_TTABLE) return Report(INCORRECT_TYPE, key);
    const lua_Unsigned count = lua_rawlen(L, list);
    if (count > GLSL_MAX_SHADER_FILES)
        return Report("Too many shaders defined. ^13(%s, cmd: %s).\n", key);
    for (lua_Unsigned i = 1; i <= count; ++i) {
        if (lua_rawgeti(L, list, static_cast<lua_Integer>(i)) == LUA_TSTRING)
            out.emplace_back(lua_tostring(L, -1));  // up to a zero byte
        else
            Report("String expected. ^13(%s, cmd: %s).\n", key);
        lua_pop(L, 1);
    }
}

void CDescriptionReader::ReadAttributes(int list) {
    lua_State* L = m_state;
    if (lua_type(L, list) != LUA_TTABLE) return Report(INCORRECT_TYPE, "attributes");
    const lua_Unsigned count = lua_rawlen(L, list);
    if (count > GLSL_MAX_ATTRIBUTES)
        return Report("Too many uniforms defined. ^13(%s, cmd: %s).\n", "attributes");
    for (lua_Unsigned i = 1; i <= count; ++i) {
        if (lua_rawgeti(L, list, static_cast<lua_Integer>(i)) != LUA_TTABLE)
            Report("Table expected. ^13(%s, cmd: %s).\n", "attributes");
        else if (!ReadAttribute(lua_gettop(L)))
            Report(INCORRECT_TYPE, "attributes");
        lua_pop(L, 1);
    }
}

// {name, kind}: exactly two elements, a string and a number whose integer
// part is an attribute kind.
bool CDescriptionReader::ReadAttribute(int entry) {
    lua_State* L = m_state;
    if (lua_rawlen(L, entry) != 2) return false;
    const bool isName = lua_rawgeti(L, entry, 1) == LUA_TSTRING;
    const bool isNumber = lua_rawgeti(L, entry, 2) == LUA_TNUMBER;
    const lua_Number kind = isNumber ? lua_tonumber(L, -1) : -1;
    // NaN and numbers out of range fail the comparison.
    const bool isKind = kind > -1 && kind < ATTRIBUTE_KINDS;
    if (isName && isNumber && isKind)
        m_out.attributes.push_back({lua_tostring(L, -2), static_cast<int>(kind)});
    lua_pop(L, 2);
    return isName && isNumber && isKind;
}

// Reads the whole file into text, up to its first zero byte; false (with a
// message where one is due) when there is nothing to run.
bool ReadFileText(const char* path, std::string& text) {
    CFileObject file(eFileType_VFS);
    if (!file.Open(path, "rb")) {
        CConsole::GetInstance()->PrintError("Unable to open glsl file %s.\n", path);
        return false;
    }
    const long size = file.GetFileSize(path);
    if (size <= 0) return false;
    if (size > GLSL_MAX_DESCRIPTION_BYTES) {
        CConsole::GetInstance()->PrintError(
            "Glsl file %s is too large (%li bytes, at most %li).\n", path, size,
            GLSL_MAX_DESCRIPTION_BYTES);
        return false;
    }
    text.assign(static_cast<size_t>(size), '\0');
    const int read = file.Read(text.data(), text.size());
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
    text.resize(std::strlen(text.c_str()));
    return true;
}

}  // namespace

bool CGLSLLoader::Init() { return Loader_BuildConstants(&BuildConstants, "the .glsl constants"); }

void CGLSLLoader::ReadText(const char* name, const char* text, size_t length,
                           glslDescription_t& description) {
    description = glslDescription_t();
    CScriptManager* scripts = CScriptManager::GetInstance();
    if (!scripts->IsInitialized()) return;
    lua_State* L = scripts->GetState();
    const int top = lua_gettop(L);
    if (!PushConstants(L)) return;
    // Script errors are reported, not fatal, while the description runs.
    const bool errorsFatal = scripts->m_errorsFatal;
    scripts->m_errorsFatal = false;
    const std::string chunkName = std::string("@") + name;
    if (scripts->RunSandboxed(text, length, chunkName.c_str(), lua_gettop(L))) {
        CDescriptionReader reader(L, name, description);
        reader.ReadGlobals(lua_gettop(L));
    } else if (scripts->GetLastSandboxFailure() == CScriptManager::eSandboxFailure_Compile) {
        CConsole::GetInstance()->PrintError(
            "Scripting error occured during shader parsing ^13(%s).\n", name);
    }
    scripts->m_errorsFatal = errorsFatal;
    lua_settop(L, top);
}

void CGLSLLoader::ReadDescription(const char* path, glslDescription_t& description) {
    description = glslDescription_t();
    if (!path || !*path) return;
    std::string text;
    if (ReadFileText(path, text)) ReadText(path, text.data(), text.size(), description);
}
