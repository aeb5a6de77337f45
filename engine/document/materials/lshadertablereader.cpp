// Reading the stage tables of a .lshader block: the checks of every stage
// key's value, texture records, tcMods, colour generation and uniforms.
// No GL calls. No wx.
//
// Sections: value helpers; keys of both stage kinds; texture keys; colour
// generation; GLSL keys (textures, uniforms); key tables and traversal;
// lists.
#include "document/materials/lshadertablereader.h"

#include "document/materials/keyindex.h"
#include "document/materials/tablebounds.h"

#include <lua.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <iterator>
#include <utility>
#include <vector>

#include "document/core/console.h"
#include "document/shader/shader.h"
#include "document/shader/shaderkeys.h"

namespace {

const char* const INCORRECT_TYPE = "Incorrect parameter type. ^13(%s, cmd: %s, shader: %s).\n";
const char* const TABLE_EXPECTED = "Table expected. ^13(%s, cmd: %s, shader: %s).\n";
const char* const UNRECOGNIZED = "Unrecognized command. ^13(%s, cmd: %s, shader: %s).\n";
const char* const TOO_MANY_VALUES = "Too many uniform values defined. ^13(%s, cmd: %s, shader: %s).\n";
const char* const TOO_MANY_KEYS =
    "Too many keys in one table, the rest were skipped. ^13(%s, cmd: %s, shader: %s).\n";

// Room on the Lua stack that reading one block needs at most.
constexpr int READER_STACK_ROOM = 16;

// Where a key's value goes.
struct stageTarget_t {
    CShaderStage* stage;
    CShaderStageFixed* fixed;  // null for a GLSL stage
    CShaderStageGLSL* glsl;    // null for a fixed stage
    unsigned texIdx;           // texture record; 0 for a fixed stage
};

// Applies the value at index to the target; false when the value has the
// wrong form (the caller reports it). Readers that report their own
// problems return true.
using keyReader_t = bool (*)(const CLShaderTableReader& reader, int value,
                             const stageTarget_t& target);
struct stageKey_t {
    std::string_view key;
    keyReader_t read;
};

// ---- Value helpers ----------------------------------------------------------

bool GetNumber(lua_State* L, int index, double& out) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    out = lua_tonumber(L, index);
    return true;
}

// Elements first .. first + count - 1 of the table at index, all numbers.
bool GetNumbers(lua_State* L, int table, int count, double* out, int first = 1) {
    if (!lua_istable(L, table)) return false;
    for (int i = 0; i < count; ++i) {
        lua_rawgeti(L, table, first + i);
        const bool isNumber = GetNumber(L, -1, out[i]);
        lua_pop(L, 1);
        if (!isNumber) return false;
    }
    return true;
}

// A number in single precision; numbers beyond its range become infinite.
float ToFloat(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

// A number truncated toward zero; false when it is not finite or does not
// fit an int.
bool Truncate(double value, int& out) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
    out = static_cast<int>(value);
    return true;
}

// A 32-bit mask: 0 to 0xFFFFFFFF, or a negative int in two's complement.
bool TruncateMask(double value, uint32_t& out) {
    if (!(value > -2147483649.0 && value < 4294967296.0)) return false;
    out = value < 0 ? static_cast<uint32_t>(static_cast<int32_t>(value))
                    : static_cast<uint32_t>(value);
    return true;
}

bool ToBool(double value, bool& out) {
    int truncated;
    if (!Truncate(value, truncated) || (truncated != 0 && truncated != 1)) return false;
    out = truncated == 1;
    return true;
}

bool GetBool(lua_State* L, int index, bool& out) {
    double value;
    return GetNumber(L, index, value) && ToBool(value, out);
}

using accept_t = bool (*)(int value);

bool ToEnum(double value, accept_t accept, int& out) {
    return Truncate(value, out) && accept(out);
}

bool GetEnums(lua_State* L, int table, int count, accept_t accept, int* out) {
    double values[4];
    if (count > 4 || !GetNumbers(L, table, count, values)) return false;
    for (int i = 0; i < count; ++i)
        if (!ToEnum(values[i], accept, out[i])) return false;
    return true;
}

