// GLSL programs on a real context: compile and link errors with the driver's
// log (verbatim, bounded), shader files that cannot be read, sharing of
// programs and shader objects, the limits, vertex attributes bound to their
// generic indices, and no GLSL at all.
#include <gtest/gtest.h>

#include <vector>

#include "gl/glsl_fixture.h"
#include "renderer/program/program.h"
#include "renderer/program/programshader.h"

namespace {

using ProgramGLTest = GLSLTest;

// Compiles and links without any inputs, so each test that pairs it with a vertex file under test
// can only fail because of that file.
const char* const FLAT_FRAGMENT = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

// The info log of a GL object as the driver gives it, and its reported length.
std::string DriverLog(GLhandleARB object, GLint* reportedLength) {
    // The reported length is kept for the caller because the console prints it as the
    // "character(s) printed" count, and the bounded-log test subtracts one from it for the
    // terminator GL counts.
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    *reportedLength = length;
    // One byte more than reported, all zero, so the buffer is null-terminated even when the driver
    // writes nothing or the length is 0.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetInfoLogARB(object, length + 1, nullptr, text.data());
    // Building the string from data() stops at the first null, so the result is the log text
    // alone, without the terminator or the spare byte.
    return text.data();
}

// The text with every "^" doubled, as the console stores a verbatim log.
std::string Escaped(const std::string& text) {
    // The expected console text is built from the driver's log through this, so a log holding
    // "a^1b" is looked for as "a^^1b"; text without carets comes back unchanged.
    std::string out;
    for (char c : text) {
        if (c == '^') out.push_back('^');
        out.push_back(c);
    }
    return out;
}

TEST_F(ProgramGLTest, ALinkedProgramIsLoggedAndUsable) {
    Write("glsl/pass.vert", PASS_VERTEX);
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    Describe("progs/flat.glsl", "'glsl/pass.vert'", "'glsl/flat.frag'");
    CProgram* program = Programs()->LoadProgram("progs/flat.glsl");
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->IsLinked());
    EXPECT_EQ(program->GetNumShaders(), 2);
    EXPECT_TRUE(program->GetShader(0)->IsCompiled());
    EXPECT_EQ(program->GetShader(0)->GetType(), static_cast<GLenum>(GL_VERTEX_SHADER_ARB));
    EXPECT_EQ(program->GetShader(1)->GetType(), static_cast<GLenum>(GL_FRAGMENT_SHADER_ARB));
    // Counting rather than just searching also fails if the load line is printed twice for one
    // load.
    EXPECT_EQ(LogCount(" ^5- ^15GLSL: ^13progs/flat.glsl\n"), 1) << Log();
    // The new program was made current.
    EXPECT_EQ(RS()->GetState().currentProgram, program->GetHandle());
    // The render state's cached program and GL's own binding must agree; GL hands the binding back
    // as a GLint, so it is cast before comparing with the handle.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLhandleARB>(current), program->GetHandle());
}

TEST_F(ProgramGLTest, ACompileErrorPrintsTheShaderLogThenTheLinkError) {
    // The statement lacks its semicolon, so this vertex shader fails to compile and the program
    // then fails to link as well.
    Write("glsl/broken.vert", "void main() { gl_Position = ftransform() }\n");
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    Describe("progs/broken.glsl", "'glsl/broken.vert'", "'glsl/flat.frag'");
    CProgram* program = Programs()->LoadProgram("progs/broken.glsl");
    ASSERT_NE(program, nullptr);  // a failed program is still returned
    EXPECT_FALSE(program->IsLinked());
    EXPECT_EQ(RS()->GetState().currentProgram, 0u);  // never made current
    CProgramShader* shader = program->GetShader(0);
    ASSERT_NE(shader, nullptr);
    EXPECT_FALSE(shader->IsCompiled());
    // The driver's own log and length are read back after the load so the expected console text is
    // rebuilt from them, because the wording of the log differs from driver to driver.
    GLint length = 0;
    const std::string driverLog = DriverLog(shader->GetHandle(), &length);
    ASSERT_FALSE(driverLog.empty());
    // The compile report: a header naming the file, the driver's log with carets doubled, then the
    // reported length as the printed count, each part separated by the newlines shown.
    const std::string expected =
        "\n^1Error: A problem occured while compiling a program shader.\n"
        "Program Shader: ^13glsl/broken.vert^15\n"
        "-------------------------------------------------\n" +
        Escaped(driverLog) + "\n(" + std::to_string(length) + " character(s) printed)\n\n";
    EXPECT_EQ(LogCount(expected), 1) << Log();
    // Linking is still attempted after the failed compile; only the header of its report is
    // matched here, not the log that follows it.
    EXPECT_EQ(LogCount("\n^1Error:  A problem occured while linking program: progs/broken.glsl\n"
                       "-------------------------------------------------\n"), 1);
}

