// .lshader reader against tables built to make reading endless or huge: a
// list whose length operator reports about 2^61, one big table shared by
// many uniform entries, and one table of unknown keys shared by every stage
// slot of many blocks. Reading stays short and the console stays bounded.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "document/materials/lshadertablereader.h"
#include "document/materials/tablebounds.h"
#include "lshader_fixture.h"

namespace {

using LShaderBounds = LShaderTest;

std::string Block(const std::string& name, const std::string& body) {
    return "#shader " + name + "\n" + body + "\n#endshader\n";
}

// A table constructor with elements at 1, 2, 4, ... 2^61 only, all in the
// hash part: Lua's length operator doubles its way up and reports 2^61,
// although three elements in a row never exist.
std::string SparseList(const std::string& first, const std::string& second, const std::string& rest) {
    std::string text = "{[1] = " + first + ", [2] = " + second;
    for (int bit = 2; bit <= 61; ++bit) text += ", [" + std::to_string(1ull << bit) + "] = " + rest;
    return text + "}";
}

const std::string HUGE_LIST = "local huge = " + SparseList("{}", "{}", "{}") + "\n";

// The length operator's answer for HUGE_LIST, so the tests know the fixture
// really claims an enormous length.
double HugeListLength(lua_State* L) {
    const std::string code = HUGE_LIST + "return #huge";
    if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) return 0;
    const double length = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return length;
}

struct hugeListCase_t {
    std::string body;        // after HUGE_LIST
    unsigned fixedStages;    // stages read
    const char* message;     // a message expected once per existing element, or null
    unsigned messageCount;
};

TEST_F(LShaderBounds, ListsClaimingAnEnormousLengthAreReadOnlyAsFarAsTheyExist) {
    ASSERT_GT(HugeListLength(scripts()->GetState()), 1e15);
    const hugeListCase_t cases[] = {
        {"fixed = huge", 2, nullptr, 0},
        {"fixed = {{ tcMod = huge }}", 1, "Incorrect parameter type.", 2},
        {"fixed = {} glsl = {{ textures = huge, uniforms = huge }}", 0, "String expected.", 2},
        {"local e = " + SparseList("'u'", "1", "1") + "\nfixed = {} glsl = {{ uniforms = {e} }}", 0,
         nullptr, 0},
    };
    for (const hugeListCase_t& c : cases) {
        SCOPED_TRACE(c.body);
        shaders()->RemoveShader("s");
        ClearLog();
        ASSERT_TRUE(LoadText(Block("s", HUGE_LIST + c.body)));
        const CShader* shader = Find("s");
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->m_numFixedStages, c.fixedStages);
        if (c.message) {
            EXPECT_EQ(LogCount(c.message), static_cast<int>(c.messageCount)) << Log();
        }
        EXPECT_EQ(LogCount("Table expected."), 0) << Log();
    }
    // The uniform entry with a hole after its first value keeps that value.
    ASSERT_EQ(Find("s")->m_numGLSLStages, 1u);
    ASSERT_EQ(Find("s")->m_glslStages[0]->m_numUniforms, 1u);
    EXPECT_EQ(Find("s")->m_glslStages[0]->m_uniforms[0].values.size(), 1u);
}

TEST_F(LShaderBounds, OneBigTableSharedByManyUniformEntriesIsNeverCopiedWhole) {
    // 1,000 references to 100,000 numbers in every entry: 10^8 values each.
    const std::string body =
        "local big = {} for i = 1, 100000 do big[i] = i end\n"
        "local entry = {'u', big} for i = 3, 1000 do entry[i] = big end\n"
        "local list = {} for i = 1, 16 do list[i] = entry end\n"
        "local stages = {} for i = 1, 16 do stages[i] = { uniforms = list } end\n"
        "fixed = {} glsl = stages";
    ASSERT_TRUE(LoadText(Block("s", body) + Block("after", "fixed = {{}}")));
    const CShader* shader = Find("s");
    ASSERT_EQ(shader->m_numGLSLStages, 16u);
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(shader->m_glslStages[i]->m_numUniforms, 0u);
    EXPECT_TRUE(LogHas(CommandError("Too many uniform values defined.", "uniforms", "s")));
    EXPECT_EQ(Find("after")->m_numFixedStages, 1u);
}

// Uniform values of every GLSL stage of every shader loaded.
size_t AllUniformValues(const CShaderManager* manager) {
    size_t total = 0;
    for (unsigned s = 0; s < manager->GetShaderCount(); ++s) {
        const CShader* shader = manager->GetShader(s);
        for (unsigned g = 0; g < shader->m_numGLSLStages; ++g)
            for (unsigned u = 0; u < shader->m_glslStages[g]->m_numUniforms; ++u)
                total += shader->m_glslStages[g]->m_uniforms[u].values.size();
    }
    return total;
}

TEST_F(LShaderBounds, UniformValuesOfOneFileStayWithinItsBudget) {
    // 256 uniforms of 16,000 values in each block: each block alone fits the
    // file's budget, two of them do not.
    const std::string body =
        "local values = {} for i = 1, 16000 do values[i] = i end\n"
        "local list = {} for i = 1, 16 do list[i] = {'u' .. i, values} end\n"
        "local stages = {} for i = 1, 16 do stages[i] = { uniforms = list } end\n"
        "fixed = {} glsl = stages";
    ASSERT_TRUE(LoadText(Block("a", body) + Block("b", body)));
    // Every uniform that still fits the budget is kept, whole.
    EXPECT_EQ(AllUniformValues(shaders()), LSHADER_MAX_FILE_VALUES / 16000 * 16000);
    EXPECT_TRUE(LogHas(CommandError("Too many uniform values defined.", "uniforms", "b")));
    EXPECT_FALSE(LogHas(CommandError("Too many uniform values defined.", "uniforms", "a")));
}

TEST_F(LShaderBounds, UnknownKeysSharedByEveryStageSlotPrintABoundedNumberOfLines) {
    const std::string body =
        "local t = {} for i = 1, 20000 do t['unknown' .. i] = 1 end\n"
        "local list = {} for i = 1, 16 do list[i] = t end\n"
        "fixed = list glsl = list";
    std::string text;
    const int blocks = 20;
    for (int i = 0; i < blocks; ++i) text += Block("s" + std::to_string(i), body);
    ASSERT_TRUE(LoadText(text));
    EXPECT_EQ(Find("s19")->m_numFixedStages, 16u);
    EXPECT_EQ(Find("s19")->m_numGLSLStages, 16u);
    EXPECT_EQ(LogCount("Unrecognized command.") + LogCount("Too many keys in one table"),
              blocks * static_cast<int>(LOADER_MAX_BLOCK_MESSAGES));
    // 32 stage tables of 64 keys each, minus the ones printed.
    const std::string rest = std::to_string(32 * (LOADER_MAX_TABLE_KEYS + 1) - LOADER_MAX_BLOCK_MESSAGES);
    EXPECT_EQ(LogCount(rest + " more error(s) not shown. ^13(" + path + ", shader: s7).\n"), 1) << Log().substr(0, 3000);
    EXPECT_EQ(LogCount("more error(s) not shown."), blocks);
}

}  // namespace
