// .lshader reader against hostile files: runaway and greedy blocks, deep
// nesting, self-referencing tables, binary garbage and a 10 MB line. Each
// ends with a clear message, and the blocks around it still load.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lshader_fixture.h"

namespace {

using LShaderHostile = LShaderTest;

// Wraps a body in its opening and closing lines. A one-line body therefore spans three file lines,
// so the next block's header is three lines further on.
std::string Block(const std::string& name, const std::string& body) {
    return "#shader " + name + "\n" + body + "\n#endshader\n";
}

// One hostile body and a fragment that must appear somewhere in the log. Matching a fragment
// rather than the whole line lets limit messages carry extra detail.
struct hostileCase_t {
    std::string body;     // the hostile block's body
    const char* message;  // a text the report must hold
};

// Each case puts the hostile block between two plain ones. The neighbours must still exist with
// their own stage counts (1 and 2), which shows the hostile block was contained and the reading
// resumed after it.
TEST_F(LShaderHostile, HostileBlocksAreStoppedAndTheOthersLoad) {
    // 100,000 unclosed braces. The body can never compile, so the expected report is the parse
    // failure rather than a limit.
    const std::string deep(100000, '{');
    const hostileCase_t cases[] = {
        {"while true do end", "Script stopped: instruction limit exceeded"},
        {"local t = {} while true do t[#t + 1] = {1, 2, 3} end", "memory limit exceeded"},
        {"local s = 'x' while true do s = s .. s end", "string length limit exceeded"},
        {"local function f() return 1 + f() end fixed = f()", "memory limit exceeded"},
        {"fixed = " + deep, "Scripting error occured during shader parsing"},
        {"fixed = {{ texMap = \"" + std::string(10 * 1024 * 1024, 'a') + "\" }}",
         "string length limit exceeded"},
        {std::string(10 * 1024 * 1024, 'b') + " = 1", "Scripting error occured during shader parsing"},
        {"fixed = {} fixed[1] = fixed", "Key was not a string."},
        {"local t = {} t[1] = t fixed = {{ tcMod = t, uniforms = {t} }}", "cmd: tcMod"},
    };
    for (const hostileCase_t& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 60));
        // Restarts the shader manager so each case starts without "before" and "after". Otherwise
        // the shaders left over from the previous case, which already have stages, would answer
        // the Find calls below.
        shaders()->Shutdown();
        shaders()->Init();
        ClearLog();
        ASSERT_TRUE(LoadText(Block("before", "fixed = {{}}") + Block("hostile", c.body) +
                             Block("after", "fixed = {{}, {}}")));
        EXPECT_TRUE(LogHas(c.message)) << Log().substr(0, 4000);
        ASSERT_NE(Find("before"), nullptr);
        EXPECT_EQ(Find("before")->m_numFixedStages, 1u);
        ASSERT_NE(Find("after"), nullptr);
        EXPECT_EQ(Find("after")->m_numFixedStages, 2u);
        // Checked after every case, including cases stopped by an instruction, memory or string
        // limit, so a stopped block must not leave the sandbox switched on.
        EXPECT_FALSE(scripts()->IsSandboxActive());
    }
}

TEST_F(LShaderHostile, BinaryGarbageAroundAndInsideBlocksIsSurvived) {
    // A fixed seed gives the same 256 KiB of bytes on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string garbage;
    for (int i = 0; i < 256 * 1024; ++i) garbage.push_back(static_cast<char>(byte(rng)));
    const std::string text = garbage + "\n" + Block("first", "fixed = {{}}") + garbage + "\n" +
                             Block("inside", garbage) + Block("last", "fixed = {{}, {}}") + garbage;
    ASSERT_TRUE(LoadText(text));
    ASSERT_NE(Find("first"), nullptr);
    EXPECT_EQ(Find("first")->m_numFixedStages, 1u);
    ASSERT_NE(Find("inside"), nullptr);
    // The block whose body is raw bytes still creates its shader, but it builds no stage.
    EXPECT_EQ(Find("inside")->m_numFixedStages, 0u);
    EXPECT_TRUE(LogHas("Error"));
    ASSERT_NE(Find("last"), nullptr);
    EXPECT_EQ(Find("last")->m_numFixedStages, 2u);
}

TEST_F(LShaderHostile, TenMegabyteLinesOutsideBlocksAndNamesAreSurvived) {
    const std::string longLine(10 * 1024 * 1024, 'x');
    ASSERT_TRUE(LoadText(longLine + "\n" + Block(longLine, "fixed = {{}}") +
                         Block("after", "fixed = {{}}")));
    // The name is refused with its line, never cut and stored.
    EXPECT_TRUE(LogHas(LineError(("Shader name of 10485760 bytes is longer than 510 (" + std::string(40, 'x') + "...)").c_str(), 2)))
        << Log().substr(0, 2000);
    EXPECT_FALSE(LogHas("Shader name exceeds maximum length"));
    // A prefix one byte shorter than the limit must not exist, which shows the name was not
    // truncated to fit.
    EXPECT_EQ(Find(longLine.substr(0, SHADER_MAX_NAME_LENGTH - 1).c_str()), nullptr);
    // Only "after" is created; neither long line yields a shader.
    EXPECT_EQ(shaders()->GetShaderCount(), 1u);
    EXPECT_EQ(Find("after")->m_numFixedStages, 1u);
}

}  // namespace
