// File system throughput: open and read every member of an archive of 1,000
// deflated files of 4 KB each. The archive is generated once, before timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/fixtures/temp_folder.h"
#include "../tests/fixtures/zip_writer.h"
#include "document/vfs/vfs.h"

namespace {

constexpr int MEMBER_COUNT = 1000;
constexpr size_t MEMBER_SIZE = 4096;

std::string MemberName(int i) { return "textures/file" + std::to_string(i) + ".txt"; }

// Text that compresses about as well as shader and description files do.
std::string MemberText(int i) {
    std::string text;
    // Whole lines are appended until the text reaches MEMBER_SIZE, then resize cuts it to exactly
    // 4096 bytes, which the final byte check depends on.
    for (int line = 0; text.size() < MEMBER_SIZE; ++line)
        text += "stage " + std::to_string(i) + " line " + std::to_string(line * 7919 % 1000) +
                " blendFunc GL_ONE GL_ZERO\n";
    text.resize(MEMBER_SIZE);
    return text;
}

void BM_OpenAndReadEveryMember(benchmark::State& state) {
    TempFolder data;
    std::vector<zipEntry_t> entries;
    // The same names drive the timed loop, so it opens exactly the members written to the archive.
    std::vector<std::string> names;
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        names.push_back(MemberName(i));
        entries.push_back({names.back(), MemberText(i)});
    }
    const std::string archive = ZipBuild(entries);
    ZipWriteFile(data.Path() + "/bench.zip", archive);
    // Startup finds the archive in the folder before timing begins; a zero result skips the run.
    if (!vfs_startup(data.Path().c_str())) {
        state.SkipWithError("the file system did not start");
        return;
    }
    std::vector<char> buffer(MEMBER_SIZE);
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            const int handle = vfs_fopen(name.c_str(), "rb");
            // Each read asks for the whole 4096-byte member, and the return values are summed.
            bytes += vfs_fread(handle, buffer.data(), static_cast<int>(buffer.size()));
            vfs_fclose(handle);
        }
    }
    vfs_shutdown();
    // For 3 iterations the expected total is 3 × 1000 × 4096 = 12,288,000 bytes, computed in 64
    // bits; any short read or failed open makes it differ.
    if (bytes != static_cast<int64_t>(state.iterations()) * MEMBER_COUNT * int64_t(MEMBER_SIZE))
        state.SkipWithError("a member did not read back whole");
    state.SetItemsProcessed(state.iterations() * MEMBER_COUNT);
    state.SetBytesProcessed(bytes);
    // The compressed size of the archive is shown beside the bytes read.
    state.counters["archive_bytes"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_OpenAndReadEveryMember)->Unit(benchmark::kMillisecond);

}  // namespace
