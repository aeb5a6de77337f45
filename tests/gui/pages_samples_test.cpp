// The property pages over the sample materials: showing every stage on
// every page writes nothing, and a screenshot of the editor at its default
// size with each page showing a sample stage is kept in the build folder.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>
#include <string>

#include "document/core/ticks.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "shell/frame.h"
#include "gui/page_fixture.h"
#include "platform/gtk/screenshot.h"
#include "views/tree/shadertree.h"

namespace {

class SamplePagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        OpenMaterialPath(DataFile("materials/glsl_samples.lshader"));
        ASSERT_TRUE(ShaderItem("glsl/textured").IsOk());
    }
    std::string Dump() const { return Shader_DumpAllJSON(*CShaderManager::GetInstance()); }

    // Activates every shader and selects each of its stages with each page
    // of the notebook in front.
    void ShowEveryStage() {
        wxAuiNotebook* notebook = frame->GetNotebook();
        wxTreeItemIdValue shaders;
        for (wxTreeItemId shader = tree->GetFirstChild(tree->GetRootItem(), shaders); shader.IsOk();
             shader = tree->GetNextChild(tree->GetRootItem(), shaders)) {
            Activate(shader);
            wxTreeItemIdValue folders;
            for (wxTreeItemId folder = tree->GetFirstChild(shader, folders); folder.IsOk();
                 folder = tree->GetNextChild(shader, folders)) {
                wxTreeItemIdValue stages;
                for (wxTreeItemId stage = tree->GetFirstChild(folder, stages); stage.IsOk();
                     stage = tree->GetNextChild(folder, stages))
                    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
                        notebook->SetSelection(page);
                        Select(stage);
                        session->PumpPending();
                    }
            }
        }
    }
};

// Real clicks go to the window under the pointer: these run while no other
// test program has a window on the display.
using SamplePagesScreenshotTest = SamplePagesTest;
constexpr std::chrono::milliseconds CAPTURE_GAP{250};

TEST_F(SamplePagesTest, ShowingEveryStageOnEveryPageChangesNothing) {
    // One clock for both passes: "$frameTime" uniforms take it when resolved.
    Engine_SetFixedTicks(1000);
    ShowEveryStage();  // the first pass loads every shader's resources
    const std::string shown = Dump();
    ShowEveryStage();
    const std::string again = Dump();
    Engine_ClearFixedTicks();
    EXPECT_EQ(again, shown);
    EXPECT_FALSE(frame->IsModified());
}

// Clicks each page's tab as a user would and keeps a picture of the editor
// at its default size with that page in front; each picture differs from
// the ones before.
TEST_F(SamplePagesScreenshotTest, ScreenshotsOfEveryPage) {
    const char* const files[] = {"vantrel-properties-page.png", "vantrel-textures-page.png",
                                 "vantrel-glsl-page.png", "vantrel-misc-page.png"};
    ASSERT_NO_FATAL_FAILURE(ShowStage("glsl/textured", "GLSL Path Stages", "GLSL Stage #0"));
    wxAuiNotebook* notebook = frame->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), std::size(files));
    frame->Raise();
    std::vector<wxImage> pictures;
    const auto shownBefore = [&pictures](const wxImage& picture) {
        for (const wxImage& earlier : pictures)
            if (earlier.GetSize() == picture.GetSize() &&
                std::memcmp(earlier.GetData(), picture.GetData(),
                            static_cast<size_t>(picture.GetWidth()) * picture.GetHeight() * 3) == 0)
                return true;
        return false;
    };
    for (size_t index = 0; index < std::size(files); ++index) {
        wxAuiTabCtrl* tabs = nullptr;
        int tab = -1;
        ASSERT_TRUE(notebook->FindTab(notebook->GetPage(index), &tabs, &tab));
        const wxRect rect = tabs->GetPage(static_cast<size_t>(tab)).rect;
        wxUIActionSimulator mouse;
        mouse.MouseMove(tabs->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
        mouse.MouseClick();
        ASSERT_TRUE(session->PumpUntil([&] { return notebook->GetSelection() == static_cast<int>(index); }))
            << files[index];
        const wxString path = wxString(VANTREL_BIN_DIR) + "/../" + files[index];
        // The screen follows the toolkit's drawing a little later: the
        // picture is taken again until it shows something new. Taking it
        // costs more than GTK's drawing waits for, so it is taken at most
        // every CAPTURE_GAP, or the drawing would never get its turn.
        wxImage picture;
        auto last = std::chrono::steady_clock::now();
        EXPECT_TRUE(session->PumpUntil([&] {
            if (std::chrono::steady_clock::now() - last < CAPTURE_GAP) return false;
            std::remove(path.fn_str());
            const bool taken = SaveWindowScreenshot(frame, path) && picture.LoadFile(path, wxBITMAP_TYPE_PNG);
            last = std::chrono::steady_clock::now();
            return taken && !shownBefore(picture);
        })) << files[index] << " shows an earlier page";
        pictures.push_back(picture);
    }
}

}  // namespace
