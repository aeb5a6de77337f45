// The "Misc." page: its enable rule, the size texts and the sliders they
// bound, the border sliders, "Auto Generate Stage Texture Size" on fixed and
// GLSL stages, and numbers shown and read the same way in any locale.
#include <gtest/gtest.h>

#include <wx/slider.h>

#include <clocale>
#include <string>
#include <vector>

#include "document/shader/shader.h"
#include "document/shader/shaderstage.h"
#include "common/editorids.h"
#include "fixtures/imagewriter.h"
#include "shell/frame.h"
#include "gui/page_fixture.h"
#include "views/pages/miscpage.h"
#include "views/pages/propertiesframe.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "unit/comma_locale.h"
#include "gui/editor_helpers.h"

namespace {

// A 32-bit TGA in which every byte, alpha included, is 200; only its size matters to these tests.
// For example, 512 x 256 makes 524288 bytes of pixel data.
std::string Picture(int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
    const std::vector<unsigned char> file = Fixture_WriteTGA(width, height, 32, pixels);
    return std::string(file.begin(), file.end());
}

// "sized": a fixed stage with a 512 x 256 image and a GLSL stage with
// 64 x 256 and 128 x 32 images and a missing one, the fixed stage with 2D
// border values; "empty": no stage.
const char MATERIAL[] =
    "#shader sized\n"
    "fixed = { { texMap = \"wide.tga\", border2D = { 300, 200, 10, 20, 30, 40 } } }\n"
    "glsl = { { textures = { { texMap = \"tall.tga\" }, { texMap = \"missing.tga\" },\n"
    "                        { texMap = \"small.tga\" } } } }\n"
    "#endshader\n"
    "#shader empty\n"
    "#endshader\n";

// Set-up writes the three images and the material, opens it, and keeps the Misc page for the
// checks.
class MiscPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile("wide.tga", Picture(512, 256));
        WriteFile("tall.tga", Picture(64, 256));
        WriteFile("small.tga", Picture(128, 32));
        WriteFile("misctest.lshader", MATERIAL);
        OpenMaterial("misctest.lshader");
        page = frame->GetPropertiesFrame()->GetMiscPage();
    }
    // Both look controls up by id on the page; Text does not check whether the control exists.
    wxSlider* Slider(int id) const { return Control<wxSlider>(id); }
    wxString Text(int id) const { return Control<wxTextCtrl>(id)->GetValue(); }

    MiscPage* page = nullptr;
};

TEST_F(MiscPageTest, IsEnabledWhileAStageIsSelected) {
    // The page is disabled with nothing selected and with a shader that has no stage.
    EXPECT_FALSE(page->IsEnabled());
    Activate(ShaderItem("empty"));
    EXPECT_FALSE(page->IsEnabled());
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "GLSL Path Stages", "GLSL Stage #0"));
    EXPECT_TRUE(page->IsEnabled());
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "Fixed Path Stages", "Fixed Stage #0"));
    EXPECT_TRUE(page->IsEnabled());
}

