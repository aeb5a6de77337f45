-- Tangent-space normal mapping: the light direction is carried into the
-- surface's tangent space with the tangent and binormal vertex attributes.
vertexShaders = { "glsl/normalmap.vert" }
fragmentShaders = { "glsl/normalmap.frag" }
attributes = {
    { "tangent", ATTRIBUTE_TANGENT },
    { "binormal", ATTRIBUTE_BINORMAL },
}
