// A picture of the "Textures" page showing a sample material's stage, with
// its texture in the preview: build/texture-page.png.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

#include "frame.h"
#include "gui/gui_session.h"
#include "gui/texturepage_fixture.h"
#include "layoutmanager.h"
#include "propertiesframe.h"
#include "screenshot.h"
#include "shader/shader.h"
#include "shader/shadermanager.h"
#include "texturepage.h"
#include "texturepreviewcanvas.h"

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
    ASSERT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > drawn + 2; }));
    floating->Update();
    session->PumpPending();
    ASSERT_TRUE(canvas->Draw());  // the preview's latest frame is on the screen

    const std::string png = std::string(VANTREL_BIN_DIR) + "/../texture-page.png";
    std::remove(png.c_str());
    ASSERT_TRUE(SaveWindowScreenshot(floating, png));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG)) << png;
    // The preview fits 128 x 64 into 250 x 250: 250 x 125 of the image's colour.
    EXPECT_GE(CountColour(picture, 255, 128, 0), 250 * 120) << png;
}
