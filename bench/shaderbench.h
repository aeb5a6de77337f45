// The shader manager of the benchmarks over 10,000 shaders: the document
// library started with the standard streams sent to /dev/null, a temporary
// folder, and shaders as the editor makes them. Bench code only.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/core/console.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document/script/scriptmanager.h"
#include "document/texture/texturemanager.h"

inline constexpr int SHADER_COUNT = 10000;

// Starts the console, the script host, the texture registry and the shader
// manager with the standard streams sent to /dev/null; removes its folder.
class shaderBench_t {
public:
    shaderBench_t()
        : m_devnull(std::fopen("/dev/null", "w")), m_savedOut(stdout), m_savedErr(stderr) {
        stdout = m_devnull;
        stderr = m_devnull;
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
        CScriptManager::GetInstance()->Init();
        CTextureManager::GetInstance()->CreateDefaults();
        CShaderManager::GetInstance()->Init();
    }
    ~shaderBench_t() {
        CShaderManager::GetInstance()->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
        CScriptManager::GetInstance()->Shutdown();
        CConsole::GetInstance()->Release();
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
        stdout = m_savedOut;
        stderr = m_savedErr;
        std::fclose(m_devnull);
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

    // Shaders as the editor makes them: one or two fixed stages with a
    // texture, blending and tcMods; every third shader also a GLSL stage
    // with two textures, a program and uniforms.
    static void MakeShaders() {
        CShaderManager* manager = CShaderManager::GetInstance();
        const float scroll[6] = {0.5f, 0.25f};
        const float scale[6] = {2, 2};
        const float wave[5] = {WAVE_SINE, 0.5f, 0.5f, 0, 1.5f};
        for (int i = 0; i < SHADER_COUNT; ++i) {
            const std::string name = "textures/bench/shader" + std::to_string(i);
            CShader* shader = manager->CreateShader(name.c_str());
            CShaderStageFixed* base = shader->AddFixedStage();
            base->SetTexture(0, (name + ".tga").c_str());
            base->AddTCMod(0, TCMOD_SCALE, scale);
            if (i % 2 == 0) {
                CShaderStageFixed* glow = shader->AddFixedStage();
                glow->SetTexture(0, (name + "_glow.tga").c_str());
                glow->m_blendSrc = GL_ONE;
                glow->m_blendDst = GL_ONE;
                glow->AddTCMod(0, TCMOD_SCROLL, scroll);
                glow->SetRGBGen(RGBGEN_WAVE, wave);
            }
            if (i % 3 == 0) {
                CShaderStageGLSL* glsl = shader->AddGLSLStage();
                glsl->SetTexture(0, (name + ".tga").c_str());
                glsl->SetTexture(1, (name + "_normal.tga").c_str());
                glsl->SetProgramName("programs/bump");
                const float color[4] = {1, 0.5f, 0.25f, 1};
                glsl->AddUniform("color", 4, color, 0);
                glsl->AddUniform("time", 0, nullptr, eConstantUniform_FrameTime);
            }
        }
    }
    static void ClearShaders() {
        CShaderManager::GetInstance()->Shutdown();
        CShaderManager::GetInstance()->Init();
    }

private:
    std::FILE* m_devnull;
    std::FILE* m_savedOut;
    std::FILE* m_savedErr;
    std::string m_folder;
};

