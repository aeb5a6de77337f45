// The editor's command line: a material file to open at start-up, --help,
// --select, --shape, --measure, and arguments it cannot use.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/app.h"
#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "views/tree/shadertree.h"

namespace {
TEST(EditorExecutable, HelpPrintsTheUsageAndNeedsNoDisplay) {
    // env -u DISPLAY removes the display variable for the child, so --help must print exactly
    // EDITOR_USAGE and exit 0 without a window.
    const commandResult_t run = RunCommand("env -u DISPLAY " VANTREL_BIN_DIR "/vantrel --help");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, EDITOR_USAGE);
}

TEST(EditorArguments, AFileNamedOnTheCommandLineIsOpenedWithItsFullPath) {
    // Each session starts without a layout file left by an earlier one.
    RemoveLayoutFile();
    GuiSession session({"named.lshader"});
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    // The relative name is expected to be resolved against the working folder, and the title joins
    // the version string and that full path with " - ".
    const wxString full = wxFileName::GetCwd() + "/named.lshader";
    EXPECT_EQ(frame->GetCurrentFile(), full);
    EXPECT_EQ(frame->GetTitle(), "Vantrel v0.03 - " + full);
}

TEST(EditorArguments, UnusableArgumentsAreReportedAndIgnored) {
    RemoveLayoutFile();
    // An unknown option, a second file after one was taken, and --screenshot with no file after it
    // each draw a warning. The first file still opens and no screenshot path is set.
    GuiSession session({"--frobnicate", "first.lshader", "second.lshader", "--screenshot"});
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    const std::string log = CConsole::GetInstance()->GetText();
    EXPECT_NE(log.find("^14Warning: Ignoring the argument --frobnicate"), std::string::npos);
    EXPECT_NE(log.find("^14Warning: Ignoring the argument second.lshader"), std::string::npos);
    EXPECT_NE(log.find("^14Warning: --screenshot needs the name of the PNG file to write.\n"),
              std::string::npos);
    EXPECT_TRUE(frame->GetCurrentFile().EndsWith("/first.lshader"));
    EXPECT_TRUE(session.App()->GetScreenshotPath().empty());
}

// Two shaders of one and two fixed stages, written into the working folder.
void WriteTwoShaders(const char* name) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before a session reads it.
    std::ofstream(name) << "#shader first\nfixed = { { texMap = \"$white\" } }\n#endshader\n"
                           "#shader second\nfixed = { { texMap = \"$white\" }, "
                           "{ texMap = \"$black\", blendFunc = ADD } }\n#endshader\n";
}

TEST(EditorArguments, SelectMakesTheNamedShaderEditedWithItsFirstStage) {
    RemoveLayoutFile();
    WriteTwoShaders("picked.lshader");
    GuiSession session({"--select", "SECOND", "picked.lshader"});  // names are folded
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    // Looking up the lower-case name finds the shader that --select SECOND picked.
    CShader* second = CShaderManager::GetInstance()->FindShader("second");
    ASSERT_NE(second, nullptr);
    // The selection arrives after start-up events run, so the event loop is pumped until a stage
    // is selected instead of being checked at once.
    ASSERT_TRUE(session.PumpUntil([] { return g_selectedShaderStage != nullptr; }));
    EXPECT_EQ(g_selectedShader, second);
    // The first fixed stage becomes both the selected stage and the selected fixed stage; no GLSL
    // stage is selected.
    EXPECT_EQ(g_selectedShaderStage, second->m_fixedStages[0]);
    EXPECT_EQ(g_selectedShaderStageFixed, second->m_fixedStages[0]);
    EXPECT_EQ(g_selectedShaderStageGLSL, nullptr);
    ShaderTree* tree = frame->GetShaderTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedShaderItem()), "second");
    EXPECT_TRUE(tree->IsBold(tree->GetSelectedShaderItem()));
}

TEST(EditorArguments, SelectWithoutAnOpenShaderOfThatNameWarnsAndSelectsNothing) {
    struct selectCase_t {
        std::vector<std::string> args;
        const char* warning;
    };
    // The cases are a name not among the open shaders, --select with no file opened, and --select
    // as the last argument with no name after it.
    const selectCase_t cases[] = {
        {{"picked.lshader", "--select", "third"},
         "^14Warning: --select: no shader named third is open.\n"},
        {{"--select", "first"}, "^14Warning: --select: no shader named first is open.\n"},
        {{"picked.lshader", "--select"}, "^14Warning: --select needs the name of a shader.\n"},
    };
    for (const selectCase_t& c : cases) {
        // The last argument labels each case in failure output.
        SCOPED_TRACE(c.args.back());
        RemoveLayoutFile();
        WriteTwoShaders("picked.lshader");
        GuiSession session(c.args);
        ASSERT_NE(EditorOf(session), nullptr);
        const std::string log = CConsole::GetInstance()->GetText();
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        EXPECT_EQ(g_selectedShader, nullptr);
        EXPECT_EQ(g_selectedShaderStage, nullptr);
    }
}

