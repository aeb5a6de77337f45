// Test fixture for the .lshader reader and writer: a running console,
// script host, texture registry and shader manager, a temporary folder for
// the files the tests make, and helpers to load text and read the log.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/core/console.h"
#include "document/materials/lshaderloader.h"
#include "document/materials/shadermanager.h"
#include "document/script/scriptmanager.h"
#include "document/texture/texturemanager.h"
#include "fixtures/temp_folder.h"

class LShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ClearLog();
        scripts()->Init();
        textures()->CreateDefaults();
        shaders()->Shutdown();
        shaders()->Init();
        ClearLog();
    }
    void TearDown() override {
        shaders()->Shutdown();
        textures()->FreeAll();
        scripts()->SetSandboxLimits(scriptSandboxLimits_t());
        scripts()->Shutdown();
        console()->Release();
        // Google Test reports failures on the captured standard output.
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        if (HasFailure()) std::fputs(out.substr(out.size() > 20000 ? out.size() - 20000 : 0).c_str(), stdout);
    }

    static CConsole* console() { return CConsole::GetInstance(); }
    static CScriptManager* scripts() { return CScriptManager::GetInstance(); }
    static CTextureManager* textures() { return CTextureManager::GetInstance(); }
    static CShaderManager* shaders() { return CShaderManager::GetInstance(); }

    static void ClearLog() {
        console()->Release();
        console()->Init(1u << 20, 255, 24, 64, 32);
    }
    static std::string Log() { return console()->GetText(); }
    static bool LogHas(const std::string& text) { return Log().find(text) != std::string::npos; }
    static int LogCount(const std::string& text) {
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    // Writes bytes to a file of the temporary folder and loads it.
    bool LoadText(const std::string& bytes, const std::string& name = "test.lshader") {
        path = folder.Write(name, bytes);
        return CLShaderLoader::LoadFile(path.c_str());
    }
    // The message of a reader error about one command, for the current file.
    std::string CommandError(const char* message, const char* command, const char* shader) const {
        return std::string(message) + " ^13(" + path + ", cmd: " + command + ", shader: " + shader +
               ").\n";
    }
    std::string LineError(const char* message, int line) const {
        return std::string(message) + " ^13(" + path + ", line: " + std::to_string(line) + ").\n";
    }

    static CShader* Find(const char* name) { return shaders()->FindShader(name); }

    TempFolder folder;
    std::string path;  // the file last loaded by LoadText
};
