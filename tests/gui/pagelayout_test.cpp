// The property pages at the editor's default size: every control has a
// tool tip naming what it changes and its .lshader key, nothing is cut
// short, the controls widen with the dock and the lists show six rows.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>
#include <string>

#include "document/shader/shaderstageglsl.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "views/pages/glslpage.h"
#include "gui/page_fixture.h"
#include "gui/texturepage_fixture.h"
#include "shell/layoutmanager.h"
#include "views/pages/miscpage.h"
#include "views/pages/propertiesframe.h"
#include "views/pages/stagepage.h"
#include "views/pages/texturepage.h"

namespace {
// A GLSL stage with six textures (and a fixed stage) to fill the pages.
const char MATERIAL[] =
    "#shader filled\n"
    "fixed = { { texMap = \"$white\" } }\n"
    "glsl = { { textures = { { texMap = \"$white\" }, { texMap = \"$blue\" }, { texMap = \"$black\" },\n"
    "  { texMap = \"$white\" }, { texMap = \"$blue\" }, { texMap = \"$black\" } } } }\n"
    "#endshader\n";

class PageLayoutTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile("layouttest.lshader", MATERIAL);
        OpenMaterial("layouttest.lshader");
        ASSERT_NO_FATAL_FAILURE(ShowStage("filled", "GLSL Path Stages", "GLSL Stage #0"));
        const PropertiesFrame* properties = frame->GetPropertiesFrame();
        pages = {properties->GetStagePage(), properties->GetTexturePage(), properties->GetGLSLPage(),
                 properties->GetMiscPage()};
    }
    // Every window under window, depth first.
    static void ForEachChild(wxWindow* window, const std::function<void(wxWindow*)>& visit) {
        for (wxWindow* child : window->GetChildren()) {
            visit(child);
            ForEachChild(child, visit);
        }
    }
    // Shows one page of the notebook and waits until it is laid out.
    void ShowPage(size_t index) {
        wxAuiNotebook* notebook = frame->GetNotebook();
        notebook->SetSelection(index);
        wxWindow* page = notebook->GetPage(index);
        ASSERT_TRUE(session->PumpUntil([page] { return page->IsShownOnScreen(); }));
        session->PumpPending();
    }

    std::vector<wxWindow*> pages;
};

TEST_F(PageLayoutTest, EveryControlHasAToolTipNamingWhatItChangesAndItsKey) {
    for (wxWindow* page : pages) {
        int controls = 0;
        ForEachChild(page, [&](wxWindow* window) {
            if (!wxDynamicCast(window, wxControl) || wxDynamicCast(window, wxStaticText) ||
                wxDynamicCast(window, wxStaticBox))
                return;
            ++controls;
            const wxString tip = window->GetToolTipText();
            EXPECT_FALSE(tip.empty()) << page->GetName() << ": " << window->GetClassInfo()->GetClassName()
                                      << " \"" << window->GetLabel() << "\" id " << window->GetId();
            EXPECT_NE(tip.Find('"'), wxNOT_FOUND) << "no key or name quoted: " << tip;
        });
        EXPECT_GT(controls, 5) << page->GetName();
    }
}

TEST_F(PageLayoutTest, NothingIsCutShortAtTheDefaultSize) {
    for (size_t index = 0; index < pages.size(); ++index) {
        ASSERT_NO_FATAL_FAILURE(ShowPage(index));
        wxWindow* page = pages[index];
        ForEachChild(page, [&](wxWindow* window) {
            if (!wxDynamicCast(window, wxControl) || !window->IsShownOnScreen()) return;
            // A control narrower than it needs cuts its text.
            EXPECT_GE(window->GetSize().x, window->GetBestSize().x)
                << page->GetName() << ": \"" << window->GetLabel() << "\" "
                << window->GetClassInfo()->GetClassName();
            // And one that reaches past its parent is cut by it.
            const wxWindow* parent = window->GetParent();
            EXPECT_LE(window->GetRect().GetRight(), parent->GetClientSize().x)
                << page->GetName() << ": \"" << window->GetLabel() << "\"";
        });
    }
}

TEST_F(PageLayoutTest, ControlsWidenWithTheDock) {
    ASSERT_NO_FATAL_FAILURE(ShowPage(0));
    wxWindow* combo = frame->GetPropertiesFrame()->GetStagePage()->FindWindow(ID_STAGE_BLEND_SRC);
    const int before = combo->GetSize().x;
    LayoutManager* layout = frame->GetLayoutManager();
    layout->SetHostArea(layout->FindHost("LeftHost"), layout->GetHostArea(layout->FindHost("LeftHost")) + 150);
    layout->Apply();
    EXPECT_TRUE(session->PumpUntil([&] { return combo->GetSize().x >= before + 100; }))
        << before << " -> " << combo->GetSize().x;
}

TEST_F(PageLayoutTest, ListsShowSixRows) {
    ASSERT_NO_FATAL_FAILURE(ShowPage(1));
    wxListCtrl* textures = Control<wxListCtrl>(TP_TEXTURE_LIST);
    ASSERT_EQ(textures->GetItemCount(), 6);
    wxRect last;
    ASSERT_TRUE(textures->GetItemRect(5, last));
    EXPECT_LE(last.GetBottom(), textures->GetClientSize().y) << "the sixth row is cut";
    // The other lists are made the same way.
    for (int id : {static_cast<int>(TP_MODIFIER_LIST), static_cast<int>(ID_GLSL_UNIFORM_LIST)})
        EXPECT_EQ(Control<wxListCtrl>(id)->GetMinSize().y, textures->GetMinSize().y) << id;
}
}  // namespace
