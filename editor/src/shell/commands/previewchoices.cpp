// The preview's primitive and background choices as the View menu and the
// toolbar show them. No engine.
#include "shell/commands/previewchoices.h"

// Rows are in menu order, and ChoosePrimitive takes a row's index. The primitive field is the
// model name given to the canvas, so the first row (index 0) sets an empty name for the 2D quad.
// The array size fixes the count, so a seventh row does not compile.
const previewChoice_t PRIMITIVE_CHOICES[PRIMITIVE_CHOICE_COUNT] = {
    {ID_PRIMITIVE_2D_QUAD, "&2D Quad",
     "Use a 2D quad overlayed on the screen for previewing shaders (Good for UI shaders)", "2D Quad",
     "Preview shaders using a 2D Quad", eIcon_Quad2D, ""},
    {ID_PRIMITIVE_QUAD, "&Quad", "Use a quad for previewing shaders", "Quad",
     "Preview shaders using a Quad", eIcon_Quad, "$quad"},
    {ID_PRIMITIVE_CUBE, "&Cube", "Use a cube for previewing shaders", "Cube",
     "Preview shaders using a Cube", eIcon_Cube, "$cube"},
    {ID_PRIMITIVE_SPHERE, "&Sphere", "Use a sphere for previewing shaders", "Sphere",
     "Preview shaders using a Sphere", eIcon_Sphere, "$sphere"},
    {ID_PRIMITIVE_TORUS, "&Torus", "Use a torus for previewing shaders", "Torus",
     "Preview shaders using a Torus", eIcon_Torus, "$torus"},
    {ID_PRIMITIVE_TEAPOT, "&Teapot", "Use a teapot for previewing shaders", "Teapot",
     "Preview shaders using a Teapot", eIcon_Teapot, "$teapot"}};

// The row index is the background mode ChooseBackground hands the canvas: None 0, Checkered 1,
// Gradient 2. Reordering rows changes which mode each item picks. The primitive field is left
// empty because backgrounds have no model.
const previewChoice_t BACKGROUND_CHOICES[BACKGROUND_CHOICE_COUNT] = {
    {ID_BACKGROUND_NONE, "&None", "Plain color background", "No background", "No background",
     eIcon_BackgroundNone, ""},
    {ID_BACKGROUND_CHECKERED, "&Checkered", "2 color checkered background", "Checkered background",
     "Checkered background", eIcon_BackgroundCheckered, ""},
    {ID_BACKGROUND_GRADIENT, "&Gradient", "Gradient background", "Gradient background",
     "Gradient background", eIcon_BackgroundGradient, ""}};