bool IsComparison(int v) { return v >= GL_NEVER && v <= GL_ALWAYS; }
bool IsBlendFactor(int v) {
    return v == GL_ZERO || v == GL_ONE || (v >= GL_SRC_COLOR && v <= GL_SRC_ALPHA_SATURATE);
}
bool IsStencilOp(int v) {
    return v == GL_ZERO || v == GL_KEEP || v == GL_REPLACE || v == GL_INCR || v == GL_DECR ||
           v == GL_INVERT;
}
bool IsCullFace(int v) { return v == GL_FRONT || v == GL_BACK || v == GL_FRONT_AND_BACK; }
bool IsWrap(int v) { return v == GL_CLAMP || v == GL_REPEAT || v == GL_CLAMP_TO_EDGE; }
bool IsMagFilter(int v) { return v == GL_NEAREST || v == GL_LINEAR; }
bool IsMinFilter(int v) {
    return IsMagFilter(v) || v == GL_NEAREST_MIPMAP_NEAREST || v == GL_LINEAR_MIPMAP_NEAREST ||
           v == GL_LINEAR_MIPMAP_LINEAR;
}
bool IsWaveForm(int v) { return v >= 0 && v < WAVE_COUNT; }

// The string at index (its text up to a zero byte), or null.
const char* GetString(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : nullptr;
}

// ---- Keys of both stage kinds ----------------------------------------------

bool ReadBlendFunc(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    lua_State* L = r.State();
    int pair[2];
    double shorthand;
    if (GetNumber(L, value, shorthand)) {
        int key;
        if (!Truncate(shorthand, key)) return false;
        if (key == GL_ADD) {
            pair[0] = GL_ONE;
            pair[1] = GL_ONE;
        } else if (key == GL_BLEND) {
            pair[0] = GL_SRC_ALPHA;
            pair[1] = GL_ONE_MINUS_SRC_ALPHA;
        } else {
            return false;
        }
    } else if (!lua_istable(L, value) || lua_rawlen(L, value) != 2 ||
               !GetEnums(L, value, 2, &IsBlendFactor, pair)) {
        return false;
    }
    t.stage->m_blendSrc = static_cast<GLenum>(pair[0]);
    t.stage->m_blendDst = static_cast<GLenum>(pair[1]);
    t.stage->UpdateBlendCategory();
    return true;
}

bool ReadAlphaFunc(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double numbers[2];
    int function;
    if (!GetNumbers(r.State(), value, 2, numbers) || !Truncate(numbers[0], function)) return false;
    if (function == 0) {
        t.stage->m_alphaTest = false;
    } else if (IsComparison(function)) {
        t.stage->m_alphaFunc = static_cast<GLenum>(function);
        t.stage->m_alphaRef = ToFloat(numbers[1]);
    } else {
        return false;
    }
    return true;
}

bool ReadDepthFunc(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double number;
    int function;
    if (!GetNumber(r.State(), value, number) || !Truncate(number, function)) return false;
    if (function == 0)
        t.stage->m_depthTest = false;
    else if (IsComparison(function))
        t.stage->m_depthFunc = static_cast<GLenum>(function);
    else
        return false;
    return true;
}

bool ReadStencilFunc(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double numbers[3];
    int function, reference;
    uint32_t mask;
    if (!GetNumbers(r.State(), value, 3, numbers) || !Truncate(numbers[0], function) ||
        !Truncate(numbers[1], reference) || !TruncateMask(numbers[2], mask))
        return false;
    if (function == 0) {
        t.stage->m_stencilTest = false;
    } else if (IsComparison(function)) {
        t.stage->m_stencilFunc = static_cast<GLenum>(function);
        t.stage->m_stencilRef = reference;
        t.stage->m_stencilFuncMask = mask;
    } else {
        return false;
    }
    return true;
}

bool ReadStencilOp(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    int ops[3];
    if (!GetEnums(r.State(), value, 3, &IsStencilOp, ops)) return false;
    t.stage->m_stencilFail = static_cast<GLenum>(ops[0]);
    t.stage->m_stencilZFail = static_cast<GLenum>(ops[1]);
    t.stage->m_stencilZPass = static_cast<GLenum>(ops[2]);
    return true;
}

bool ReadCullFace(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double number;
    int face;
    if (!GetNumber(r.State(), value, number) || !ToEnum(number, &IsCullFace, face)) return false;
    t.stage->m_cullFace = static_cast<GLenum>(face);
    return true;
}

bool ReadColorMask(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double numbers[4];
    bool mask[4];
    if (!GetNumbers(r.State(), value, 4, numbers)) return false;
    for (int i = 0; i < 4; ++i)
        if (!ToBool(numbers[i], mask[i])) return false;
    for (int i = 0; i < 4; ++i) t.stage->m_colorMask[i] = mask[i];
    return true;
}