TEST_F(ProgramGLTest, ALinkErrorPrintsTheDriverLogVerbatim) {
    // Compiles, but the function is never defined: only linking fails. The
    // "#error" line puts a percent sign and a colour code into the log.
    Write("glsl/pass.vert", PASS_VERTEX);
    Write("glsl/missing.frag", "vec4 missing();\nvoid main() { gl_FragColor = missing(); }\n");
    // The directive's text holds printf conversions and a caret code; finding it back in the log
    // with only the caret doubled shows the log reaches the console with its percent signs
    // untouched.
    Write("glsl/error.frag", "#error 100% ^1 %s %n done\n");
    Describe("progs/unlinked.glsl", "'glsl/pass.vert'", "'glsl/missing.frag'");
    Describe("progs/directive.glsl", "'glsl/pass.vert'", "'glsl/error.frag'");
    CProgram* program = Programs()->LoadProgram("progs/unlinked.glsl");
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsLinked());
    GLint length = 0;
    // The program object's log is read here, not a shader's, because both shaders compiled and
    // only the link failed.
    const std::string driverLog = DriverLog(program->GetHandle(), &length);
    EXPECT_EQ(LogCount("\n^1Error:  A problem occured while linking program: progs/unlinked.glsl\n"
                       "-------------------------------------------------\n" +
                       Escaped(driverLog) + "\n(" + std::to_string(length) +
                       " character(s) printed)\n\n"),
              1)
        << Log();

    // Cleared so the search below sees only the second program's output.
    ClearLog();
    Programs()->LoadProgram("progs/directive.glsl");
    EXPECT_TRUE(LogHas("100% ^^1 %s %n done")) << Log();
}

TEST_F(ProgramGLTest, AHugeDriverLogIsPrintedBounded) {
    // Every line refers to an undeclared name: one error line each.
    std::string source = "void main() {\n";
    // Four thousand lines, each naming an undeclared identifier, make a log far longer than
    // PROGRAM_MAX_LOG_PRINTED; the assertion below checks that before anything relies on it.
    for (int i = 0; i < 4000; ++i) source += "  float a" + std::to_string(i) + " = undeclared" + std::to_string(i) + ";\n";
    source += "  gl_FragColor = vec4(1.0);\n}\n";
    Write("glsl/noisy.frag", source);
    Write("glsl/pass.vert", PASS_VERTEX);
    Describe("progs/noisy.glsl", "'glsl/pass.vert'", "'glsl/noisy.frag'");
    CProgram* program = Programs()->LoadProgram("progs/noisy.glsl");
    ASSERT_NE(program, nullptr);
    CProgramShader* shader = program->GetShader(1);
    ASSERT_NE(shader, nullptr);
    GLint length = 0;
    const std::string driverLog = DriverLog(shader->GetHandle(), &length);
    ASSERT_GT(length, 4 * PROGRAM_MAX_LOG_PRINTED);  // the driver's log really is large
    // The first part is shown as written, the rest is counted.
    EXPECT_TRUE(LogHas(driverLog.substr(0, PROGRAM_MAX_LOG_PRINTED))) << Log().substr(0, 2000);
    EXPECT_FALSE(LogHas(driverLog.substr(0, PROGRAM_MAX_LOG_PRINTED + 1)));
    // The hidden count leaves out the terminator included in the reported length: with a reported
    // length of 9001 and a limit of 1000, 9001 - 1 - 1000 = 8000 characters are reported as not
    // shown.
    EXPECT_EQ(LogCount("\n... (" + std::to_string(length - 1 - PROGRAM_MAX_LOG_PRINTED) +
                       " more character(s) not shown)\n(" + std::to_string(length) +
                       " character(s) printed)\n\n"),
              1);
    // The whole console output stays under three times the limit, so the rest of the log was not
    // printed anywhere else either.
    EXPECT_LT(Log().size(), static_cast<size_t>(3 * PROGRAM_MAX_LOG_PRINTED));
}

