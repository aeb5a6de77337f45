// Test fixture for the shader data model: one shader made by the test over a
// fresh texture manager, with GLSL reported as unavailable unless a test
// switches it on.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "document/shader/shader.h"
#include "document/texture/texturemanager.h"

class ShaderModelTest : public ::testing::Test {
protected:
    void SetUp() override { textures()->CreateDefaults(); }
    void TearDown() override {
        shader.reset();
        CShader::SetGLSLQueries(nullptr, nullptr);
        textures()->FreeAll();
    }
    static CTextureManager* textures() { return CTextureManager::GetInstance(); }
    static CTexture* DefaultTexture() {
        return textures()->GetDefaultTexture(eDefaultTexture_Default);
    }
    static void SwitchGLSLOn() {
        CShader::SetGLSLQueries([] { return true; }, [] { return true; });
    }
    CShaderStageFixed* Fixed() { return shader->AddFixedStage(); }
    CShaderStageGLSL* GLSL() { return shader->AddGLSLStage(); }

    std::unique_ptr<CShader> shader = std::make_unique<CShader>();
};