bool ReadBorder2D(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double n[6];
    if (!GetNumbers(r.State(), value, 6, n)) return false;
    float* const fields[3] = {t.stage->m_guiImageSize, t.stage->m_guiImageBorderSize,
                              t.stage->m_guiBorderSize};
    for (int i = 0; i < 6; ++i) fields[i / 2][i % 2] = ToFloat(n[i]);
    return true;
}

bool ReadFlareParams(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double n[3];
    if (!GetNumbers(r.State(), value, 3, n)) return false;
    for (int i = 0; i < 3; ++i) t.stage->m_flareParams[i] = ToFloat(n[i]);
    return true;
}

// ---- Texture keys (a fixed stage, or one record of a GLSL stage) ------------

bool ReadWrap(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    int modes[2];
    if (!GetEnums(r.State(), value, 2, &IsWrap, modes)) return false;
    t.stage->SetWrap(t.texIdx, static_cast<GLenum>(modes[0]), static_cast<GLenum>(modes[1]));
    return true;
}

bool ReadFilter(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    double numbers[2];
    int minFilter, magFilter;
    if (!GetNumbers(r.State(), value, 2, numbers) || !ToEnum(numbers[0], &IsMinFilter, minFilter) ||
        !ToEnum(numbers[1], &IsMagFilter, magFilter))
        return false;
    t.stage->SetFilter(t.texIdx, static_cast<GLenum>(minFilter), static_cast<GLenum>(magFilter));
    return true;
}

bool ReadTexMap(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    const char* name = GetString(r.State(), value);
    if (!name) return false;
    t.stage->SetTexture(t.texIdx, name);
    return true;
}

// Parameters each tcMod kind takes, in TCMOD_ order.
constexpr int TCMOD_PARAMETER_COUNT[TCMOD_COUNT] = {2, 1, 2, 2, 4, 5, 6};

// One tcMod entry {kind, parameters...} at index; false when malformed.
bool ReadTCModEntry(lua_State* L, int entry, const stageTarget_t& t) {
    double kindNumber;
    int kind;
    if (!GetNumbers(L, entry, 1, &kindNumber) || !Truncate(kindNumber, kind) || kind < 0 ||
        kind >= TCMOD_COUNT)
        return false;
    double given[STAGE_MAX_TCMOD_PARAMS] = {};
    if (!GetNumbers(L, entry, TCMOD_PARAMETER_COUNT[kind], given, 2)) return false;
    int wave;
    if (kind == TCMOD_STRETCH && !ToEnum(given[0], &IsWaveForm, wave)) return false;
    float params[STAGE_MAX_TCMOD_PARAMS];
    for (unsigned i = 0; i < STAGE_MAX_TCMOD_PARAMS; ++i) params[i] = ToFloat(given[i]);
    t.stage->AddTCMod(t.texIdx, static_cast<unsigned>(kind), params);
    return true;
}

bool ReadTCMods(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    lua_State* L = r.State();
    if (!lua_istable(L, value)) return false;
    // Every entry, good or bad, takes one of the list's places.
    const unsigned count = Table_ListLength(L, value, STAGE_MAX_TCMODS);
    for (unsigned i = 1; i <= count && i <= STAGE_MAX_TCMODS; ++i) {
        lua_rawgeti(L, value, static_cast<lua_Integer>(i));
        const int entry = lua_gettop(L);
        if (!lua_istable(L, entry) || !ReadTCModEntry(L, entry, t)) r.Report(INCORRECT_TYPE, "tcMod");
        lua_pop(L, 1);
    }
    if (count > STAGE_MAX_TCMODS)
        r.Report("Too many tcMods defined. ^13(%s, cmd: %s, shader: %s).\n", "tcMod");
    return true;
}

// ---- Colour generation (fixed stages) --------------------------------------

bool ReadRGBGen(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    lua_State* L = r.State();
    double kindNumber;
    int kind;
    if (!GetNumbers(L, value, 1, &kindNumber) || !Truncate(kindNumber, kind) || kind < 0 ||
        kind >= RGBGEN_COUNT)
        return false;
    double given[5] = {};
    const int count = kind == RGBGEN_WAVE ? 5 : kind == RGBGEN_TRANSLATE ? 4 : 0;
    if (!GetNumbers(L, value, count, given, 2)) return false;
    int wave;
    if (kind == RGBGEN_WAVE && !ToEnum(given[0], &IsWaveForm, wave)) return false;
    float params[5];
    for (int i = 0; i < 5; ++i) params[i] = ToFloat(given[i]);
    t.fixed->SetRGBGen(kind, params);
    return true;
}

