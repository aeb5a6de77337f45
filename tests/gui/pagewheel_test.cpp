// The mouse wheel over the property pages, turned through the X server: it
// scrolls the page about one line a notch and leaves the combo boxes and
// sliders under the pointer alone, unless the control has the keyboard focus.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>

#include <algorithm>

#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "gui/real_input.h"
#include "views/pages/propertypage.h"
#include "views/tree/shadertree.h"
#include "views/pages/stagepage.h"
#include "views/pages/propertiesframe.h"

namespace {
// Clearing the modified flag lets the tests detect any change the wheel makes. Raising the frame
// lets real pointer events reach it, and focusing the tree keeps page controls unfocused.
class PageWheelTest : public EditorSessionTest {
protected:
    void SetUp() override {
        EditorSessionTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        AddShader();
        SendCommand(frame, ID_ADD_FIXED_STAGE);
        Select(Child(Child(ShaderItem("shader0"), "Fixed Path Stages"), "Fixed Stage #0"));
        stage = g_selectedShaderStageFixed;
        ASSERT_NE(stage, nullptr);
        page = frame->GetPropertiesFrame()->GetStagePage();
        frame->SetModified(false);
        frame->Raise();
        tree->SetFocus();
    }
    // The page's vertical view start, the value ScrollTo returns and the tests compare.
    int PageTop() const {
        int x = 0, y = 0;
        page->GetViewStart(&x, &y);
        return y;
    }
    // Scrolls the page so that window is near its top; the page top.
    int ScrollTo(wxWindow* window) {
        // Converts the window's screen position into the page's unscrolled coordinates and scrolls
        // to 10 above it. The target is clamped at 0 for controls near the top, and pending events
        // are pumped so the scroll has happened before it is read back.
        const wxPoint inPage = page->CalcUnscrolledPosition(page->ScreenToClient(window->GetScreenPosition()));
        page->Scroll(0, std::max(0, inPage.y - 10));
        session->PumpPending();
        return PageTop();
    }
    // Puts the pointer over window and waits until the toolkit knows it.
    void PointAt(wxWindow* window) {
        // Waits until wxGetMousePosition falls inside the window's screen rectangle; on failure
        // both positions are printed.
        ASSERT_TRUE(Pointer_MoveOver(window));
        ASSERT_TRUE(session->PumpUntil([window] {
            return window->GetScreenRect().Contains(wxGetMousePosition());
        }, 3000)) << "pointer at " << wxGetMousePosition().x << "," << wxGetMousePosition().y
                  << " window " << window->GetScreenRect().x << "," << window->GetScreenRect().y
                  << " " << window->GetScreenRect().width << "x" << window->GetScreenRect().height;
    }

    CShaderStageFixed* stage = nullptr;
    StagePage* page = nullptr;
};

TEST_F(PageWheelTest, TheWheelOverAnUnfocusedControlScrollsThePage) {
    const int controls[] = {ID_STAGE_BLEND_SRC, ID_STAGE_ALPHA_FUNC, ID_STAGE_ALPHA_REF};
    // The alpha test box is checked first, and the modified flag is then cleared again so only the
    // wheel's effects count.
    ClickCheckBox(PageControl<wxCheckBox>(page, ID_STAGE_ALPHA_TEST), true);
    frame->SetModified(false);
    for (const int id : controls) {
        wxWindow* control = page->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        const int top = ScrollTo(control);
        ASSERT_NE(wxWindow::FindFocus(), control);
        const GLenum blend = stage->m_blendSrc;
        const GLenum alpha = stage->m_alphaFunc;
        const float reference = stage->m_alphaRef;
        ASSERT_NO_FATAL_FAILURE(PointAt(control));
        // The page must be at least one step down, or scrolling up would stop at the top: with top
        // at 3 steps, one notch should leave 2.
        ASSERT_GE(top, PropertyPage::WHEEL_STEP) << id;
        ASSERT_TRUE(Wheel_Turn(1));
        EXPECT_TRUE(session->PumpUntil([&] { return PageTop() < top; }))
            << "the page did not scroll under control " << id;
        EXPECT_EQ(PageTop(), top - PropertyPage::WHEEL_STEP) << id;
        // Turning back one notch must return to the same top, so the scroll is exactly one step
        // each way.
        ASSERT_TRUE(Wheel_Turn(-1));
        EXPECT_TRUE(session->PumpUntil([&] { return PageTop() == top; })) << id;
        // The stage's values and the modified flag are unchanged, which shows the unfocused
        // control under the pointer did not take the wheel.
        EXPECT_EQ(stage->m_blendSrc, blend) << id;
        EXPECT_EQ(stage->m_alphaFunc, alpha) << id;
        EXPECT_EQ(stage->m_alphaRef, reference) << id;
        EXPECT_FALSE(frame->IsModified()) << id;
    }
}

TEST_F(PageWheelTest, AFocusedSliderTakesTheWheel) {
    ClickCheckBox(PageControl<wxCheckBox>(page, ID_STAGE_ALPHA_TEST), true);
    wxSlider* slider = PageControl<wxSlider>(page, ID_STAGE_ALPHA_REF);
    ASSERT_NE(slider, nullptr);
    const int top = ScrollTo(slider);
    // Focus is requested again on each pump until the toolkit reports it, since it can arrive
    // later than the SetFocus call.
    ASSERT_TRUE(session->PumpUntil([slider] {
        if (wxWindow::FindFocus() != slider) slider->SetFocus();
        return wxWindow::FindFocus() == slider;
    }));
    const int before = slider->GetValue();
    ASSERT_NO_FATAL_FAILURE(PointAt(slider));
    ASSERT_TRUE(Wheel_Turn(1));
    // With focus the slider's value changes and the page top stays where it was: the slider took
    // the wheel, not the page.
    EXPECT_TRUE(session->PumpUntil([&] { return slider->GetValue() != before; }));
    EXPECT_EQ(PageTop(), top);
}
}  // namespace
