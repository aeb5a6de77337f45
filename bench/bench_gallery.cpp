// The shader gallery scrolled from top to bottom through a file of 2,500
// shaders with real wheel events (XTest), next to the same wheel turned
// over the shader tree of the same file as the yardstick: per notch, the
// time until the view shows the new place (for the gallery, until its
// canvas has drawn a frame there); throughout, the longest gap between
// ticks of a 1 ms timer (the longest time the window could not answer);
// and the memory the gallery's tile textures hold at most. Starts the real
// editor (through the GUI tests' session), so it needs an X display with
// XTest; settings go to a temporary folder.
#include <benchmark/benchmark.h>

#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/frame.h"
#include "views/gallery/gallerycanvas.h"
#include "views/gallery/galleryframe.h"
#include "views/gallery/gallerytiles.h"
#include "guibench.h"
#include "gui/gui_session.h"
#include "gui/real_input.h"
#include "shell/layoutmanager.h"
#include "views/tree/shadertree.h"

namespace {
constexpr int SHADERS = 2500;
constexpr int NOTCHES_PER_TURN = 3;

using clock_t_ = std::chrono::steady_clock;

double Ms(clock_t_::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Shaders as a library holds them: a coloured texture layer, on every third
// a second layer blended over it, on every fifth a scrolling layer.
std::string MaterialFile(const std::string& folder) {
    const std::string path = folder + "/library.lshader";
    std::ofstream out(path, std::ios::trunc);
    const char* groups[] = {"walls", "floors", "effects", "interface", "props"};
    for (int i = 0; i < SHADERS; ++i) {
        out << "#shader " << groups[i % 5] << "/item" << i << "\nfixed = {\n"
            << "  { texMap = \"$white\", rgbGen = { RGBGEN_TRANSLATE, " << (i % 7) / 7.0 << ", " << (i % 5) / 5.0
            << ", " << (i % 3) / 3.0 << ", 1 }"
            << (i % 5 == 0 ? ", tcMod = { { TCMOD_SCROLL, 0.5, 0.25 } }" : "") << " },\n";
        if (i % 3 == 0) out << "  { texMap = \"$default\", blendFunc = { DST_COLOR, ZERO } },\n";
        out << "}\n#endshader\n";
    }
    return path;
}

// The editor with the file open and the gallery shown, tiles in view drawn.
struct editorRun_t {
    TemporaryHome home;
    GuiSession session;
    EditorFrame* frame = nullptr;
    GalleryFrame* gallery = nullptr;

    bool Start() {
        frame = wxDynamicCast(session.Frame(), EditorFrame);
        if (!frame) return false;
        frame->OpenFile(MaterialFile(home.Folder()));
        gallery = frame->GetGalleryFrame();
        frame->GetLayoutManager()->ShowWindow(gallery, true);
        frame->Raise();
        GalleryCanvas* canvas = gallery->GetCanvas();
        const bool ready = session.PumpUntil(
            [&] { return canvas->CanDraw() && canvas->GetFrameCount() > 0 && !gallery->HasWork(); }, 60000);
        if (!ready)
            std::fprintf(stderr, "gallery: shown %d, frames %lu, tiles to draw %d\n",
                         frame->GetLayoutManager()->IsWindowShown(gallery), canvas->GetFrameCount(),
                         gallery->HasWork());
        return ready;
    }
};

struct scrollResult_t {
    double longestNotchMs = 0, longestGapMs = 0, notches = 0;
};

// Turns the wheel over window until position() stops moving; per turn, the
// time until shown() says the new place is on screen.
template <class Position, class Shown>
bool ScrollDown(GuiSession& session, wxWindow* window, Position position, Shown shown, scrollResult_t& result) {
    if (!Pointer_MoveOver(window)) return false;
    session.PumpPending();
    GapMeter meter;
    for (int turn = 0; turn < 5000; ++turn) {
        const int before = position();
        const auto start = clock_t_::now();
        if (!Wheel_Turn(-NOTCHES_PER_TURN)) return false;
        // A wheel at the end moves nothing: the whole list has been seen.
        if (!session.PumpUntil([&] { return position() != before; }, 2000)) break;
        if (!session.PumpUntil(shown, 20000)) return false;
        result.longestNotchMs = std::max(result.longestNotchMs, Ms(clock_t_::now() - start));
        result.notches += NOTCHES_PER_TURN;
    }
    result.longestGapMs = meter.LongestMs();
    return true;
}
}  // namespace

static void BM_GalleryScrollThroughAll(benchmark::State& state) {
    editorRun_t run;
    if (!run.Start()) {
        state.SkipWithError("the editor did not start or the gallery did not show (no display?)");
        return;
    }
    GalleryCanvas* canvas = run.gallery->GetCanvas();
    GalleryTiles* tiles = run.gallery->GetTiles();
    scrollResult_t result;
    size_t peakBytes = 0;
    for (auto _ : state) {
        canvas->ScrollTo(0);
        run.session.PumpUntil([&] { return !run.gallery->HasWork(); });
        unsigned long frames = canvas->GetFrameCount();
        auto position = [&] { return canvas->GetScrollY(); };
        // The new place drawn: a frame after the scroll, every tile in view current.
        auto shown = [&] {
            peakBytes = std::max(peakBytes, tiles->GetTextureBytes());
            if (canvas->GetFrameCount() == frames || run.gallery->HasWork()) return false;
            frames = canvas->GetFrameCount();
            return true;
        };
        if (!ScrollDown(run.session, canvas, position, shown, result)) {
            state.SkipWithError("no wheel events (no XTest?)");
            break;
        }
    }
    state.counters["longest_notch_ms"] = result.longestNotchMs;
    state.counters["longest_loop_gap_ms"] = result.longestGapMs;
    state.counters["notches"] = result.notches;
    state.counters["tiles_drawn"] = static_cast<double>(tiles->GetTotalDraws());
    state.counters["tile_mib_peak"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
    state.counters["tile_mib_budget"] = static_cast<double>(tiles->GetBudgetBytes()) / (1024.0 * 1024.0);
    run.session.Close();
}
BENCHMARK(BM_GalleryScrollThroughAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick: the toolkit's own tree of the same 2,500 shaders, scrolled
// by the same wheel in the same editor.
static void BM_TreeScrollThroughAll_Yardstick(benchmark::State& state) {
    editorRun_t run;
    if (!run.Start()) {
        state.SkipWithError("the editor did not start (no display?)");
        return;
    }
    ShaderTree* tree = run.frame->GetShaderTree();
    scrollResult_t result;
    for (auto _ : state) {
        tree->ScrollTo(tree->GetFirstVisibleItem());
        auto position = [&] { return tree->GetScrollPos(wxVERTICAL); };
        auto shown = [&] {
            tree->Update();  // painted at the new place
            return true;
        };
        if (!ScrollDown(run.session, tree, position, shown, result)) {
            state.SkipWithError("no wheel events (no XTest?)");
            break;
        }
    }
    state.counters["longest_notch_ms"] = result.longestNotchMs;
    state.counters["longest_loop_gap_ms"] = result.longestGapMs;
    state.counters["notches"] = result.notches;
    run.session.Close();
}
BENCHMARK(BM_TreeScrollThroughAll_Yardstick)->Unit(benchmark::kMillisecond)->Iterations(1);