// ---- GLSL keys ---------------------------------------------------------------

bool ReadProgram(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    const char* name = GetString(r.State(), value);
    if (!name) return false;
    t.glsl->SetProgramName(name);
    return true;
}

// Reads one texture table at index into record texIdx of the target.
void ReadTextureTable(const CLShaderTableReader& r, int table, const stageTarget_t& t);

// Calls read(element index, element position from 1) for every table
// element of the list at value, up to its first missing element; reports
// other elements as command. At most limit elements: a longer list is
// reported with tooMany and read not at all.
template <class F>
bool ReadTableList(const CLShaderTableReader& r, int value, const char* command,
                   const char* tooMany, unsigned limit, F&& read) {
    lua_State* L = r.State();
    if (!lua_istable(L, value)) return false;
    const unsigned count = Table_ListLength(L, value, limit);
    if (count > limit) {
        r.Report(tooMany, command);
        return true;
    }
    for (unsigned i = 1; i <= count; ++i) {
        lua_rawgeti(L, value, static_cast<lua_Integer>(i));
        if (lua_istable(L, -1))
            read(lua_gettop(L), i);
        else
            r.Report(TABLE_EXPECTED, command);
        lua_pop(L, 1);
    }
    return true;
}

bool ReadTextures(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    return ReadTableList(r, value, "textures",
                         "Too many textures defined. ^13(%s, cmd: %s, shader: %s).\n",
                         STAGE_MAX_TEXTURES, [&](int table, unsigned position) {
                             stageTarget_t record = t;
                             record.texIdx = position - 1;
                             ReadTextureTable(r, table, record);
                         });
}

// The element size of a uniform entry whose element 2 is on the top: the
// length of a table, 1 for a number; above the per-uniform cap for a table
// longer than that.
unsigned UniformElementSize(lua_State* L) {
    if (lua_type(L, -1) != LUA_TTABLE) return 1;
    return Table_ListLength(L, -1, LSHADER_MAX_UNIFORM_VALUES);
}

