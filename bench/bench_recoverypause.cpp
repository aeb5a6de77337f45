// The longest pause of the editor's event loop while the recovery copy of a
// 10,000-shader document is made and written: a 1 ms timer ticks through
// the whole wait, from an edit to the copy on disk, and the longest gap
// between two ticks is the longest time the window could not answer.
// Starts the real editor (through the GUI tests' session), so it needs an X
// display; settings and copies go to a temporary folder.
#include <benchmark/benchmark.h>

#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "doc/document.h"
#include "document/materials/shadermanager.h"
#include "shell/frame.h"
#include "guibench.h"
#include "gui/gui_session.h"
#include "doc/recoverykeeper.h"

namespace {
constexpr int SHADERS = 10000;

// Shaders as a material library holds them: a fixed stage with a scrolled
// texture and blending, and on every third one a GLSL stage with uniforms
// (built-in textures, so that reading the file stays quiet).
std::string MaterialFile(const std::string& folder) {
    const std::string path = folder + "/library.lshader";
    std::ofstream out(path, std::ios::trunc);
    for (int i = 0; i < SHADERS; ++i) {
        out << "#shader walls/panel" << i << "\n"
            << "fixed = { { texMap = \"$white\", blendFunc = ADD, depthMask = FALSE,"
            << " tcMod = { { TCMOD_SCROLL, 0.5, 0.25 } } } }\n";
        if (i % 3 == 0)
            out << "glsl = { { textures = { { texMap = \"$white\" }, { texMap = \"$black\" } },"
                << " uniforms = { { \"glow\", 0.5 }, { \"tint\", 1.0, 0.5, 0.25, 1.0 } } } }\n";
        out << "#endshader\n";
    }
    return path;
}
}  // namespace

static void BM_LongestPauseWhileTheCopyIsWritten(benchmark::State& state) {
    TemporaryHome home;
    GuiSession session;
    EditorFrame* frame = wxDynamicCast(session.Frame(), EditorFrame);
    if (!frame) {
        state.SkipWithError("the editor did not start (no display?)");
        return;
    }
    frame->OpenFile(MaterialFile(home.Folder()));
    session.PumpPending();
    EditorDocument* document = frame->GetDocument();
    RecoveryKeeper* keeper = frame->GetRecoveryKeeper();
    CShader* shader = CShaderManager::GetInstance()->FindShader("walls/panel5000");
    if (!shader) {
        state.SkipWithError("the material file was not read");
        return;
    }
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        document->RenameShader(shader, round++ % 2 ? "walls/panel5000" : "walls/panel5000b");
        const unsigned writes = keeper->GetWrites();
        GapMeter meter;
        if (!session.PumpUntil([&] { return keeper->GetWrites() > writes; }, 60000)) {
            state.SkipWithError("no recovery copy was written");
            break;
        }
        longest = std::max(longest, meter.LongestMs());
        state.SetIterationTime(meter.LongestMs() / 1000.0);
    }
    state.counters["longest_pause_ms"] = longest;
    state.counters["shaders"] = SHADERS;
    frame->SetModified(false);
    session.Close();
}
BENCHMARK(BM_LongestPauseWhileTheCopyIsWritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
