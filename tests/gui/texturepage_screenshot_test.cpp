// A picture of the "Textures" page showing a sample material's stage:
// build/texture-page.png. (A screen capture on Xvfb does not show what GL
// drew; the preview tests read the canvas's pixels themselves.)
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "shell/frame.h"
#include "gui/gui_session.h"
#include "gui/texturepage_fixture.h"
#include "shell/layoutmanager.h"
#include "views/pages/propertiesframe.h"
#include "platform/gtk/screenshot.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"

namespace {
const char* const SAMPLE_MATERIAL =
    "// Sample material for the texture page's screenshot\n"
    "props/cargo_crate\n"
    "{\n"
    "\t{\n"
    "\t\tclampmap props/cargo_crate.tga\n"
    "\t\ttcmod scroll 0.25 0\n"
    "\t\ttcmod rotate 15\n"
    "\t}\n"
    "}\n";

// Pixels of the picture that have this colour exactly.
int CountColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b)
                ++count;
    return count;
}
}  // namespace

TEST_F(TexturePageTest, AScreenshotOfThePageWithASampleMaterial) {
    images.Write("props/cargo_crate.tga", SolidTGA(128, 64, 255, 128, 0));
    const std::string material = images.Write("sample.shader", SAMPLE_MATERIAL);
    frame->OpenFile(material);
    CShader* shader = CShaderManager::GetInstance()->FindShader("props/cargo_crate");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->m_numFixedStages, 1u);
    g_selectedShader = shader;
    shader->LoadResources();
    page->ReloadTextureChoices();
    SelectStage(shader->m_fixedStages[0]);
    ShowTexturesTab();

    // Floating and tall enough to show the whole page.
    LayoutManager* layout = frame->GetLayoutManager();
    PropertiesFrame* properties = frame->GetPropertiesFrame();
    layout->GetPane(properties).FloatingSize(330, 1000);
    layout->FloatWindow(properties, wxPoint(0, 0));
    layout->Apply();
    ASSERT_TRUE(session->PumpUntil([&] { return !layout->IsWindowDocked(properties); }));
    wxTopLevelWindow* floating = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(properties));
    ASSERT_NE(floating, nullptr);
    const unsigned long drawn = canvas->GetFrameCount();
    // Floated, the canvas is drawn again in its new window.
    ASSERT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > drawn && !canvas->IsFrameWanted(); }));
    floating->Update();
    session->PumpPending();

    const std::string png = std::string(VANTREL_BIN_DIR) + "/../texture-page.png";
    std::remove(png.c_str());
    ASSERT_TRUE(SaveWindowScreenshot(floating, png));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG)) << png;
    const wxRect window = floating->GetScreenRect();
    EXPECT_EQ(picture.GetWidth(), window.width);
    EXPECT_GT(picture.GetHeight(), window.height) << "the window under a caption strip";
    // The page's controls are in the picture: the lists' white and the
    // selected rows' highlight cover more than the empty window would.
    EXPECT_GT(CountColour(picture, 255, 255, 255), 200 * 100) << png;
}
