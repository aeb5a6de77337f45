// The preview's model and panel: loading the primitive, putting the shader
// on it and drawing it through the model manager and the renderer.
// Engine only; no wx.
#include <GL/glew.h>

#include "model/modelmanager.h"
#include "previewscene.h"
#include "renderer/renderer.h"
#include "renderer/renderstate.h"
#include "shader/shader.h"

bool CPreviewScene::LoadModel() {
    if (m_settings.model.empty()) return true;  // 2D mode
    CModelManager* models = CModelManager::GetInstance();
    const vec3_t origin = {0.0f, 0.0f, 0.0f};
    const vec3_t unit = {1.0f, 1.0f, 1.0f};
    if (!models->Load(m_settings.model.c_str())) return false;  // reported by the manager
    m_instance = models->CreateInstance(m_settings.model.c_str(), origin, origin, unit);
    return m_instance != nullptr;
}

void CPreviewScene::FreeModel() {
    m_instance = nullptr;
    CModelManager::GetInstance()->FreeAll();
}

// The model stays where the preview's reset view puts it: at the origin,
// unrotated.
void CPreviewScene::DrawOnModel(CShader* shader) {
    m_instance->SetShader(shader);
    shader->LoadResources();
    glColor3f(1.0f, 1.0f, 1.0f);
    m_instance->Draw();
}

void CPreviewScene::DrawPanelWith(CShader* shader, const float position[2], const float size[2]) {
    CRenderer::GetInstance()->DrawPanel(shader, position, size);
}
