// One hidden OpenGL context for the GL tests: a GLX window never mapped on the X display
// (Xvfb in CI), made current once for the whole test program.
#pragma once

// Creates the context and initialises GLEW; false with a message on stderr
// when no display or no suitable configuration exists.
bool GLTest_CreateContext();
void GLTest_DestroyContext();

// Makes one of two contexts current on the same hidden window: 0 is the main
// context, 1 a second one sharing its objects (created on first use), like
// the editor's preview and texture preview canvases. False when it fails.
bool GLTest_MakeContextCurrent(int index);
