// The preview choices shared by the View menu, the toolbar and their
// commands: six primitives and three backgrounds, in menu order. No engine.
#pragma once
#include "common/editorids.h"

struct previewChoice_t {
    int id;                 // menu item and tool
    const char* menuLabel;
    const char* menuHelp;
    const char* toolLabel;
    const char* toolHelp;
    eIcon icon;
    const char* primitive;  // model name; empty for the 2D quad; unused for backgrounds
};

constexpr int PRIMITIVE_CHOICE_COUNT = 6;
constexpr int BACKGROUND_CHOICE_COUNT = 3;  // index = background mode
extern const previewChoice_t PRIMITIVE_CHOICES[PRIMITIVE_CHOICE_COUNT];
extern const previewChoice_t BACKGROUND_CHOICES[BACKGROUND_CHOICE_COUNT];
