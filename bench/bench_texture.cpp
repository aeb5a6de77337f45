// Texture loading costs at 1024 x 1024: decoding PNG and JPEG, decoding plus
// upload (driver mipmaps, and the software chain), and the software mip
// chain alone for RGBA and for a normal map. Runs on the GL tests' hidden
// context (start it under xvfb-run like the GL tests).
#include <benchmark/benchmark.h>

#include <vector>

#include "document/texture/image.h"
#include "document/texture/mipmap.h"
#include "document/texture/texture.h"
#include "fixtures/imagewriter.h"
#include "gl/gl_context.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/renderstate.h"

namespace {

constexpr int SIZE = 1024;
using bytes_t = std::vector<unsigned char>;

// A smooth picture with some grain, so that neither format compresses it to nothing.
bytes_t Picture(int channels) {
    bytes_t pixels(static_cast<size_t>(SIZE) * SIZE * channels);
    unsigned seed = 99;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            for (int c = 0; c < channels; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const int value = (x * (c + 1) + y * (3 - c)) / 8 + static_cast<int>(seed >> 29);
                pixels[(static_cast<size_t>(y) * SIZE + x) * channels + c] = static_cast<unsigned char>(value);
            }
    return pixels;
}

const bytes_t& PngFile() {
    static const bytes_t file = [] {
        pngLayout_t layout;
        layout.width = layout.height = SIZE;
        layout.colorType = 6;  // RGBA
        return Fixture_WritePNG(layout, Picture(4));
    }();
    return file;
}

const bytes_t& JpegFile() {
    static const bytes_t file = Fixture_WriteJPEG(SIZE, SIZE, 3, Picture(3), 90);
    return file;
}

// Starts the renderer on the hidden context once; false when there is no display.
bool RendererReady() {
    static const bool ready = [] {
        if (!GLTest_CreateContext()) return false;
        CRenderer::GetInstance()->Init();
        return true;
    }();
    return ready;
}

void SetDriverMipmaps(bool on) {
    renderCapabilities_t caps = CRenderState::GetInstance()->GetCapabilities();
    caps.generateMipmap = on;
    CRenderState::GetInstance()->SetCapabilities(caps);
}

void BM_Decode(benchmark::State& state, const char* name, const bytes_t& (*file)()) {
    const bytes_t& data = file();
    const eImageFormat format = Image_FormatForPath(name);
    for (auto _ : state) {
        image_t image;
        if (!Image_Decode(format, data.data(), data.size(), image)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK_CAPTURE(BM_Decode, png, "a.png", &PngFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg, "a.jpg", &JpegFile)->Unit(benchmark::kMillisecond);

// state.range(0): 1 = the driver builds the mipmaps, 0 = the software chain.
void BM_DecodeAndUpload(benchmark::State& state, const char* name, const bytes_t& (*file)()) {
    if (!RendererReady()) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    const bytes_t& data = file();
    const bool driverMipmaps = state.range(0) != 0;
    const bool hadDriverMipmaps = CRenderState::GetInstance()->GetCapabilities().generateMipmap;
    if (driverMipmaps && !hadDriverMipmaps) {
        state.SkipWithError("the driver builds no mipmaps");
        return;
    }
    SetDriverMipmaps(driverMipmaps);
    for (auto _ : state) {
        CTexture texture;
        if (!texture.LoadFromMemory(name, data.data(), data.size())) state.SkipWithError("loading failed");
        glFinish();
    }
    SetDriverMipmaps(hadDriverMipmaps);
    state.SetLabel(driverMipmaps ? "driver mipmaps" : "software mipmaps");
}
BENCHMARK_CAPTURE(BM_DecodeAndUpload, png, "a.png", &PngFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAndUpload, jpeg, "a.jpg", &JpegFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// state.range(0): 1 = normal map (renormalised levels).
void BM_SoftwareMipChain(benchmark::State& state) {
    const bytes_t base = Picture(4);
    const bool normalMap = state.range(0) != 0;
    bytes_t level;
    for (auto _ : state) {
        for (int i = 1; i < Mip_LevelCount(SIZE, SIZE); ++i) {
            int width = 0, height = 0;
            Mip_LevelSize(SIZE, SIZE, i, width, height);
            if (normalMap)
                Mip_ResampleNormalLevel(base.data(), SIZE, SIZE, 4, width, height, level);
            else
                Mip_ResampleLevel(base.data(), SIZE, SIZE, 4, width, height, level);
            benchmark::DoNotOptimize(level.data());
        }
    }
    state.SetLabel(normalMap ? "RGBA normal map" : "RGBA");
}
BENCHMARK(BM_SoftwareMipChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
