// The texture preview canvas in the running editor: what it draws (read
// back from its back buffer and compared with rectangles computed here),
// its texture reference, and that it draws when its dock window is floated
// and docked again and not while hidden.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include <algorithm>
#include <cstdlib>

#include <vector>

#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/gui_session.h"
#include "gui/texturepage_fixture.h"
#include "shell/layoutmanager.h"
#include "views/pages/propertiesframe.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"

namespace {
constexpr int GREY = 64;  // the clear colour 0.25 in 8 bits
constexpr int TOLERANCE = 2;

struct rgb_t {
    int r, g, b;
};

// One frame's pixels, read before the swap; rows top first.
struct capture_t {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    rgb_t At(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(height - 1 - yFromTop) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

bool Near(const rgb_t& a, const rgb_t& b) {
    return std::abs(a.r - b.r) <= TOLERANCE && std::abs(a.g - b.g) <= TOLERANCE &&
           std::abs(a.b - b.b) <= TOLERANCE;
}

// The number of pixels of the frame that are not as expected: inside the
// rectangle anchored at the top left, the colour; outside, grey.
int WrongPixels(const capture_t& frame, int drawnWidth, int drawnHeight, const rgb_t& colour) {
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool inside = x < drawnWidth && y < drawnHeight;
            if (!Near(frame.At(x, y), inside ? colour : rgb_t{GREY, GREY, GREY})) ++wrong;
        }
    return wrong;
}

}  // namespace

class TexturePreviewTest : public TexturePageTest {
protected:
    void SetUp() override {
        TexturePageTest::SetUp();
        if (HasFatalFailure()) return;
        SelectNewStage(false);
        ShowTexturesTab();
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->IsShownOnScreen(); }));
        BringCanvasIntoView();
    }

    // GTK clips a native child window to the part of it in view, and GL
    // draws only there: the frame is made tall and the page scrolled so
    // that the whole canvas is in view.
    void BringCanvasIntoView() {
        frame->SetSize(wxSize(1000, 1000));
        frame->GetLayoutManager()->Apply();
        session->PumpPending();
        const auto inView = [this] {
            return page->GetScreenRect().Contains(canvas->GetScreenRect());
        };
        for (int tries = 0; tries < 3 && !inView(); ++tries) {
            int x = 0, y = 0;
            page->CalcUnscrolledPosition(canvas->GetScreenPosition().x - page->GetScreenPosition().x,
                                         canvas->GetScreenPosition().y - page->GetScreenPosition().y, &x, &y);
            page->Scroll(0, std::max(0, y - 120));
            session->PumpUntil(inView, 2000);
        }
        ASSERT_TRUE(inView()) << "the canvas does not fit in the page";
    }

    // Waits until the canvas has drawn what the changes so far ask for and
    // returns its pixels: read before the swap when that frame comes now,
    // else from the back buffer, which the swap leaves as it was drawn.
    capture_t NextFrame() {
        capture_t frame;
        bool captured = false;
        const auto read = [&] {
            const wxSize size = canvas->GetClientSize();
            frame.width = size.x;
            frame.height = size.y;
            frame.rgba.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
            captured = true;
        };
        canvas->SetAfterDraw(read);
        EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > 0 && !canvas->IsFrameWanted(); }))
            << "no frame drawn";
        canvas->SetAfterDraw(nullptr);
        if (!captured && canvas->GetContext() && canvas->SetCurrent(*canvas->GetContext())) read();
        return frame;
    }
};

TEST_F(TexturePreviewTest, ATextureIsDrawnFittedAtTheTopLeft) {
    struct fitCase_t {
        const char* name;
        int width, height;     // of the image
        int drawnW, drawnH;    // in a 250 x 250 canvas
    };
    const fitCase_t cases[] = {{"wide.tga", 256, 128, 250, 125},
                               {"tall.tga", 64, 256, 62, 250},
                               {"square.tga", 32, 32, 250, 250}};
    const rgb_t colour{255, 0, 255};
    for (const fitCase_t& c : cases)
        images.Write(c.name, SolidTGA(c.width, c.height, 255, 0, 255));
    page->ReloadTextureChoices();
    for (const fitCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(TP_TEXTURE_CHOICE, c.name);
        ASSERT_NE(canvas->GetTexture(), nullptr);
        ASSERT_EQ(canvas->GetTexture()->m_width, c.width);
        const capture_t frame = NextFrame();
        ASSERT_EQ(frame.width, 250);
        ASSERT_EQ(frame.height, 250);
        EXPECT_EQ(WrongPixels(frame, c.drawnW, c.drawnH, colour), 0);
    }
}