// Values of a uniform entry from element 2 to element count: numbers, or
// tables of size numbers. False when an element breaks the form.
bool GetUniformValues(lua_State* L, int entry, unsigned count, unsigned size, bool tables,
                      std::vector<float>& values) {
    for (unsigned j = 2; j <= count; ++j) {
        lua_rawgeti(L, entry, static_cast<lua_Integer>(j));
        bool valid = tables ? lua_istable(L, -1) && Table_ListLength(L, -1, size) == size
                            : lua_type(L, -1) == LUA_TNUMBER;
        for (unsigned k = 1; valid && k <= size; ++k) {
            if (tables) lua_rawgeti(L, -1, static_cast<lua_Integer>(k));
            double number = 0.0;
            valid = GetNumber(L, -1, number);
            values.push_back(ToFloat(number));
            if (tables) lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (!valid) return false;
    }
    return true;
}

// Reads the values of the entry at index (element 2 on the top) and adds
// the uniform; false when an element breaks the form. Entries holding more
// values than one uniform or the rest of the file's budget may hold are
// reported and add nothing; their values are never copied.
bool ReadUniformValues(const CLShaderTableReader& r, int entry, const char* name,
                       CShaderStageGLSL& stage) {
    lua_State* L = r.State();
    const bool tables = lua_type(L, -1) == LUA_TTABLE;
    const unsigned size = UniformElementSize(L);
    // Elements from 1 (the name) on; an empty element table still counts.
    const unsigned count = Table_ListLength(L, entry, LSHADER_MAX_UNIFORM_VALUES + 1);
    const size_t total = size_t{count - 1} * (size ? size : 1);
    if (size > LSHADER_MAX_UNIFORM_VALUES || total > LSHADER_MAX_UNIFORM_VALUES ||
        !r.Values().Take(size_t{count - 1} * size)) {
        r.Report(TOO_MANY_VALUES, "uniforms");
        return true;
    }
    std::vector<float> values;
    values.reserve(size_t{count - 1} * size);
    if (!GetUniformValues(L, entry, count, size, tables, values)) return false;
    stage.AddUniform(name, static_cast<unsigned>(values.size()), values.data(), eConstantUniform_None);
    return true;
}

// One uniform entry {name, constant key} or {name, values...} at index.
void ReadUniform(const CLShaderTableReader& r, int entry, CShaderStageGLSL& stage) {
    lua_State* L = r.State();
    lua_rawgeti(L, entry, 1);
    const char* name = GetString(L, -1);
    lua_pop(L, 1);  // the entry keeps the name alive
    if (!name) {
        r.Report("String expected. ^13(%s, cmd: %s, shader: %s).\n", "uniforms");
        return;
    }
    lua_rawgeti(L, entry, 2);
    const int second = lua_type(L, -1);
    bool valid = true;
    if (second == LUA_TSTRING) {
        const int constant = ConstantUniform_KeyToId(lua_tostring(L, -1));
        valid = constant != eConstantUniform_None;
        if (valid) stage.AddUniform(name, 0, nullptr, constant);
    } else if (second == LUA_TNUMBER || second == LUA_TTABLE) {
        valid = ReadUniformValues(r, entry, name, stage);
    } else {
        valid = false;  // also an entry with no second element
    }
    lua_pop(L, 1);
    if (!valid) r.Report(INCORRECT_TYPE, "uniforms");
}

bool ReadUniforms(const CLShaderTableReader& r, int value, const stageTarget_t& t) {
    return ReadTableList(r, value, "uniforms",
                         "Too many uniforms defined. ^13(%s, cmd: %s, shader: %s).\n",
                         STAGE_MAX_UNIFORMS,
                         [&](int entry, unsigned) { ReadUniform(r, entry, *t.glsl); });
}

// ---- Key tables and traversal ---------------------------------------------

const stageKey_t COMMON_KEYS[] = {
    {"blendFunc", &ReadBlendFunc},
    {"alphaTest", [](const CLShaderTableReader& r, int v, const stageTarget_t& t) {
         return GetBool(r.State(), v, t.stage->m_alphaTest);
     }},
    {"alphaFunc", &ReadAlphaFunc},
    {"depthTest", [](const CLShaderTableReader& r, int v, const stageTarget_t& t) {
         return GetBool(r.State(), v, t.stage->m_depthTest);
     }},
    {"depthFunc", &ReadDepthFunc},
    {"depthMask", [](const CLShaderTableReader& r, int v, const stageTarget_t& t) {
         return GetBool(r.State(), v, t.stage->m_depthMask);
     }},
    {"stencilTest", [](const CLShaderTableReader& r, int v, const stageTarget_t& t) {
         return GetBool(r.State(), v, t.stage->m_stencilTest);
     }},
    {"stencilMask", [](const CLShaderTableReader& r, int v, const stageTarget_t& t) {
         return GetBool(r.State(), v, t.stage->m_stencilMask);
     }},
    {"stencilFunc", &ReadStencilFunc},
    {"stencilOp", &ReadStencilOp},
    {"cullFace", &ReadCullFace},
    {"colorMask", &ReadColorMask},
    {"border2D", &ReadBorder2D},
    {"flareParams", &ReadFlareParams},
};

const stageKey_t TEXTURE_KEYS[] = {
    {"wrap", &ReadWrap},
    {"filter", &ReadFilter},
    {"texMap", &ReadTexMap},
    {"tcMod", &ReadTCMods},
};

const stageKey_t FIXED_KEYS[] = {{"rgbGen", &ReadRGBGen}};

const stageKey_t GLSL_KEYS[] = {
    {"textures", &ReadTextures},
    {"glslProgram", &ReadProgram},
    {"uniforms", &ReadUniforms},
};

template <size_t N>
constexpr std::pair<const stageKey_t*, size_t> Keys(const stageKey_t (&keys)[N]) {
    return {keys, N};
}

// The keys a kind of table accepts, from one or more key tables, indexed
// once: the lookup runs for every key of every stage.
class keySet_t {
public:
    keySet_t(std::initializer_list<std::pair<const stageKey_t*, size_t>> tables) {
        for (const auto& [keys, count] : tables)
            for (size_t i = 0; i < count; ++i) m_index.Add(keys[i].key, keys[i].read);
    }
    keyReader_t Find(std::string_view key) const { return m_index.Find(key); }

private:
    CKeyIndex<keyReader_t> m_index;
};

const keySet_t FIXED_STAGE_KEYS = {Keys(COMMON_KEYS), Keys(TEXTURE_KEYS), Keys(FIXED_KEYS)};
const keySet_t GLSL_STAGE_KEYS = {Keys(COMMON_KEYS), Keys(GLSL_KEYS)};
const keySet_t TEXTURE_TABLE_KEYS = {Keys(TEXTURE_KEYS)};

// Visits the keys of the table at index in traversal order, at most
// LOADER_MAX_TABLE_KEYS of them (more are reported as command). String keys
// of the set are applied to the target, other string keys are reported;
// keys that are not strings go to otherKey.
template <class F>
void ReadKeys(const CLShaderTableReader& r, int table, const keySet_t& set,
              const stageTarget_t& t, const char* command, F&& otherKey) {
    lua_State* L = r.State();
    lua_pushnil(L);
    for (unsigned visited = 0; lua_next(L, table); ++visited) {
        const int value = lua_gettop(L);
        if (visited == LOADER_MAX_TABLE_KEYS) {
            r.Report(TOO_MANY_KEYS, command);
            lua_settop(L, value - 2);
            return;
        }
        if (lua_type(L, value - 1) != LUA_TSTRING) {
            otherKey();
        } else {
            size_t length = 0;
            const char* key = lua_tolstring(L, value - 1, &length);
            const keyReader_t read = set.Find(std::string_view(key, length));
            if (!read)
                r.Report(UNRECOGNIZED, key);
            else if (!read(r, value, t))
                r.Report(INCORRECT_TYPE, key);
        }
        lua_settop(L, value - 1);
    }
}

void ReadTextureTable(const CLShaderTableReader& r, int table, const stageTarget_t& t) {
    ReadKeys(r, table, TEXTURE_TABLE_KEYS, t, "textures", [] {});  // other keys pass without a message
}

stageTarget_t TargetOf(CShaderStageFixed& stage) { return {&stage, &stage, nullptr, 0}; }
stageTarget_t TargetOf(CShaderStageGLSL& stage) { return {&stage, nullptr, &stage, 0}; }
const keySet_t& KeysOf(const CShaderStageFixed&) { return FIXED_STAGE_KEYS; }
const keySet_t& KeysOf(const CShaderStageGLSL&) { return GLSL_STAGE_KEYS; }
const char* ListOf(const CShaderStageFixed&) { return "fixed"; }
const char* ListOf(const CShaderStageGLSL&) { return "glsl"; }

}  // namespace

