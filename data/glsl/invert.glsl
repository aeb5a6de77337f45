-- A screen-space effect: the frame drawn so far, inverted where the model covers it.
vertexShaders = { "glsl/invert.vert" }
fragmentShaders = { "glsl/invert.frag" }
