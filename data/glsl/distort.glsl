-- The base texture seen through moving ripples driven by the frame time.
vertexShaders = { "glsl/textured.vert" }
fragmentShaders = { "glsl/distort.frag" }