// ---- Lists -------------------------------------------------------------------

void CLShaderTableReader::Report(const char* format, const char* command) const {
    m_messages.Error(format, m_file, command, m_shaderName);
}

template <class Stage>
void CLShaderTableReader::ReadStageTable(int index, Stage& stage, const char* kind) const {
    ReadKeys(*this, index, KeysOf(stage), TargetOf(stage), ListOf(stage), [&] {
        m_messages.Error(
            "Skipped a key/value pair. Key was not a string. ^13(%s, %s, shader: %s).\n", m_file,
            kind, m_shaderName);
    });
}

template <class Add>
void CLShaderTableReader::ReadStageList(int index, const char* listName, unsigned limit,
                                        Add&& add) const {
    lua_State* L = m_state;
    index = lua_absindex(L, index);
    if (!lua_checkstack(L, READER_STACK_ROOM)) return;
    const unsigned count = Table_ListLength(L, index, limit);
    for (unsigned i = 1; i <= count; ++i) {
        if (i > limit) {
            Report("Too many stages defined. ^13(%s, cmd: %s, shader: %s).\n", listName);
            return;
        }
        lua_rawgeti(L, index, static_cast<lua_Integer>(i));
        const bool isTable = lua_istable(L, -1);
        if (!isTable) {
            Report(TABLE_EXPECTED, listName);
        } else if (!add(lua_gettop(L))) {
            Report("Too many stages defined. ^13(%s, cmd: %s, shader: %s).\n", listName);
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 1);
    }
}

void CLShaderTableReader::ReadFixedList(int index, CShader* shader) const {
    ReadStageList(index, "fixed", SHADER_MAX_FIXED_STAGES, [&](int table) {
        CShaderStageFixed* stage = shader->AddFixedStage();
        if (stage) ReadStageTable(table, *stage, "Fixed Path");
        return stage != nullptr;
    });
}

void CLShaderTableReader::ReadGLSLList(int index, CShader* shader) const {
    ReadStageList(index, "glsl", SHADER_MAX_GLSL_STAGES, [&](int table) {
        CShaderStageGLSL* stage = shader->AddGLSLStage();
        if (stage) ReadStageTable(table, *stage, "GLSL Path");
        return stage != nullptr;
    });
}