TEST_F(TexturePreviewTest, WithoutATextureOnlyGreyIsDrawn) {
    canvas->SetTexture(nullptr);
    const capture_t frame = NextFrame();
    EXPECT_EQ(WrongPixels(frame, 0, 0, rgb_t{}), 0);
}

TEST_F(TexturePreviewTest, SettingTheSameNameTwiceKeepsOneReference) {
    images.Write("once.tga", SolidTGA(4, 4, 9, 9, 9));
    canvas->SetTexture("once.tga");
    CTexture* texture = canvas->GetTexture();
    ASSERT_NE(texture, nullptr);
    const int held = texture->GetRefCount();
    EXPECT_GE(held, 1);
    canvas->SetTexture("once.tga");
    EXPECT_EQ(canvas->GetTexture(), texture);
    EXPECT_EQ(texture->GetRefCount(), held);
    canvas->SetTexture(nullptr);
    EXPECT_EQ(texture->GetRefCount(), held - 1);
    EXPECT_EQ(canvas->GetTexture(), nullptr);
}

// Shown again, the canvas draws without being asked: its window's picture
// may be gone.
TEST_F(TexturePreviewTest, NothingIsDrawnWhileHidden) {
    canvas->RequestFrame();
    NextFrame();  // drawing while shown
    frame->GetNotebook()->SetSelection(0);  // the "Properties" tab hides the page
    ASSERT_TRUE(session->PumpUntil([this] { return !canvas->IsShownOnScreen(); }));
    unsigned long frames = canvas->GetFrameCount();
    canvas->RequestFrame();
    EXPECT_FALSE(canvas->Draw());
    EXPECT_EQ(canvas->GetFrameCount(), frames);
    ShowTexturesTab();
    EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > frames; }));

    SendCommand(frame, ID_TOGGLE_PROPERTIES);  // the dock window hidden
    ASSERT_TRUE(session->PumpUntil([this] { return !canvas->IsShownOnScreen(); }));
    frames = canvas->GetFrameCount();
    EXPECT_FALSE(canvas->Draw());
    EXPECT_EQ(canvas->GetFrameCount(), frames);
    SendCommand(frame, ID_TOGGLE_PROPERTIES);
    EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > frames; }));
}

TEST_F(TexturePreviewTest, KeepsDrawingWhenItsWindowIsFloatedAndDockedAgain) {
    images.Write("wide.tga", SolidTGA(256, 128, 0, 255, 0));
    page->ReloadTextureChoices();
    Choose(TP_TEXTURE_CHOICE, "wide.tga");
    LayoutManager* layout = frame->GetLayoutManager();
    PropertiesFrame* properties = frame->GetPropertiesFrame();
    const int left = layout->FindHost("LeftHost");
    ASSERT_EQ(layout->GetWindowHost(properties), left);
    layout->GetPane(properties).FloatingSize(330, 900);  // room for the whole page
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        layout->FloatWindow(properties, wxPoint(400, 100));
        layout->Apply();
        ASSERT_TRUE(session->PumpUntil([&] { return !layout->IsWindowDocked(properties); }));
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->IsShownOnScreen(); }));
        BringCanvasIntoView();
        EXPECT_EQ(WrongPixels(NextFrame(), 250, 125, rgb_t{0, 255, 0}), 0) << "floating";
        layout->DockInto(properties, left);
        layout->Apply();
        ASSERT_TRUE(session->PumpUntil([&] { return layout->GetWindowHost(properties) == left; }));
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->IsShownOnScreen(); }));
        BringCanvasIntoView();
        EXPECT_EQ(WrongPixels(NextFrame(), 250, 125, rgb_t{0, 255, 0}), 0) << "docked";
    }
}


TEST_F(TexturePreviewTest, ReloadResourcesShowsTheImageAsItIsNowOnDisk) {
    images.Write("swap.tga", SolidTGA(16, 16, 255, 0, 0));
    page->ReloadTextureChoices();
    Choose(TP_TEXTURE_CHOICE, "swap.tga");
    Click(TP_APPLY_TEXTURE_MAP);  // the stage's texture, which the page shows again after the reload
    EXPECT_EQ(WrongPixels(NextFrame(), 250, 250, rgb_t{255, 0, 0}), 0);

    // Reload frees every texture: the preview lets its own go first and
    // then holds the new one.
    images.Write("swap.tga", SolidTGA(16, 16, 0, 0, 255));
    SendCommand(frame, ID_RELOAD_RESOURCES);
    ASSERT_NE(canvas->GetTexture(), nullptr);
    EXPECT_EQ(canvas->GetTexture()->m_name, "swap.tga");
    EXPECT_EQ(WrongPixels(NextFrame(), 250, 250, rgb_t{0, 0, 255}), 0);

    // New lets the texture go and shows nothing.
    frame->SetModified(false);
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(canvas->GetTexture(), nullptr);
}