TEST_F(MiscPageTest, ShowsTheStagesBorderValues) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "Fixed Path Stages", "Fixed Stage #0"));
    const CShaderStage* stage = g_selectedShaderStage;
    // Sizes are shown as whole numbers; the fixed stage's width is 300, as border2D begins.
    EXPECT_EQ(Text(ID_MISC_IMAGE_WIDTH), wxString::Format("%i", int(stage->m_guiImageSize[0])));
    EXPECT_EQ(Text(ID_MISC_IMAGE_HEIGHT), wxString::Format("%i", int(stage->m_guiImageSize[1])));
    const float* fields[4] = {&stage->m_guiImageBorderSize[0], &stage->m_guiImageBorderSize[1],
                              &stage->m_guiBorderSize[0], &stage->m_guiBorderSize[1]};
    // Relies on the four slider ids being consecutive from ID_MISC_SOURCE_BORDER_WIDTH, in the
    // same order as the four fields.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Slider(ID_MISC_SOURCE_BORDER_WIDTH + s)->GetValue(), int(*fields[s])) << s;
    // A slider's maximum is half the image size, rounded down: 300 gives 150 for the source width,
    // and 200 gives 100 for the destination height.
    EXPECT_EQ(Slider(ID_MISC_SOURCE_BORDER_WIDTH)->GetMax(), int(stage->m_guiImageSize[0]) / 2);
    EXPECT_EQ(Slider(ID_MISC_DEST_BORDER_HEIGHT)->GetMax(), int(stage->m_guiImageSize[1]) / 2);
    // Only showing the stage leaves the document unmodified.
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(MiscPageTest, TypingAWidthSetsTheFieldAndBoundsTheWidthSliders) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "GLSL Path Stages", "GLSL Stage #0"));
    // A maximum of 0 leaves the sliders disabled at 0 (GTK would show 0..1).
    const struct {
        const char* text;
        float field;
        // Leading digits are read and the rest ignored: "12ab" gives 12, while "x9" and "" give 0,
        // and "1.5" gives 1. The maximum is the field halved and rounded down, so 7 gives 3, 9999
        // gives 4999, and 1 gives 0.
        int sliderMax;  // 0: disabled
    } cases[] = {{"256", 256.0f, 128}, {"12ab", 12.0f, 6}, {"x9", 0.0f, 0}, {"7", 7.0f, 3},
                 {"", 0.0f, 0},        {"1.5", 1.0f, 0},  {"9999", 9999.0f, 4999}};
    for (const auto& c : cases) {
        Type(ID_MISC_IMAGE_WIDTH, c.text);
        EXPECT_EQ(g_selectedShaderStage->m_guiImageSize[0], c.field) << c.text;
        for (int id : {ID_MISC_SOURCE_BORDER_WIDTH, ID_MISC_DEST_BORDER_WIDTH}) {
            // A slider is enabled only when its maximum is above 0.
            EXPECT_EQ(Slider(id)->IsEnabled(), c.sliderMax > 0) << c.text;
            if (c.sliderMax > 0) {
                EXPECT_EQ(Slider(id)->GetMax(), c.sliderMax) << c.text;
            }
        }
    }
    // Only the width was typed, so the height sliders stay disabled.
    EXPECT_FALSE(Slider(ID_MISC_SOURCE_BORDER_HEIGHT)->IsEnabled()) << "the height sliders keep theirs";
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(MiscPageTest, ASliderWithAnEmptyRangeCannotBeSetAboveZero) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "GLSL Path Stages", "GLSL Stage #0"));
    // A width of 1 halves to a maximum of 0, which disables and hides the slider.
    Type(ID_MISC_IMAGE_WIDTH, "1");
    wxSlider* slider = Slider(ID_MISC_SOURCE_BORDER_WIDTH);
    EXPECT_FALSE(slider->IsEnabled());
    EXPECT_FALSE(slider->IsShown()) << "GTK would show its range as 0..1";
    EXPECT_EQ(slider->GetValue(), 0);
    // The field and the slider must both stay at 0.
    MoveSlider(ID_MISC_SOURCE_BORDER_WIDTH, 1);  // as far as GTK lets it go
    EXPECT_EQ(g_selectedShaderStage->m_guiImageBorderSize[0], 0.0f);
    EXPECT_EQ(slider->GetValue(), 0);
    // A width of 64 gives the slider a maximum of 32 and shows it again.
    Type(ID_MISC_IMAGE_WIDTH, "64");
    EXPECT_TRUE(slider->IsShown());
    EXPECT_TRUE(slider->IsEnabled());
    EXPECT_EQ(slider->GetMax(), 32);
}

TEST_F(MiscPageTest, SlidersWriteTheirFields) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "GLSL Path Stages", "GLSL Stage #0"));
    // A size of 400 gives every slider a maximum of 200, so the values 11 to 44 fit.
    Type(ID_MISC_IMAGE_WIDTH, "400");
    Type(ID_MISC_IMAGE_HEIGHT, "400");
    float* fields[4] = {&g_selectedShaderStage->m_guiImageBorderSize[0], &g_selectedShaderStage->m_guiImageBorderSize[1],
                        &g_selectedShaderStage->m_guiBorderSize[0], &g_selectedShaderStage->m_guiBorderSize[1]};
    for (int s = 0; s < 4; ++s) {
        // Moves the four sliders to 11, 22, 33 and 44.
        MoveSlider(ID_MISC_SOURCE_BORDER_WIDTH + s, 11 * (s + 1));
        EXPECT_EQ(*fields[s], 11.0f * (s + 1)) << s;
    }
}

