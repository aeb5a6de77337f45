// When the canvases draw, counted in frames over the preview's timer events
// (never in seconds slept): a still shader draws nothing without input and
// one frame after each kind of change; a moving one draws at every refresh,
// also when an edit sets it moving; the frame-rate text changes at most 4
// times a second and ends on the rate of the frames drawn; the texture
// preview draws only when what it shows changes.
#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/texturepage_fixture.h"
#include "views/preview/previewcanvas.h"
#include "renderer/draw/renderer.h"
#include "views/pages/texturepreviewcanvas.h"

namespace {

class PreviewPacingTest : public TexturePageTest {
protected:
    void SetUp() override {
        TexturePageTest::SetUp();
        if (HasFatalFailure()) return;
        preview = Preview();
        otherShader = AddShader();
        ASSERT_NE(SelectNewStage(false), nullptr);  // a checker map: nothing moves
        ASSERT_TRUE(PreviewCaughtUp(*session));
        ASSERT_FALSE(preview->IsAnimating());
    }

    // Frames the preview draws of its own accord while its timer fires
    // `ticks` more times; frames the window system asks for (a late expose
    // on a loaded machine) are not the pacer's.
    unsigned FramesOverTicks(unsigned ticks) {
        const auto own = [this] { return preview->GetFramesDrawn() - preview->GetFramesPainted(); };
        const unsigned frames = own(), start = preview->GetTimerTicks();
        EXPECT_TRUE(session->PumpUntil([&] { return preview->GetTimerTicks() >= start + ticks; }));
        return own() - frames;
    }

    void SendMouse(const wxEventType& type, wxPoint at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(event);
    }

    PreviewCanvas* preview = nullptr;
    wxString otherShader;
};

TEST_F(PreviewPacingTest, AStillShaderDrawsNothingWithoutInputAndOneFrameAfterEachChange) {
    EXPECT_EQ(FramesOverTicks(3), 0u) << "no input, nothing moves";
    EXPECT_EQ(preview->GetTimerInterval(), FramePacer::WATCH_MS);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"edit on a page", [this] { Choose(TP_WRAP_S, "Clamp"); }},
        {"edit from the menu", [this] { SendCommand(frame, ID_ADD_FIXED_STAGE); }},
        {"resize", [this] { preview->SetSize(preview->GetSize() - wxSize(8, 8)); }},
        {"mouse drag",
         [this] {
             SendMouse(wxEVT_MOTION, {50, 50});
             SendMouse(wxEVT_LEFT_DOWN, {50, 50});
             for (int i = 1; i <= 5; ++i) SendMouse(wxEVT_MOTION, {50 + 7 * i, 50 + 3 * i});
             SendMouse(wxEVT_LEFT_UP, {85, 65});
         }},
        {"reload (F5)", [this] { SendCommand(frame, ID_RELOAD_RESOURCES); }},
        {"Reset View", [this] { SendCommand(frame, ID_RESET_VIEW); }},
        {"lighting", [this] { SendCommand(frame, ID_ENABLE_LIGHTING); }},
        {"GLSL", [this] { SendCommand(frame, ID_ENABLE_GLSL); }},
        {"background", [this] { SendCommand(frame, ID_BACKGROUND_GRADIENT); }},
        {"shape", [this] { SendCommand(frame, ID_PRIMITIVE_SPHERE); }},
        {"selection", [this] { Activate(ShaderItem(otherShader)); }},
    };
    for (const auto& c : changes) {
        const unsigned before = preview->GetFramesDrawn();
        c.change();
        EXPECT_TRUE(session->PumpUntil([&] { return preview->GetFramesDrawn() > before && !preview->IsFrameWanted(); }))
            << c.name << ": " << preview->GetFramesDrawn() - before << " frame(s)";
        EXPECT_EQ(FramesOverTicks(2), 0u) << c.name << ": drawing went on";
        EXPECT_FALSE(preview->IsAnimating()) << c.name;
    }
}

// Counts the paint events of the window it is pushed on, and passes them on.
class PaintCounter : public wxEvtHandler {
public:
    PaintCounter() { Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { ++paints, event.Skip(); }); }
    unsigned paints = 0;
};

// With nothing changing, nothing of the main window is drawn again either.
// (In the started editor the console's fading GTK scroll bars once redrew it
// 30 times a second without end; in this process that fade ends by itself,
// so this guards against redraws while idle in general, not that one.)
TEST_F(PreviewPacingTest, NothingOfTheWindowIsDrawnAgainWhileNothingChanges) {
    FramesOverTicks(12);  // what the set-up left to draw is drawn
    PaintCounter counter;
    frame->PushEventHandler(&counter);
    EXPECT_EQ(FramesOverTicks(4), 0u);
    frame->RemoveEventHandler(&counter);
    EXPECT_EQ(counter.paints, 0u) << "the main window was painted while nothing changed";
}

