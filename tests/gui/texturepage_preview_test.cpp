// A texture page edit seen in the main preview: applying another image to
// a fixed stage shows that image in the preview's next frame (read back
// with glReadPixels, the colour written by the test) and marks the document
// modified, with the page and its texture preview on screen.
#include <gtest/gtest.h>

#include "document/shader/shaderstagefixed.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/page_helpers.h"
#include "gui/texturepage_fixture.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"
#include "gui/editor_helpers.h"

namespace {
struct colour_t {
    unsigned char r, g, b;
};

// Two images of one colour each; the colours differ in every channel.
constexpr colour_t FIRST = {200, 40, 90};
constexpr colour_t SECOND = {30, 170, 230};

class TexturePagePreviewTest : public TexturePageTest {
protected:
    // Chooses the image on the page and applies it to the selected row.
    void ApplyImage(const char* name) {
        Choose(TP_TEXTURE_CHOICE, name);
        Click(TP_APPLY_TEXTURE_MAP);
    }
    // The centre of the main preview (on the 2D panel) in its next frame
    // is the image's colour.
    void ExpectCentre(colour_t want, const char* when) {
        const wxSize view = Preview()->GetClientSize();
        unsigned char rgb[4] = {};
        ASSERT_TRUE(PreviewNextFramePixel(*session, view.x / 2, view.y / 2, rgb)) << when;
        EXPECT_NEAR(rgb[0], want.r, 2) << when;
        EXPECT_NEAR(rgb[1], want.g, 2) << when;
        EXPECT_NEAR(rgb[2], want.b, 2) << when;
    }
};

TEST_F(TexturePagePreviewTest, AnAppliedImageShowsInThePreviewsNextFrame) {
    images.Write("first.tga", SolidTGA(4, 4, FIRST.r, FIRST.g, FIRST.b));
    images.Write("second.tga", SolidTGA(4, 4, SECOND.r, SECOND.g, SECOND.b));
    page->ReloadTextureChoices();
    ASSERT_TRUE(session->PumpUntil([] { return PreviewOrNull() && PreviewOrNull()->IsInitialized(); }));
    SendCommand(frame, ID_PRIMITIVE_2D_QUAD);
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    ShowTexturesTab();
    ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetFrameCount() > 0; }))
        << "the texture preview never drew";

    ApplyImage("first.tga");
    EXPECT_EQ(stage->m_textureName, "first.tga");
    EXPECT_TRUE(frame->IsModified());
    ExpectCentre(FIRST, "the first image");

    frame->SetModified(false);
    ApplyImage("second.tga");
    EXPECT_EQ(stage->m_textureName, "second.tga");
    EXPECT_TRUE(frame->IsModified());
    ExpectCentre(SECOND, "the second image, chosen while the first is drawn");
    frame->SetModified(false);  // no question while closing
}
}  // namespace
