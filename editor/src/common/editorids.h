// Window and command identifiers of the editor: menu items, tools, the
// notebook, the shader tree and the canvases. The stock ids (wxID_NEW ...)
// serve the File and Help menus.
#pragma once

enum {
    ID_ENABLE_GLSL = 10001,
    ID_ENABLE_LIGHTING = 10002,
    ID_TOGGLE_CONSOLE = 10003,
    ID_TOGGLE_SHADERS = 10004,
    ID_TOGGLE_PROPERTIES = 10005,
    ID_RESET_VIEW = 10006,
    ID_TOGGLE_GALLERY = 10007,
    ID_ANIMATE_GALLERY = 10008,

    ID_NOTEBOOK = 10000,

    // Preview primitives; the order of the numbers is not the menu order.
    ID_PRIMITIVE_CUBE = 10053,
    ID_PRIMITIVE_QUAD = 10054,
    ID_PRIMITIVE_SPHERE = 10055,
    ID_PRIMITIVE_2D_QUAD = 10056,
    ID_PRIMITIVE_TORUS = 10057,
    ID_PRIMITIVE_TEAPOT = 10058,

    ID_BACKGROUND_NONE = 10060,
    ID_BACKGROUND_CHECKERED = 10061,
    ID_BACKGROUND_GRADIENT = 10062,

    ID_ADD_SHADER = 10101,
    ID_REMOVE_SHADER = 10102,
    ID_ADD_FIXED_STAGE = 10103,
    ID_ADD_GLSL_STAGE = 10104,
    ID_REMOVE_STAGE = 10105,
    ID_RELOAD_RESOURCES = 10106,
    ID_RENAME_SHADER = 10107,  // the shader tree's context menu and F2
    ID_CLEAR_RECENT = 10108,   // File -> Open Recent -> Clear Recent

    ID_SHADER_TREE = 11000,
    ID_PREVIEW_CANVAS = 12000,
    ID_TEXTURE_PREVIEW_CANVAS = 12500
};

// Indices into the frame's 16 x 16 image list.
enum eIcon {
    eIcon_Shader = 0,
    eIcon_ShaderSelected = 1,
    eIcon_FixedFolder = 2,
    eIcon_GLSLFolder = 3,
    eIcon_FixedStage = 4,
    eIcon_GLSLStage = 5,
    eIcon_PropertiesTab = 6,
    eIcon_TexturesTab = 7,
    eIcon_GLSLTab = 8,
    eIcon_MiscTab = 9,
    eIcon_Reload = 10,
    eIcon_Quad = 11,
    eIcon_Cube = 12,
    eIcon_Sphere = 13,
    eIcon_Quad2D = 14,
    eIcon_Torus = 15,
    eIcon_Teapot = 16,
    eIcon_BackgroundNone = 17,
    eIcon_BackgroundGradient = 18,
    eIcon_BackgroundCheckered = 19,
    eIcon_ResetView = 20,
    eIcon_Application = 21,
    eIcon_Count = 22
};
