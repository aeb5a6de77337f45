// Files that follow the disk, in the real editor (through the GUI tests'
// session; an X display such as Xvfb is needed):
// - the time from another program's write of a texture to the end of the
//   preview frame that shows it (the quiet period of FILEWATCH_QUIET_MS is
//   part of it by design);
// - the processor time of 10 s of the editor's own event loop while 500
//   watched textures stay unchanged, beside the same 10 s with nothing
//   watched (the yardstick): the difference is what the watching costs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "common/editorids.h"
#include "doc/filewatch.h"
#include "shell/frame.h"
#include "gui/gui_session.h"
#include "views/preview/previewcanvas.h"
#include "views/tree/shadertree.h"

namespace {
constexpr int WATCHED_TEXTURES = 500;
constexpr int IDLE_SECONDS = 10;

std::string SolidTGA(unsigned char r, unsigned char g, unsigned char b) {
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = file[14] = 64;  // 64 x 64
    file[16] = 24;
    for (int i = 0; i < 64 * 64; ++i) file += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    return file;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A temporary data folder, the file system started on it, and the editor.
struct liveBench_t {
    liveBench_t() {
        char pattern[] = "/tmp/vantrel-bench-live-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "";
        frame = wxDynamicCast(session.Frame(), EditorFrame);
        if (!frame || folder.empty()) return;
        vfs_shutdown();
        vfs_startup(folder.c_str());
    }
    ~liveBench_t() {
        if (frame) frame->SetModified(false);
        session.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // Opens a material of one shader drawing name and shows it.
    void ShowTexture(const std::string& name) {
        Write(Path("bench.lshader"), "#shader bench/live\nfixed = { { texMap = \"" + name + "\" } }\n#endshader\n");
        frame->OpenFile(Path("bench.lshader"));
        frame->GetShaderTree()->ShowShader("bench/live");
        session.PumpUntil([this] { return !frame->GetPreviewCanvas()->IsFrameWanted() && Watch()->IsQuiet(); });
    }
    FileWatch* Watch() const { return frame->GetFileWatch(); }

    std::string folder;
    GuiSession session;
    EditorFrame* frame = nullptr;
};

double ProcessSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the editor's event loop for IDLE_SECONDS; the processor time it took.
double IdleProcessSeconds() {
    wxEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(IDLE_SECONDS * 1000);
    const double start = ProcessSeconds();
    loop.Run();
    return ProcessSeconds() - start;
}
}  // namespace

static void BM_TextureWriteToShownFrame(benchmark::State& state) {
    liveBench_t bench;
    if (!bench.frame || !bench.frame->GetPreviewCanvas()) {
        state.SkipWithError("the editor did not start (no display?)");
        return;
    }
    Write(bench.Path("live.tga"), SolidTGA(255, 0, 0));
    bench.ShowTexture("live.tga");
    bool blue = false;
    for (auto _ : state) {
        blue = !blue;
        const unsigned batches = bench.Watch()->GetBatches();
        const auto start = std::chrono::steady_clock::now();
        Write(bench.Path("live.tga"), blue ? SolidTGA(0, 0, 255) : SolidTGA(255, 0, 0));
        // Reloaded, and the frame it asked for drawn.
        const bool shown = bench.session.PumpUntil([&] {
            return bench.Watch()->GetBatches() > batches && !bench.frame->GetPreviewCanvas()->IsFrameWanted();
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!shown) state.SkipWithError("the change never reached the preview");
        state.SetIterationTime(took.count());
    }
    state.counters["quiet_ms"] = FILEWATCH_QUIET_MS;
}
BENCHMARK(BM_TextureWriteToShownFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// 10 s of the event loop; watched: 500 textures loaded and watched.
static void IdleWatching(benchmark::State& state, bool watched) {
    liveBench_t bench;
    if (!bench.frame) {
        state.SkipWithError("the editor did not start (no display?)");
        return;
    }
    if (watched) {
        CTextureManager* textures = CTextureManager::GetInstance();
        const std::string image = SolidTGA(0, 255, 0);
        for (int i = 0; i < WATCHED_TEXTURES; ++i) {
            const std::string name = "tex" + std::to_string(i) + ".tga";
            Write(bench.Path(name), image);
            textures->Load(name.c_str(), true, false);
        }
        bench.session.PumpUntil([&] { return bench.Watch()->IsQuiet(); });
        if (bench.Watch()->GetFileCount() < static_cast<size_t>(WATCHED_TEXTURES))
            state.SkipWithError("the textures are not watched");
    }
    double seconds = 0;
    for (auto _ : state) seconds = IdleProcessSeconds();
    state.counters["cpu_ms_per_10s"] = seconds * 1000.0;
    state.counters["watched_files"] = static_cast<double>(bench.Watch()->GetFileCount());
}

static void BM_Idle10sWith500WatchedTextures(benchmark::State& state) { IdleWatching(state, true); }
BENCHMARK(BM_Idle10sWith500WatchedTextures)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_YardstickIdle10sNothingWatched(benchmark::State& state) { IdleWatching(state, false); }
BENCHMARK(BM_YardstickIdle10sNothingWatched)->Unit(benchmark::kSecond)->Iterations(1);
