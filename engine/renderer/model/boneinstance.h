// CBoneInstance: one placed model (position, angles, scale) with one mesh
// instance per model mesh, which the renderer draws. Skeletal animation
// state has its room here for when skeletal models can be read. No wx.
#pragma once
#include <string>
#include <vector>

#include "renderer/draw/meshinstance.h"
#include "renderer/model/bounds.h"

class CBoneModel;

struct bonePosition_t {
    vec3_t position;   // world position
    std::string name;  // the bone's name
};

class CBoneInstance {
public:
    // One mesh instance per mesh of model, sharing the model's vertices and
    // buffers; placed by position, angles (degrees) and scale.
    CBoneInstance(CBoneModel* model, const vec3_t& position, const vec3_t& angles, const vec3_t& scale);
    ~CBoneInstance();
    CBoneInstance(const CBoneInstance&) = delete;
    CBoneInstance& operator=(const CBoneInstance&) = delete;

    // Hands the instance's position, angles and scale to every mesh instance
    // and places the bone positions.
    void Update();
    // Update, then CRenderer::DrawModel of every mesh instance in order.
    void Draw();
    // Puts shader on every mesh instance.
    void SetShader(CShader* shader);

    CBoneModel* m_model;                 // not owned (the model manager's)
    std::vector<bonePosition_t> m_bonePositions;  // one per model bone
    vec3_t m_position;
    vec3_t m_angles;                     // degrees
    vec3_t m_scale;
    bounds_t m_bounds;                   // the model's, moved to the instance at creation
    std::vector<meshInstance_t> m_meshInstances;  // one per model mesh
};