// One unreadable-file case: the path, the bytes written there, and the error text that must appear
// exactly once.
struct unreadableCase_t {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST_F(ProgramGLTest, UnreadableShaderFilesAreReportedAndLeftOut) {
    // The binary case is 18 bytes, 13 of text, three control bytes including a null, then " }",
    // given with an explicit length so the null is kept; the huge case is a valid shader behind
    // one comment line of PROGRAM_MAX_SOURCE_BYTES characters, and its message is matched only up
    // to "too large".
    const unreadableCase_t cases[] = {
        {"glsl/missing.vert", "", "^1Error: Unable to open GLSL shader file glsl/missing.vert.\n"},
        {"glsl/empty.vert", "", "^1Error: GLSL shader file glsl/empty.vert is empty.\n"},
        {"glsl/binary.vert", std::string("void main() {\0\x01\x02 }", 18),
         "^1Error: GLSL shader file glsl/binary.vert is not text.\n"},
        {"glsl/huge.vert", "//" + std::string(PROGRAM_MAX_SOURCE_BYTES, 'x') + "\n" + PASS_VERTEX,
         "^1Error: GLSL shader file glsl/huge.vert is too large"},
    };
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    for (const unreadableCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case is never written, so that file does not exist when it is loaded.
        if (std::string(c.name) != "glsl/missing.vert") Write(c.name, c.bytes);
        // c.name + 5 skips "glsl/", so glsl/empty.vert is described by progs/empty.vert.glsl.
        const std::string description = std::string("progs/") + (c.name + 5) + ".glsl";
        Describe(description, "'" + std::string(c.name) + "'", "'glsl/flat.frag'");
        // Cleared so each case counts only its own load's messages.
        ClearLog();
        CProgram* program = Programs()->LoadProgram(description.c_str());
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(LogCount(c.message), 1) << Log();
        // Drawn without that object: only the fragment shader is attached.
        ASSERT_EQ(program->GetNumShaders(), 1);
        EXPECT_EQ(program->GetShader(0)->GetType(), static_cast<GLenum>(GL_FRAGMENT_SHADER_ARB));
        // Leaving out the unreadable vertex file still lets the fragment shader link alone.
        EXPECT_TRUE(program->IsLinked());
    }
}

TEST_F(ProgramGLTest, ProgramsAndShaderObjectsAreSharedByFoldedName) {
    Write("glsl/pass.vert", PASS_VERTEX);
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    // The same vertex file listed twice with different letter case must fold to one shader object.
    Describe("progs/share.glsl", "'glsl/pass.vert', 'GLSL/Pass.VERT'", "'glsl/flat.frag'");
    Describe("progs/other.glsl", "'glsl/pass.vert'", "'glsl/flat.frag'");
    // Loading under a differently cased name finds the same program and adds a second reference
    // instead of building a new one.
    CProgram* first = Programs()->LoadProgram("Progs/Share.GLSL");
    CProgram* second = Programs()->LoadProgram("progs/share.glsl");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(first->GetNumShaders(), 2);  // the vertex file listed twice is attached once
    // A second program listing the same vertex file reuses that shader object, raising its count.
    CProgram* other = Programs()->LoadProgram("progs/other.glsl");
    EXPECT_EQ(other->GetShader(0), first->GetShader(0));
    EXPECT_EQ(first->GetShader(0)->GetRefCount(), 2);  // attached by two programs
    // Only two shader objects in all: the shared vertex one and the shared fragment one.
    EXPECT_EQ(Programs()->GetNumShaders(), 2u);

    // The first release only drops the count to one, so the program stays findable until the
    // second release removes it.
    Programs()->ReleaseProgram(first);
    EXPECT_EQ(Programs()->FindProgram("progs/share.glsl"), first);
    Programs()->ReleaseProgram(second);
    EXPECT_EQ(Programs()->FindProgram("progs/share.glsl"), nullptr);
    // Only the program from progs/other.glsl remains.
    EXPECT_EQ(Programs()->GetNumPrograms(), 1u);
    EXPECT_EQ(Programs()->GetNumShaders(), 2u);  // shader objects stay until FreeAll

    // A stage still holding a program that FreeAll deleted releases nothing.
    Programs()->FreeAll();
    ClearLog();
    // The test expects this release to leave the program count at zero and write nothing to the
    // log.
    Programs()->ReleaseProgram(other);
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    EXPECT_EQ(Log(), "");
}

TEST_F(ProgramGLTest, TheShaderAndAttributeLimitsAreReportedAndKept) {
    std::string vertex, fragment = "'glsl/f0.frag'";
    // Eight vertex files plus the fragment file exceed PROGRAM_MAX_SHADERS, as the single logged
    // assertion below shows; each file defines a different function so all of them compile.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "glsl/v" + std::to_string(i) + ".vert";
        Write(name, "void f" + std::to_string(i) + "() {}\n");
        vertex += (i ? ", '" : "'") + name + "'";
    }
    Write("glsl/f0.frag", FLAT_FRAGMENT);
    std::string attributes;
    // Five attributes, all of the weight type, exceed PROGRAM_MAX_ATTRIBUTES.
    for (int i = 0; i < 5; ++i) attributes += "{ 'a" + std::to_string(i) + "', ATTRIBUTE_WEIGHT }, ";
    Describe("progs/full.glsl", vertex, fragment, attributes);
    CProgram* program = Programs()->LoadProgram("progs/full.glsl");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetNumShaders(), PROGRAM_MAX_SHADERS);
    EXPECT_EQ(program->GetNumAttributes(), PROGRAM_MAX_ATTRIBUTES);
    // Each limit reports one assertion while the counts stop at the limit and the extra entries
    // are dropped.
    EXPECT_EQ(LogCount("m_numProgramShaders<PROGRAM_MAX_SHADERS"), 1) << Log();
    EXPECT_EQ(LogCount("m_numAttributes<PROGRAM_MAX_ATTRIBUTES"), 1);
}

