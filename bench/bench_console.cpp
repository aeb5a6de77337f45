// Console throughput: colour-code stripping and storing messages into a full
// store (which trims old lines). Standard output goes to /dev/null.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "document/core/console.h"

// Times two console paths: stripping colour codes from 1,000 copies of one line, fresh each pass,
// and printing numbered lines into a console set up and released around the loop, with standard
// output swapped for /dev/null and restored afterwards.
static void BM_StripColorCodes(benchmark::State& state) {
    const std::string line = " ^5- ^15Label: ^13value with ^^ caret and ^19colour\n";
    std::string text;
    for (int i = 0; i < 1000; ++i) text += line;
    for (auto _ : state) {
        // StripColorCodes gets a writable buffer, so each pass works on an unstripped copy; the
        // copy's cost is timed too.
        std::string copy = text;
        CConsole::StripColorCodes(copy.data());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StripColorCodes);

static void BM_PrintIntoFullStore(benchmark::State& state) {
    FILE* devnull = std::fopen("/dev/null", "w");
    FILE* savedOut = stdout;
    // Swapped before Init so nothing the console writes reaches the terminal; restored only after
    // Release.
    stdout = devnull;
    CConsole* console = CConsole::GetInstance();
    console->Init(65535, 255, 24, 64, 32);
    int i = 0;
    for (auto _ : state) console->Print(" ^5- ^15Line: ^13%d\n", ++i);
    console->Release();
    stdout = savedOut;
    std::fclose(devnull);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintIntoFullStore);