TEST_F(MiscPageTest, AutoGenerateTakesTheLoadedTextureSizes) {
    const struct {
        const char* folder;
        const char* stage;
        const char* width;
        const char* height;
    } cases[] = {{"Fixed Path Stages", "Fixed Stage #0", "512", "256"},
                 {"GLSL Path Stages", "GLSL Stage #0", "128", "256"}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(ShowStage("sized", c.folder, c.stage));
        Click(ID_MISC_AUTO_SIZE);
        EXPECT_EQ(Text(ID_MISC_IMAGE_WIDTH), c.width) << c.stage;
        EXPECT_EQ(Text(ID_MISC_IMAGE_HEIGHT), c.height) << c.stage;
        EXPECT_EQ(g_selectedShaderStage->m_guiImageSize[0], std::stof(c.width)) << c.stage;
        EXPECT_EQ(g_selectedShaderStage->m_guiImageSize[1], std::stof(c.height)) << c.stage;
        // The height slider follows the new height: 256 / 2 = 128.
        EXPECT_EQ(Slider(ID_MISC_SOURCE_BORDER_HEIGHT)->GetMax(), std::stoi(c.height) / 2) << c.stage;
    }
}

TEST_F(MiscPageTest, ACommaLocaleShowsWholeNumbers) {
    // The values are captured under the comma locale, and the old locale is restored before they
    // are compared.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(SetCommaDecimalLocale(LC_NUMERIC), nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowStage("sized", "Fixed Path Stages", "Fixed Stage #0"));
    const wxString shown = Text(ID_MISC_IMAGE_WIDTH);
    Type(ID_MISC_IMAGE_HEIGHT, "96");
    const float typed = g_selectedShaderStage->m_guiImageSize[1];
    std::setlocale(LC_NUMERIC, previous.c_str());
    // A whole number shows as "300", not with a decimal comma, and "96" reads back as 96.
    EXPECT_EQ(shown, "300");
    EXPECT_EQ(typed, 96.0f);
}

// In 2D mode the panel's left screen border of width w shows the image's
// left 16 of 64 columns (red up to column 12, green beyond): a pixel 17
// from the panel's left edge samples column 17 / 32 x 16 < 9 (red) inside a
// 32-pixel border, and the middle part from column 16 on (green) with a
// 16-pixel border. Moving the slider shows in the next frame.
TEST_F(MiscPageTest, AnEditShowsInThePreviewsNextFrame) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Bytes in B, G, R, A order: columns 0 to 11 are red and the rest green, all opaque.
            const unsigned char bgra[4] = {0, static_cast<unsigned char>(x < 12 ? 0 : 255),
                                           static_cast<unsigned char>(x < 12 ? 255 : 0), 255};
            pixels.insert(pixels.end(), bgra, bgra + 4);
        }
    const std::vector<unsigned char> image = Fixture_WriteTGA(64, 64, 32, pixels);
    WriteFile("border.tga", std::string(image.begin(), image.end()));
    WriteFile("border.lshader",
              "#shader bordered\n"
              "fixed = { { texMap = \"border.tga\", border2D = { 64, 64, 16, 16, 16, 16 } } }\n"
              "#endshader\n");
    OpenMaterial("border.lshader");
    SendCommand(frame, ID_PRIMITIVE_2D_QUAD);
    ASSERT_NO_FATAL_FAILURE(ShowStage("bordered", "Fixed Path Stages", "Fixed Stage #0"));
    const wxSize view = Preview()->GetClientSize();
    // A quarter of the view's width plus 17, at mid-height.
    const int x = static_cast<int>(view.x * 0.25) + 17, y = view.y / 2;  // the panel's left quarter
    unsigned char before[4] = {}, after[4] = {};
    ASSERT_TRUE(NextFramePixel(x, y, before));
    // Widening the screen border to 32 pixels brings the sampled point into the border.
    MoveSlider(ID_MISC_DEST_BORDER_WIDTH, 32);
    EXPECT_EQ(g_selectedShaderStage->m_guiBorderSize[0], 32.0f);
    ASSERT_TRUE(NextFramePixel(x, y, after));
    // Green before the move, red after it.
    EXPECT_NEAR(before[0], 0, 2);
    EXPECT_NEAR(before[1], 255, 2) << "green in the middle part";
    EXPECT_NEAR(after[0], 255, 2) << "red in the border";
    EXPECT_NEAR(after[1], 0, 2);
    EXPECT_TRUE(frame->IsModified());
}

}  // namespace