TEST_F(ProgramGLTest, AttributesAreBoundToTheirGenericIndices) {
    Write("glsl/tangent.vert",
          "attribute vec3 inTangent;\nattribute vec3 inBinormal;\n"
          "void main() { gl_Position = ftransform(); gl_FrontColor = vec4(inTangent + inBinormal, 1.0); }\n");
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    // The table lists binormal before tangent and a weight attribute the shader never declares.
    Describe("progs/tangent.glsl", "'glsl/tangent.vert'", "'glsl/flat.frag'",
             "{ 'inBinormal', ATTRIBUTE_BINORMAL }, { 'inTangent', ATTRIBUTE_TANGENT },"
             "{ 'inWeight', ATTRIBUTE_WEIGHT }");
    CProgram* program = Programs()->LoadProgram("progs/tangent.glsl");
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsLinked()) << Log();
    // GL confirms the generic index each attribute was bound to: 6 for ATTRIBUTE_BINORMAL and 7
    // for ATTRIBUTE_TANGENT.
    EXPECT_EQ(glGetAttribLocationARB(program->GetHandle(), "inBinormal"), 6);
    EXPECT_EQ(glGetAttribLocationARB(program->GetHandle(), "inTangent"), 7);
    const programAttribute_t* binormal = program->GetBoundAttribute(ATTRIBUTE_BINORMAL);
    const programAttribute_t* tangent = program->GetBoundAttribute(ATTRIBUTE_TANGENT);
    ASSERT_NE(binormal, nullptr);
    ASSERT_NE(tangent, nullptr);
    EXPECT_EQ(binormal->location, 6);
    EXPECT_EQ(tangent->name, "inTangent");
    EXPECT_EQ(tangent->location, 7);
    // Declared but not in the program: not active, not bound.
    EXPECT_EQ(program->GetBoundAttribute(ATTRIBUTE_WEIGHT), nullptr);
    // Index 2 is the weight entry, the third in the table; its location stays -1.
    EXPECT_EQ(program->GetAttribute(2).location, -1);
    EXPECT_FALSE(LogHas("already bound"));

    // Index 7 is enabled by hand so the query below shows DisableAttributes turning it off again.
    glEnableVertexAttribArrayARB(7);
    program->DisableAttributes();
    GLint enabled = 1;
    glGetVertexAttribivARB(7, GL_VERTEX_ATTRIB_ARRAY_ENABLED_ARB, &enabled);
    EXPECT_EQ(enabled, 0);
}

