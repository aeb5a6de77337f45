// A stage page edit seen in the preview: the next frame drawn after the
// blend destination changes shows the blend equation's result, read back
// from the canvas with glReadPixels and computed here from the equation.
// GLEW's header must come before the toolkit's, which includes gl.h.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/filename.h>

#include <algorithm>
#include <fstream>

#include "views/console/consoleframe.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "fixtures/preview_expectations.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "views/preview/previewcanvas.h"
#include "views/pages/stagepage.h"
#include "views/pages/propertiesframe.h"

namespace {
// The stage's constant colour; drawn without lighting or culling on the
// white texture, over the clear grey of the preview without a background.
constexpr double SOURCE[3] = {0.2, 0.4, 0.6};
constexpr double BACKGROUND = 0.5;

// What the canvas shows: its last frame, read with the canvas's context
// current from the back buffer, which the software driver under Xvfb keeps
// after the swap (its window's front buffer reads back black). The read
// buffer and pack alignment are put back as they were.
rgbPicture_t ReadPreview() {
    PreviewCanvas* canvas = Preview();
    rgbPicture_t picture;
    if (!canvas->GetContext() || !canvas->SetCurrent(*canvas->GetContext())) return picture;
    const wxSize size = canvas->GetClientSize();
    picture.width = size.x;
    picture.height = size.y;
    std::vector<unsigned char> bottomUp(static_cast<size_t>(size.x) * size.y * 3);
    GLint readBuffer = GL_BACK, alignment = 4;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    const size_t row = static_cast<size_t>(size.x) * 3;
    picture.rgb.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.data() + (size.y - 1 - y) * row, row, picture.rgb.data() + y * row);
    return picture;
}

class StagePagePreviewTest : public EditorSessionTest {
protected:
    // The centre of the canvas (on the quad) and its top left corner
    // (background only) in the frame drawn after the last edit.
    void ExpectNextFrame(rgb_t centre, const char* when) {
        ASSERT_TRUE(PreviewCaughtUp(*session)) << when;
        const rgbPicture_t picture = ReadPreview();
        ASSERT_GT(picture.width, 20) << when;
        ASSERT_GT(picture.height, 20) << when;
        EXPECT_TRUE(PixelIs(picture, picture.width / 2, picture.height / 2, centre)) << when;
        EXPECT_TRUE(PixelIs(picture, 1, 1, CLEAR_GREY)) << when;
    }
};

// One blend factor pair: the source times src plus the background times dst.
rgb_t Blend(double src, double dst) {
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = std::min(1.0, SOURCE[i] * src + BACKGROUND * dst);
    return Colour(out[0], out[1], out[2]);
}

TEST_F(StagePagePreviewTest, BlendDestinationEditShowsInTheNextFrame) {
    const char* name = "stagepage_preview.shader";
    std::ofstream(name, std::ios::trunc | std::ios::binary)
        << FlatShader("test/flat", "translate 0.2 0.4 0.6 1");
    frame->OpenFile(wxFileName::GetCwd() + "/" + name);
    SendCommand(frame, ID_PRIMITIVE_QUAD);
    SendCommand(frame, ID_BACKGROUND_NONE);
    if (frame->GetConsoleFrame()->IsShown()) SendCommand(frame, ID_TOGGLE_CONSOLE);  // off the canvas
    Activate(ShaderItem("test/flat"));
    Select(Child(Child(ShaderItem("test/flat"), "Fixed Path Stages"), "Fixed Stage #0"));
    ASSERT_NE(g_selectedShaderStageFixed, nullptr);
    ASSERT_TRUE(PreviewCaughtUp(*session));  // the shader is attached and drawn
    wxComboBox* dst =
        PageControl<wxComboBox>(frame->GetPropertiesFrame()->GetStagePage(), ID_STAGE_BLEND_DST);

    ExpectNextFrame(Blend(1, 0), "ONE, ZERO: the colour alone");
    ChooseComboText(dst, "ONE");
    ExpectNextFrame(Blend(1, 1), "ONE, ONE: added to the grey");
    ChooseComboText(dst, "SRC COLOR");
    ExpectNextFrame(Colour(std::min(1.0, SOURCE[0] + BACKGROUND * SOURCE[0]),
                           std::min(1.0, SOURCE[1] + BACKGROUND * SOURCE[1]),
                           std::min(1.0, SOURCE[2] + BACKGROUND * SOURCE[2])),
                    "ONE, SRC COLOR: the grey scaled by the colour");
    ChooseComboText(dst, "ZERO");
    ExpectNextFrame(Blend(1, 0), "back to ZERO: reloaded without blending");
}
}  // namespace
