-- A texture tinted by a colour: the smallest useful program.
vertexShaders = { "glsl/textured.vert" }
fragmentShaders = { "glsl/textured.frag" }