TEST_F(ProgramGLTest, TwoActiveAttributesOfOneKindBindOnlyTheFirst) {
    Write("glsl/two.vert",
          "attribute vec3 first;\nattribute vec3 second;\n"
          "void main() { gl_Position = ftransform(); gl_FrontColor = vec4(first + second, 1.0); }\n");
    Write("glsl/flat.frag", FLAT_FRAGMENT);
    Describe("progs/two.glsl", "'glsl/two.vert'", "'glsl/flat.frag'",
             "{ 'first', ATTRIBUTE_TANGENT }, { 'second', ATTRIBUTE_TANGENT }");
    CProgram* program = Programs()->LoadProgram("progs/two.glsl");
    ASSERT_NE(program, nullptr);
    // If the driver removed one of the two attributes, the clash under test cannot happen, so the
    // test fails with that reason instead of on the log check.
    if (program->GetAttribute(1).location == -1) GTEST_FAIL() << "the driver dropped an aliased attribute";
    // The second attribute of the same type is refused with one error, and the type keeps the
    // first attribute's name.
    EXPECT_EQ(LogCount("^1Error: GLSL vertex attribute type already bound.\n"), 1) << Log();
    ASSERT_NE(program->GetBoundAttribute(ATTRIBUTE_TANGENT), nullptr);
    EXPECT_EQ(program->GetBoundAttribute(ATTRIBUTE_TANGENT)->name, "first");
}

TEST_F(ProgramGLTest, WithoutGLSLNothingIsLoadedOrLogged) {
    Write("glsl/pass.vert", PASS_VERTEX);
    Describe("progs/none.glsl", "'glsl/pass.vert'", "");
    // GLSL is switched off only in the capabilities the renderer consults; the context itself
    // still supports it.
    renderCapabilities_t caps = RS()->GetCapabilities();
    caps.glsl = false;
    RS()->SetCapabilities(caps);
    // With GLSL off neither a program nor a single shader is loaded, and nothing at all is logged,
    // not even an error.
    EXPECT_EQ(Programs()->LoadProgram("progs/none.glsl"), nullptr);
    EXPECT_EQ(Programs()->LoadShader("glsl/pass.vert", GL_VERTEX_SHADER_ARB), nullptr);
    EXPECT_EQ(Programs()->GetNumPrograms(), 0u);
    EXPECT_EQ(Log(), "");
}

}  // namespace
