// A picture of the editor as a user first sees it with a material file
// open, in the default layout: build/vantrel-editor.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

namespace {
const char* const SAMPLE_MATERIAL =
    "## Vantrel material file\n"
    "#shader textures/base_wall\n"
    "fixed = {\n"
    "\t{ texMap = \"textures/base_wall.tga\", depthFunc = LEQUAL },\n"
    "\t{ texMap = \"$white\", blendFunc = ADD, rgbGen = { RGBGEN_WAVE, WAVE_SINE, 0.5, 0.5, 0, 500 } },\n"
    "}\n"
    "glsl = {\n"
    "\t{ glslProgram = \"glsl/bump.glsl\", textures = { { texMap = \"textures/base_wall.tga\" } } },\n"
    "}\n"
    "#endshader\n"
    "#shader ui/button\n"
    "fixed = { { texMap = \"$default\", blendFunc = BLEND, border2D = { 64, 64, 8, 8, 8, 8 } } }\n"
    "#endshader\n"
    "#shader sky\n"
    "fixed = { { texMap = \"$blue\", depthMask = FALSE } }\n"
    "#endshader\n";

TEST(EditorScreenshot, AFileOpenInTheDefaultLayout) {
    RemoveLayoutFile();
    {
        std::ofstream sample("sample.lshader", std::ios::trunc);
        sample << SAMPLE_MATERIAL;
    }
    const std::string png = std::string(VANTREL_BIN_DIR) + "/../vantrel-editor.png";
    std::remove(png.c_str());
    const commandResult_t run =
        RunCommand(std::string(VANTREL_BIN_DIR) + "/vantrel sample.lshader --screenshot " + png);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Screenshot saved: "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Unable to open window layout file: vantrelLayout.cfg.  Using default layout."),
              std::string::npos)
        << "the default layout";
    std::ifstream picture(png, std::ios::binary);
    char signature[4] = {};
    picture.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << png;
}
}  // namespace
