// The preview's model and panel: loading the primitive, putting the shader
// on it and drawing it. Engine only; no wx.
#include <GL/glew.h>

#include "previewscene.h"
#include "renderer/renderer.h"

// TEMPORARY until the model manager and mesh drawing land: 2D only.
bool CPreviewScene::LoadModel() { return true; }
void CPreviewScene::FreeModel() {}
void CPreviewScene::DrawOnModel(CShader*) {}
void CPreviewScene::DrawPanelWith(CShader*, const float position[2], const float size[2]) {
    CRenderer::GetInstance()->DrawScreenQuad(position[0], position[1], size[0], size[1]);
}
