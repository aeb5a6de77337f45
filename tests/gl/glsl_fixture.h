// Shared set-up of the GLSL program and stage tests on the hidden context:
// GLSL detected and switched on, the script host, a temporary data folder as
// the file system, the built-in textures, console capture, and helpers to
// write shader files and program descriptions.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/core/console.h"
#include "document/script/scriptmanager.h"
#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "gl/gl_context.h"
#include "gl/gl_render_helpers.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/programmanager.h"

class GLSLTest : public ::testing::Test {
protected:
    CGLStateGuard m_guard;  // first: restores GL after TearDown

    void SetUp() override {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(GLTest_MakeContextCurrent(0));
        RS()->ResetCapabilities();
        RS()->SetCapabilities(GLTest_DetectCapabilities());
        ASSERT_TRUE(RS()->GetCapabilities().glsl) << "the test context offers no GLSL";
        RS()->SetUseGLSL(true);
        RS()->ResetToDefaults();
        RS()->ResetTextureUnits();
        CScriptManager::GetInstance()->Init();
        ASSERT_EQ(vfs_startup(m_data.Path().c_str()), 1);
        CTexture::SetGLAvailable(true);
        CTextureManager::GetInstance()->CreateDefaults();
        ClearLog();
    }
    void TearDown() override {
        Programs()->FreeAll();
        CTextureManager::GetInstance()->FreeAll();
        CTexture::SetGLAvailable(false);
        vfs_shutdown();
        CScriptManager::GetInstance()->Shutdown();
        RS()->ResetToDefaults();
        RS()->SetUseGLSL(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        CConsole::GetInstance()->Release();
        // Google Test reports failures on the captured standard output.
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        if (HasFailure()) std::fputs(out.substr(out.size() > 20000 ? out.size() - 20000 : 0).c_str(), stdout);
    }

    static CRenderState* RS() { return CRenderState::GetInstance(); }
    static CProgramManager* Programs() { return CProgramManager::GetInstance(); }
    static void ClearLog() {
        CConsole::GetInstance()->Release();
        CConsole::GetInstance()->Init(1u << 20, 255, 24, 64, 32);
    }
    static std::string Log() { return CConsole::GetInstance()->GetText(); }
    static bool LogHas(const std::string& text) { return Log().find(text) != std::string::npos; }
    static int LogCount(const std::string& text) {
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // Writes a file of the data folder; its name as the file system sees it.
    std::string Write(const std::string& name, const std::string& bytes) {
        m_data.Write(name, bytes);
        return name;
    }
    // Writes a description listing the given files.
    std::string Describe(const std::string& name, const std::string& vertex,
                         const std::string& fragment, const std::string& attributes = "") {
        return Write(name, "vertexShaders = {" + vertex + "}\nfragmentShaders = {" + fragment +
                               "}\n" + (attributes.empty() ? "" : "attributes = {" + attributes + "}\n"));
    }

    TempFolder m_data;
};

// A vertex shader that passes position and the first texture coordinates.
constexpr const char* PASS_VERTEX =
    "void main() { gl_Position = ftransform(); gl_TexCoord[0] = gl_MultiTexCoord0; }\n";
