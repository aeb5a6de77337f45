// The editor's resets and release of the engine's resources. No wx.
#include "doc/engineresources.h"

#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "renderer/draw/renderer.h"
#include "renderer/gl/buffermanager.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/modelmanager.h"
#include "renderer/program/programmanager.h"

void EngineResources_Replace(bool reload, bool gl, int width, int height) {
    CShaderManager* shaders = CShaderManager::GetInstance();
    if (!reload) shaders->Shutdown();
    else if (shaders->IsInitialized()) shaders->ReloadResources();
    CTextureManager::GetInstance()->FreeAll();
    CProgramManager::GetInstance()->FreeAll();
    CRenderState* rs = CRenderState::GetInstance();
    if (gl) {
        rs->ResetToDefaults();
        rs->ResetTextureUnits();
    }
    CTextureManager::GetInstance()->CreateDefaults();
    if (!reload || !shaders->IsInitialized()) shaders->Init();
    if (gl) CRenderer::GetInstance()->SetScreenSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void EngineResources_Release() {
    // The models first: their meshes give their vertex buffers back to the
    // buffer manager. The stages release their programs with the shaders;
    // the program manager then deletes what is left.
    CModelManager::GetInstance()->FreeAll();
    CShaderManager::GetInstance()->Shutdown();
    CProgramManager::GetInstance()->FreeAll();
    CTextureManager::GetInstance()->FreeAll();
    CBufferManager::GetInstance()->FreeAll();
    CRenderer::GetInstance()->Shutdown();
}
