// The .glsl description reader without GL: the three lists and their
// messages, the limits of each list, files that are missing, empty or too
// large, and hostile descriptions (escapes, endless loops, memory growth,
// huge reported list lengths, shared tables, floods of bad keys).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/materials/glslloader.h"
#include "document/vfs/vfs.h"
#include "lshader_fixture.h"

namespace {

// Builds on the shader fixture, which provides the temporary folder, the captured log and the
// script host.
class GLSLLoaderTest : public LShaderTest {
protected:
    void SetUp() override {
        LShaderTest::SetUp();
        // vfs_startup returns 1 on success, and the log is cleared so that startup messages do not
        // count against the checks.
        ASSERT_EQ(vfs_startup(folder.Path().c_str()), 1);
        ClearLog();
    }
    void TearDown() override {
        vfs_shutdown();
        LShaderTest::TearDown();
    }
    // Writes a description and reads it back through the file system.
    glslDescription_t Read(const std::string& text, const std::string& name = "progs/test.glsl") {
        folder.Write(name, text);
        glslDescription_t description;
        CGLSLLoader::ReadDescription(name.c_str(), description);
        return description;
    }
    // Builds the exact text of a list error, which always names progs/test.glsl and the list key,
    // so LogCount can match it character for character.
    static std::string Error(const char* message, const char* command) {
        return std::string(message) + " ^13(progs/test.glsl, cmd: " + command + ").\n";
    }
};

TEST_F(GLSLLoaderTest, ReadsTheThreeListsInOrderWithTheKindConstants) {
    // Locals and unknown globals such as somethingElse are ignored without any message, and only
    // the three list keys are read.
    const glslDescription_t d = Read(
        "vertexShaders = { 'glsl/a.vert', 'glsl/b.vert' }\n"
        "fragmentShaders = { 'glsl/a.frag' }\n"
        "attributes = { { 'inBinormal', ATTRIBUTE_BINORMAL }, { 'inTangent', ATTRIBUTE_TANGENT },\n"
        "               { 'inWeight', ATTRIBUTE_WEIGHT + 0.75 } }\n"
        "local unused = 1\nsomethingElse = 'ignored'\n");
    // Shader paths keep the order in which they are written in the list.
    EXPECT_EQ(d.vertexShaders, (std::vector<std::string>{"glsl/a.vert", "glsl/b.vert"}));
    EXPECT_EQ(d.fragmentShaders, (std::vector<std::string>{"glsl/a.frag"}));
    ASSERT_EQ(d.attributes.size(), 3u);
    EXPECT_EQ(d.attributes[0].name, "inBinormal");
    // ATTRIBUTE_BINORMAL, ATTRIBUTE_TANGENT and ATTRIBUTE_WEIGHT stand for the kinds 0, 1 and 2;
    // the 2.75 of ATTRIBUTE_WEIGHT + 0.75 gives 2.
    EXPECT_EQ(d.attributes[0].kind, 0);
    EXPECT_EQ(d.attributes[1].kind, 1);
    EXPECT_EQ(d.attributes[2].name, "inWeight");
    EXPECT_EQ(d.attributes[2].kind, 2);  // the integer part
    EXPECT_EQ(Log(), "");
}

struct badCase_t {
    const char* text;
    // LogCount requires the message exactly once, so a message repeated for every entry fails the
    // case.
    std::string message;   // expected exactly once; empty: no message at all
    size_t vertex, fragment, attributes;  // entries read
};

TEST_F(GLSLLoaderTest, MalformedListsAreReportedAndTheRestIsRead) {
    // A list over its limit is dropped whole (nine vertex shaders give 0, eight are kept), while a
    // bad entry inside a list is skipped and the entries around it are kept; a kind of 3, -1 or
    // NaN is refused, as is an entry with a third field or with a non-string name.
    const badCase_t cases[] = {
        {"vertexShaders = {'1','2','3','4','5','6','7','8','9'} fragmentShaders = {'f'}",
         Error("Too many shaders defined.", "vertexShaders"), 0, 1, 0},
        {"vertexShaders = {'1','2','3','4','5','6','7','8'}", "", 8, 0, 0},
        {"fragmentShaders = 'one.frag'", Error("Incorrect parameter type.", "fragmentShaders"), 0, 0, 0},
        {"fragmentShaders = { 'a.frag', 5, 'b.frag' }", Error("String expected.", "fragmentShaders"),
         0, 2, 0},
        {"attributes = { { 'w', ATTRIBUTE_WEIGHT + 1 } }", Error("Incorrect parameter type.", "attributes"),
         0, 0, 0},
        {"attributes = { { 'w', -1 } }", Error("Incorrect parameter type.", "attributes"), 0, 0, 0},
        {"attributes = { { 'w', 0/0 } }", Error("Incorrect parameter type.", "attributes"), 0, 0, 0},
        {"attributes = { { 'w', 1, 2 }, { 't', 1 } }", Error("Incorrect parameter type.", "attributes"),
         0, 0, 1},
        {"attributes = { { 1, 'w' } }", Error("Incorrect parameter type.", "attributes"), 0, 0, 0},
        {"attributes = { 'w' }", Error("Table expected.", "attributes"), 0, 0, 0},
        {"attributes = 3", Error("Incorrect parameter type.", "attributes"), 0, 0, 0},
        {"attributes = {} for i = 1, 17 do attributes[i] = { 'a', 0 } end",
         Error("Too many uniforms defined.", "attributes"), 0, 0, 0},
        {"attributes = {} for i = 1, 16 do attributes[i] = { 'a', 0 } end", "", 0, 0, 16},
        {"vertexShader = { 'misspelt.vert' }", "", 0, 0, 0},
        {"_ENV[1] = true vertexShaders = { 'v' }",
         "Skipped a key/value pair. Key was not a string. ^13(progs/test.glsl, Globals Parser).\n", 1,
         0, 0},
        {"vertexShaders = { 'v' ", "Scripting error occured during shader parsing ^13(progs/test.glsl).\n",
         0, 0, 0},
        {"vertexShaders = { 'v' } local x = nil + 1", "attempt to perform arithmetic on a nil value",
         0, 0, 0},
    };
    // The log is cleared for every case, so each case counts only its own messages.
    for (const badCase_t& c : cases) {
        SCOPED_TRACE(c.text);
        ClearLog();
        // A syntax error reads nothing, and a runtime error after the lists were assigned also
        // reads nothing; the error text itself is expected in the log.
        const glslDescription_t d = Read(c.text);
        if (c.message.empty())
            EXPECT_EQ(Log(), "");
        else
            EXPECT_EQ(LogCount(c.message), 1) << Log();
        EXPECT_EQ(d.vertexShaders.size(), c.vertex);
        EXPECT_EQ(d.fragmentShaders.size(), c.fragment);
        EXPECT_EQ(d.attributes.size(), c.attributes);
    }
}

// A missing file is logged by name, an empty text is accepted without a message, and an empty name
// logs nothing at all.
TEST_F(GLSLLoaderTest, FilesThatAreMissingEmptyOrTooLarge) {
    glslDescription_t d;
    CGLSLLoader::ReadDescription("progs/none.glsl", d);
    EXPECT_EQ(LogCount("Unable to open glsl file progs/none.glsl.\n"), 1);

    ClearLog();
    d = Read("");
    EXPECT_EQ(Log(), "");  // an empty description is accepted silently
    EXPECT_TRUE(d.vertexShaders.empty());

    CGLSLLoader::ReadDescription("", d);
    EXPECT_EQ(Log(), "");

    // The comment alone makes the text longer than GLSL_MAX_DESCRIPTION_BYTES, so the whole file
    // is refused and the valid line after it is not read.
    d = Read("-- " + std::string(GLSL_MAX_DESCRIPTION_BYTES, 'x') + "\nvertexShaders = { 'v' }");
    EXPECT_TRUE(LogHas("Glsl file progs/test.glsl is too large")) << Log();
    EXPECT_TRUE(d.vertexShaders.empty());

    // The text ends at its first zero byte.
    ClearLog();
    // The 48 bytes include a zero byte in the middle, so only the vertex list before it is parsed.
    d = Read(std::string("vertexShaders = { 'v' }\0fragmentShaders = { 'f' }", 48));
    EXPECT_EQ(d.vertexShaders.size(), 1u);
    EXPECT_TRUE(d.fragmentShaders.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(GLSLLoaderTest, EachDescriptionRunsInItsOwnEnvironment) {
    // Globals of one description never reach the next, and constants cannot
    // be changed for later descriptions.
    Read("vertexShaders = { 'first.vert' } ATTRIBUTE_TANGENT = 0");
    // The first description assigned ATTRIBUTE_TANGENT = 0, yet here it still gives kind 1, and
    // its vertexShaders global has not carried over.
    const glslDescription_t d = Read("attributes = { { 't', ATTRIBUTE_TANGENT } }");
    EXPECT_TRUE(d.vertexShaders.empty());
    ASSERT_EQ(d.attributes.size(), 1u);
    EXPECT_EQ(d.attributes[0].kind, 1);
    // The description is not pasted into a function: closing one does not escape.
    const glslDescription_t escaped = Read("end vertexShaders = { 'x' } function f()");
    EXPECT_TRUE(escaped.vertexShaders.empty());
    EXPECT_TRUE(LogHas("Scripting error occured during shader parsing"));
}

struct hostileCase_t {
    std::string text;
    const char* message;  // a text the report must hold
};

TEST_F(GLSLLoaderTest, HostileDescriptionsAreStoppedWithAMessage) {
    const std::string victim = folder.Path() + "/escaped.txt";
    // io, os, require, load and string all appear as nil inside a description, the instruction,
    // memory and string-length limits stop loops that run without end, and setmetatable is missing
    // too.
    const hostileCase_t cases[] = {
        {"io.open('" + victim + "', 'w'):write('x')", "attempt to index a nil value"},
        {"os.execute('touch " + victim + "')", "attempt to index a nil value"},
        {"require('io')", "attempt to call a nil value"},
        {"load('x = 1')()", "attempt to call a nil value"},
        {"string.rep('x', 1e9)", "attempt to index a nil value"},
        {"while true do end", "Script stopped: instruction limit exceeded"},
        {"local t = {} while true do t[#t + 1] = {1, 2, 3} end", "memory limit exceeded"},
        {"local s = 'x' while true do s = s .. s end", "string length limit exceeded"},
        {"vertexShaders = setmetatable({}, { __len = function() return 3 end })",
         "attempt to call a nil value"},
    };
    for (const hostileCase_t& c : cases) {
        SCOPED_TRACE(c.text);
        ClearLog();
        // The valid line appended after each hostile text must not be read, which shows that the
        // whole script was stopped.
        const glslDescription_t d = Read(c.text + "\nvertexShaders = { 'after.vert' }");
        EXPECT_TRUE(LogHas(c.message)) << Log().substr(0, 2000);
        EXPECT_TRUE(d.vertexShaders.empty());
        // After every stopped script the sandbox must be inactive again, and the file a script
        // tried to create must not exist.
        EXPECT_FALSE(scripts()->IsSandboxActive());
        EXPECT_FALSE(std::filesystem::exists(victim));
    }
    // The script host still works afterwards.
    EXPECT_EQ(Read("vertexShaders = { 'ok.vert' }").vertexShaders.size(), 1u);
}

TEST_F(GLSLLoaderTest, HugeReportedLengthsAndSharedTablesStayCheap) {
    // Elements at 2^62, 2^61, ... 1, assigned in that order, make Lua
    // report a length of 2^62.
    const char* sparse =
        "local function sparse(v) local t = {}\n"
        "  for k = 62, 0, -1 do t[1 << k] = v end return t end\n";
    // The reported length of 2^62 is far over the limits of 8 shaders and 16 attributes, so each
    // list is refused with one message and ends empty.
    glslDescription_t d = Read(std::string(sparse) +
                               "vertexShaders = sparse('v') attributes = sparse({ 'a', 0 })");
    EXPECT_EQ(LogCount(Error("Too many shaders defined.", "vertexShaders")), 1) << Log();
    EXPECT_EQ(LogCount(Error("Too many uniforms defined.", "attributes")), 1);
    EXPECT_TRUE(d.vertexShaders.empty());
    EXPECT_TRUE(d.attributes.empty());

    // One large table shared by every entry is never copied.
    ClearLog();
    // All 16 entries point to the same table of 100000 numbers; each entry is refused on its own,
    // which gives 16 messages, and the vertex list is still read.
    d = Read("local big = {} for i = 1, 100000 do big[i] = i end\n"
             "attributes = {} for i = 1, 16 do attributes[i] = big end\n"
             "vertexShaders = { 'v' }");
    EXPECT_EQ(LogCount(Error("Incorrect parameter type.", "attributes")), 16);
    EXPECT_TRUE(d.attributes.empty());
    EXPECT_EQ(d.vertexShaders.size(), 1u);

    // A flood of bad keys prints a bounded number of lines and one count.
    ClearLog();
    // Assigning 100000 non-string keys prints GLSL_MAX_MESSAGES lines, then a single line counting
    // the rest, for example 100000 - GLSL_MAX_MESSAGES.
    d = Read("for i = 1, 100000 do _ENV[i] = true end fragmentShaders = { 'f' }");
    EXPECT_EQ(LogCount("Skipped a key/value pair."), GLSL_MAX_MESSAGES);
    EXPECT_EQ(LogCount(std::to_string(100000 - GLSL_MAX_MESSAGES) +
                       " more message(s) suppressed ^13(progs/test.glsl).\n"), 1) << Log().substr(0, 3000);
    EXPECT_EQ(d.fragmentShaders.size(), 1u);
}

}  // namespace
