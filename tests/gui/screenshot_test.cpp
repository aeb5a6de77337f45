// A picture of the editor as a user first sees it with a material file
// open, in the default layout: build/vantrel-editor.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gui/editor_helpers.h"
#include "gui/gui_session.h"

namespace {
// Three shaders in the ASCII material format; the run below must report all 3 as parsed.
const char* const SAMPLE_MATERIAL =
    "// Sample materials for the editor's screenshot\n"
    "mat/hull/plate_panel\n"
    "{\n"
    "\t{\n"
    "\t\tmap mat/hull/plate_panel.tga\n"
    "\t}\n"
    "\t{\n"
    "\t\tmap $white\n"
    "\t\ttcmod scroll 0.1 0\n"
    "\t}\n"
    "}\n"
    "ui/button\n"
    "{\n"
    "\tcull none\n"
    "\t{\n"
    "\t\tmap $default\n"
    "\t\tgui_imagesize 64 64\n"
    "\t}\n"
    "}\n"
    "sky\n"
    "{\n"
    "\tsurfaceparm nolight\n"
    "\t{\n"
    "\t\tmap $blue\n"
    "\t}\n"
    "}\n";

TEST(EditorScreenshot, AFileOpenInTheDefaultLayout) {
    // With no layout file the editor reports it and falls back to the default layout, which the
    // stderr check below relies on.
    RemoveLayoutFile();
    {
        std::ofstream sample("sample.shader", std::ios::trunc);
        sample << SAMPLE_MATERIAL;
    }
    const std::string png = std::string(VANTREL_BIN_DIR) + "/../vantrel-editor.png";
    // Removing an old picture first keeps a leftover file from passing the signature check.
    std::remove(png.c_str());
    // The editor binary runs as a separate process, loading the sample file and writing the
    // picture.
    const commandResult_t run =
        RunCommand(std::string(VANTREL_BIN_DIR) + "/vantrel sample.shader --screenshot " + png);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Screenshot saved: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("sample.shader, 3 shader(s) parsed."), std::string::npos) << run.out;
    EXPECT_NE(
        run.err.find("Unable to open window layout file: vantrelLayout.cfg.  Using default layout."),
        std::string::npos)
        << "the default layout";
    std::ifstream picture(png, std::ios::binary);
    char signature[4] = {};
    picture.read(signature, 4);
    // A PNG file begins with a signature whose second to fourth bytes are the letters "PNG".
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << png;
}
}  // namespace
