// Test fixture for models without GL: a started console whose text the
// tests read, the shader manager started (for "$default"), and the model
// and buffer managers emptied after each test. Buffer objects are not
// available, so meshes get memory-kind buffers.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/model/modelmanager.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        CConsole::GetInstance()->Release();
        CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
        CTextureManager::GetInstance()->CreateDefaults();
        CShaderManager::GetInstance()->Init();
    }
    void TearDown() override {
        CModelManager::GetInstance()->FreeAll();
        CBufferManager::GetInstance()->FreeAll();
        CShaderManager::GetInstance()->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
        CConsole::GetInstance()->Release();
    }
    static std::string Log() { return CConsole::StripColorCodes(CConsole::GetInstance()->GetText()); }
    static CModelManager* Models() { return CModelManager::GetInstance(); }
};

inline vec3_t Vec(const float* v) { return {v[0], v[1], v[2]}; }
inline float Length(const vec3_t& v) { return std::sqrt(Dot(v, v)); }
inline bool IsFiniteVec(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}
