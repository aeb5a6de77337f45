// One hidden OpenGL context for the GL tests: a GLX window never mapped on the X display
// (Xvfb in CI), made current once for the whole test program.
#pragma once

// Creates the context and initialises GLEW; false with a message on stderr
// when no display or no suitable configuration exists.
bool GLTest_CreateContext();
void GLTest_DestroyContext();
