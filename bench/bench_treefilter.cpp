// The shader tree's filter on a file of 2,500 shaders: the time from one
// keystroke in the filter box to the tree listing the matches and painting
// them, typing a name letter by letter and erasing it again. Starts the
// real editor (through the GUI tests' session), so it needs an X display.
#include <benchmark/benchmark.h>

#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shell/frame.h"
#include "gui/gui_session.h"
#include "views/tree/shadersframe.h"
#include "views/tree/shadertree.h"

namespace {
constexpr int SHADERS = 2500;

// Shaders named group/kindNNNN, each with a fixed and a GLSL stage.
std::string MaterialFile() {
    const std::string path = "/tmp/vantrel-bench-treefilter.lshader";
    std::ofstream out(path, std::ios::trunc);
    const char* groups[] = {"walls", "floors", "effects", "interface", "props"};
    for (int i = 0; i < SHADERS; ++i) {
        out << "#shader " << groups[i % 5] << "/item" << i << "\n"
            << "fixed = { { texMap = \"$white\" } }\nglsl = { { textures = { { texMap = \"$white\" } } } }\n"
            << "#endshader\n";
    }
    return path;
}

// Typing "effects/item12" and erasing it, one state per keystroke.
std::vector<wxString> Keystrokes() {
    const wxString word = "effects/item12";
    std::vector<wxString> states;
    for (size_t n = 1; n <= word.length(); ++n) states.push_back(word.Left(n));
    for (size_t n = word.length(); n-- > 0;) states.push_back(word.Left(n));
    return states;
}
}  // namespace

static void BM_FilterKeystroke(benchmark::State& state) {
    GuiSession session;
    EditorFrame* frame = wxDynamicCast(session.Frame(), EditorFrame);
    if (!frame) {
        state.SkipWithError("the editor did not start (no display?)");
        return;
    }
    const std::string path = MaterialFile();
    frame->OpenFile(path);
    session.PumpPending();
    wxTextCtrl* filter = frame->GetShadersFrame()->GetFilterBox();
    ShaderTree* tree = frame->GetShaderTree();
    const std::vector<wxString> keys = Keystrokes();
    size_t next = 0;
    for (auto _ : state) {
        filter->SetValue(keys[next]);  // its text event filters, as a typed key does
        tree->Update();                // the list painted
        session.PumpPending();
        next = (next + 1) % keys.size();
    }
    state.counters["shaders"] = SHADERS;
    filter->Clear();
    frame->SetModified(false);
    session.Close();
    std::remove(path.c_str());
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(56);
