// The property pages over the sample materials: showing every stage on
// every page writes nothing, and a screenshot of the editor with the "GLSL"
// and the "Misc." page showing a sample stage is kept in the build folder.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <cstdio>
#include <string>

#include "document/core/ticks.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "frame.h"
#include "gui/page_fixture.h"
#include "screenshot.h"
#include "shadertree.h"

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

TEST_F(SamplePagesTest, ScreenshotsOfTheGLSLAndMiscPages) {
    const struct {
        int page;
        const char* file;
    } shots[] = {{2, "vantrel-glsl-page.png"}, {3, "vantrel-misc-page.png"}};
    ASSERT_NO_FATAL_FAILURE(ShowStage("glsl/textured", "GLSL Path Stages", "GLSL Stage #0"));
    for (const auto& shot : shots) {
        wxWindow* page = frame->GetNotebook()->GetPage(shot.page);
        frame->GetNotebook()->SetSelection(shot.page);
        ASSERT_TRUE(session->PumpUntil([page] { return page->IsShownOnScreen(); }));
        frame->Update();  // paints what is pending now
        session->PumpPending();
        const wxString path = wxString(VANTREL_BIN_DIR) + "/../" + shot.file;
        std::remove(path.fn_str());
        EXPECT_TRUE(SaveWindowScreenshot(frame, path)) << path;
        EXPECT_TRUE(wxFileExists(path)) << path;
    }
}

}  // namespace