TEST(EditorArguments, ShapeChoosesThePreviewPrimitiveAsItsMenuItemWould) {
    struct shapeCase_t {
        const char* shape;
        const char* primitive;  // the canvas's model name afterwards
        int checkedItem;
        const char* warning;  // "" for none
    };
    // An unknown shape warns with the accepted names and falls back to the cube, with its menu
    // item checked. The 2d choice leaves the model name empty.
    const shapeCase_t cases[] = {
        {"torus", "$torus", ID_PRIMITIVE_TORUS, ""},
        {"2d", "", ID_PRIMITIVE_2D_QUAD, ""},
        {"cone", "$cube", ID_PRIMITIVE_CUBE,
         "^14Warning: --shape: unknown shape cone (quad, cube, sphere, torus, teapot or 2d).\n"},
    };
    for (const shapeCase_t& c : cases) {
        SCOPED_TRACE(c.shape);
        RemoveLayoutFile();
        GuiSession session({"--shape", c.shape});
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(PreviewOrNull(), nullptr);
        EXPECT_EQ(Preview()->GetPrimitive(), c.primitive);
        EXPECT_TRUE(frame->GetMenuBar()->IsChecked(c.checkedItem));
        const std::string log = CConsole::GetInstance()->GetText();
        // An empty warning means no message mentioning --shape may appear at all.
        if (*c.warning) {
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("--shape"), std::string::npos) << log;
        }
    }
}

// Wall-clock milliseconds since the Unix epoch, the scale the executable uses for its first-frame
// time.
long long UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A whole run of the executable: the preview draws, the count is printed
// and the editor quits on its own.
TEST(EditorExecutable, MeasurePrintsThePreviewsFramesAndProcessorTimeThenQuits) {
    RemoveLayoutFile();
    // The two timestamps bracket the whole child run, so the printed first-frame time must fall
    // between them.
    const long long before = UnixMilliseconds();
    const commandResult_t run =
        RunCommand(std::string(VANTREL_BIN_DIR) + "/vantrel --shape torus --measure 0.5");
    const long long after = UnixMilliseconds();
    EXPECT_EQ(run.status, 0) << run.err;
    const size_t at = run.out.find("Preview measure: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    unsigned frames = 0;
    double seconds = 0, perSecond = 0, processorMs = 0;
    int width = 0, height = 0;
    long long firstFrame = 0;
    // All seven fields must parse, so the line's wording and order are part of what is tested.
    ASSERT_EQ(std::sscanf(run.out.c_str() + at,
                          "Preview measure: %u frames in %lf s, %lf frames per second, %lf ms processor "
                          "time per frame; canvas %dx%d; first frame at Unix time %lld ms",
                          &frames, &seconds, &perSecond, &processorMs, &width, &height, &firstFrame),
              7)
        << run.out.substr(at);
    // The built-in shader stands still: paced, nothing would be drawn after
    // the first frame. Measuring draws back to back all the same.
    EXPECT_GT(frames, 1u);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // The measurement covers at least the 0.5 s asked for.
    EXPECT_GE(seconds, 0.5);
    // Printed to a tenth, from a time printed to a thousandth of a second.
    EXPECT_NEAR(perSecond, frames / seconds, 0.05 + 0.002 * perSecond);
    EXPECT_GT(processorMs, 0.0);
    EXPECT_GE(firstFrame, before);
    EXPECT_LE(firstFrame, after);
}

TEST(EditorArguments, MeasureWithoutUsableSecondsWarnsAndMeasuresNothing) {
    // 0 is refused and 3600 is allowed.
    const char* const warning = "^14Warning: --measure needs a number of seconds above 0 and at most 3600.\n";
    // The cases are zero, negative, over the limit, not a number, a decimal comma, and no value at
    // all.
    const std::vector<std::vector<std::string>> cases = {
        {"--measure", "0"}, {"--measure", "-2"}, {"--measure", "3601"},
        {"--measure", "soon"}, {"--measure", "1,5"}, {"--measure"}};
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.back());
        RemoveLayoutFile();
        GuiSession session(args);
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        const std::string log = CConsole::GetInstance()->GetText();
        EXPECT_NE(log.find(warning), std::string::npos) << log;
        ASSERT_NE(PreviewOrNull(), nullptr);
        // Time for a measurement to begin: the first frame, then a few of
        // the preview's timer events.
        ASSERT_TRUE(session.PumpUntil([] { return Preview()->GetFramesDrawn() > 0; }));
        const unsigned ticks = Preview()->GetTimerTicks();
        // The tick count is taken after the first frame, and the loop runs until more than two
        // further ticks have passed, giving a measurement that had started events in which to act.
        ASSERT_TRUE(session.PumpUntil([&] { return Preview()->GetTimerTicks() > ticks + 2; }));
        EXPECT_TRUE(frame->IsShown()) << "nothing closes the window";
        // No measurement line may appear once these events have run.
        EXPECT_EQ(std::string(CConsole::GetInstance()->GetText()).find("Preview measure:"), std::string::npos);
    }
}
}  // namespace