TEST_F(PreviewPacingTest, AnEditThatSetsTheShaderMovingDrawsAtEveryRefreshUntilItStops) {
    // Xvfb reports no refresh rate: 60 Hz.
    EXPECT_NEAR(preview->GetFramePeriod(), 1000.0 / 60.0, 1e-9);
    const int period = static_cast<int>(std::ceil(preview->GetFramePeriod()));
    Click(TP_ADD_MODIFIER);  // a scroll of 0.5, 0.5 on the selected stage
    ASSERT_TRUE(session->PumpUntil([this] { return preview->IsAnimating(); }));

    // Nearly every timer event draws (a few only show the frame rate), and
    // the timer waits for the refresh rather than firing as soon as it can.
    const unsigned frames = preview->GetFramesDrawn(), ticks = preview->GetTimerTicks();
    int longestWait = 0, shortestWait = FramePacer::WATCH_MS;
    ASSERT_TRUE(session->PumpUntil([&] {
        const int wait = preview->GetTimerInterval();
        longestWait = std::max(longestWait, wait);
        shortestWait = std::min(shortestWait, wait);
        return preview->GetTimerTicks() >= ticks + 40;
    }));
    const unsigned drawn = preview->GetFramesDrawn() - frames;
    EXPECT_GE(drawn, 32u) << "over 40 timer events";
    EXPECT_LE(longestWait, period) << "waits past the refresh";
    EXPECT_GE(longestWait, period / 2) << "never waits for the refresh";

    // Removing the scroll stands the picture still again.
    SelectRow(TP_MODIFIER_LIST, 0);
    Click(TP_REMOVE_MODIFIER);
    ASSERT_TRUE(session->PumpUntil([this] { return !preview->IsAnimating() && !preview->IsFrameWanted(); }));
    EXPECT_EQ(FramesOverTicks(3), 0u);
}

TEST_F(PreviewPacingTest, TheFrameRateTextChangesAtMostFourTimesASecondAndEndsOnTheRateDrawn) {
    using clock = std::chrono::steady_clock;
    const unsigned updates = preview->GetFpsTextUpdates(), frames = preview->GetFramesDrawn();
    const clock::time_point start = clock::now();
    preview->SetUnpaced(true);  // frames back to back: many frames per quarter second
    ASSERT_TRUE(session->PumpUntil([&] { return preview->GetFramesDrawn() >= frames + 60; }));
    preview->SetUnpaced(false);
    const double seconds = std::chrono::duration<double>(clock::now() - start).count();
    const unsigned changed = preview->GetFpsTextUpdates() - updates;
    // The first change may come at once, then one per quarter second.
    EXPECT_LE(changed, 2u + static_cast<unsigned>(seconds * 4.0)) << "over " << seconds << " s";
    EXPECT_GE(changed, 1u);

    // Still again: the rate of the last frame drawn shows once its quarter
    // second is over.
    // (A frame the window system asks for meanwhile moves the rate: the
    // text is compared with the rate as it is at each look.)
    ASSERT_TRUE(session->PumpUntil([this] { return !preview->IsFrameWanted(); }));
    wxString expected;
    EXPECT_TRUE(session->PumpUntil([&] {
        const float fps = CRenderer::GetInstance()->GetFrameStats().m_currentFps;
        expected = "FPS: " + wxString::FromCDouble(fps, 2);
        return StatusField(frame, 2) == expected;
    })) << StatusField(frame, 2) << " instead of " << expected;
}

TEST_F(PreviewPacingTest, TheTexturePreviewDrawsOnlyWhenWhatItShowsChanges) {
    ShowTexturesTab();
    ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetFrameCount() > 0 && !canvas->IsFrameWanted(); }));
    // Frames drawn of its own accord; those a late expose asks for are the
    // window system's.
    const auto own = [this] { return canvas->GetFrameCount() - canvas->GetFramesPainted(); };
    unsigned long drawn = own();
    const wxSize settled = canvas->GetClientSize();
    FramesOverTicks(3);
    EXPECT_EQ(own(), drawn) << "no change, no frame (the canvas measured " << settled.x << "x" << settled.y
                            << ", then " << canvas->GetClientSize().x << "x" << canvas->GetClientSize().y << ")";

    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"texture", [this] { canvas->SetTexture("$white"); }},
        {"resize", [this] { canvas->SetSize(canvas->GetSize() - wxSize(10, 10)); }},
        {"no texture", [this] { canvas->SetTexture(nullptr); }},
    };
    for (const auto& c : changes) {
        drawn = canvas->GetFrameCount();
        c.change();
        EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > drawn && !canvas->IsFrameWanted(); }))
            << c.name;
        drawn = own();
        FramesOverTicks(2);
        EXPECT_EQ(own(), drawn) << c.name << ": drawing went on";
    }
}

}  // namespace
