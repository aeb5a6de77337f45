-- A flat base colour with a rim light that grows towards the silhouette.
vertexShaders = { "glsl/rimlight.vert" }
fragmentShaders = { "glsl/rimlight.frag" }
