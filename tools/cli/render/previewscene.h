// CPreviewScene: draws one shader the way the editor's preview canvas does:
// the renderer started at the picture size, a 60-degree perspective from
// 1 to 100 units, grey clear colour, the optional checkered or gradient
// background, one directional light, the camera 20 units back, and the
// shader on a primitive model (or on a screen-aligned panel in 2D mode).
// Needs a current GL context; engine only, no wx.
#pragma once
#include <string>

#include "renderer/mathlib.h"

class CBoneInstance;
class CShader;

struct previewSettings_t {
    int width = 640, height = 480;  // pixels
    std::string model = "$cube";    // primitive name; empty: 2D mode
    int background = 0;             // 0 none, 1 checkered, 2 gradient
    bool lighting = true;           // fixed-function lighting, as the preview starts
    bool glsl = true;               // the GLSL switch
};

class CPreviewScene {
public:
    // Starts the renderer on the current context and loads the model;
    // false (with a console report) when the model cannot be loaded.
    bool Start(const previewSettings_t& settings);
    // One frame with shader on the model; null draws "$default".
    void Draw(CShader* shader);
    // Frees the model instance and stops the renderer.
    void Stop();

private:
    bool LoadModel();
    void FreeModel();
    void DrawOnModel(CShader* shader);
    void DrawOnPanel(CShader* shader);
    void DrawPanelWith(CShader* shader, const float position[2], const float size[2]);
    void DrawBackground() const;
    void DrawCheckered() const;
    void DrawGradient() const;
    void SetLight() const;
    void PlaceCamera();

    previewSettings_t m_settings;
    CBoneInstance* m_instance = nullptr;  // owned by the model manager; null in 2D mode
    matrix_t m_cameraMatrix = matrix_t::Identity();  // the view's orientation
    float m_cameraX = 0.0f, m_cameraY = 0.0f;        // camera offset, units
    float m_cameraDistance = 20.0f;                  // units in front of the camera
};
