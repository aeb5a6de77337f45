// The preview's model: loading the primitive, putting the shader on it and
// drawing it at the placement through the model manager and the renderer.
// Engine only; no wx.
#include <GL/glew.h>

#include "document/shader/shader.h"
#include "renderer/model/boneinstance.h"
#include "renderer/model/modelmanager.h"
#include "renderer/scene/previewscene.h"

bool CPreviewScene::LoadModel() {
    m_instance = nullptr;
    if (m_modelName.empty()) return true;  // 2D mode
    CModelManager* models = CModelManager::GetInstance();
    const vec3_t origin = {0.0f, 0.0f, 0.0f};
    const vec3_t unit = {1.0f, 1.0f, 1.0f};
    if (!models->Load(m_modelName.c_str())) return false;  // reported by the manager
    m_instance = models->CreateInstance(m_modelName.c_str(), origin, origin, unit);
    return m_instance != nullptr;
}

void CPreviewScene::FreeModel() {
    m_instance = nullptr;
    CModelManager::GetInstance()->FreeAll();
}

void CPreviewScene::AttachShader(CShader* shader) {
    if (m_instance) m_instance->SetShader(shader);
}

void CPreviewScene::DrawOnModel(CShader* shader, const previewPlacement_t& placement) {
    shader->LoadResources();
    glColor3f(1.0f, 1.0f, 1.0f);
    m_instance->m_position = placement.position;
    m_instance->m_angles = placement.rotation;
    m_instance->Draw();
}
