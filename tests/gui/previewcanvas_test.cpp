// The preview canvas in the running editor under Xvfb: what it shows, read
// back from its window with glReadPixels and compared with values computed
// here from the camera, the panel rule and the background rules; the
// re-attach rule; mouse drags against smoothing sums computed here; Reset
// View; the frame rate; a hidden canvas; New and Open while hidden.
//
// Sections: helpers; pictures; mouse; visibility and resources.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <wx/regex.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "common/editorids.h"
#include "fixtures/preview_expectations.h"
#include "fixtures/temp_folder.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/real_input.h"
#include "views/preview/previewcanvas.h"
#include "renderer/gl/renderstate.h"
#include "renderer/model/boneinstance.h"
#include "views/tree/shadertree.h"

namespace {

// ---- helpers ----------------------------------------------------------------------

// What the canvas's window holds after its last frame, top row first: the
// back buffer, which the swap copied to the screen (this driver keeps no
// front buffer of its own to read).
rgbPicture_t ReadCanvas(PreviewCanvas& canvas) {
    rgbPicture_t picture;
    const wxSize size = canvas.GetClientSize();
    if (!canvas.GetContext() || !canvas.SetCurrent(*canvas.GetContext())) return picture;
    std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4);
    CRenderState::GetInstance()->BindFrameBuffer(0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    picture.width = size.x;
    picture.height = size.y;
    picture.rgb.resize(static_cast<size_t>(size.x) * size.y * 3);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (int c = 0; c < 3; ++c)
                picture.rgb[(static_cast<size_t>(y) * size.x + x) * 3 + c] =
                    rgba[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4 + c];
    return picture;
}

// The smoothed movement of the newest of moves (oldest first, made since the
// ring was cleared): the newest weighs 0.5, and weight 0.5^(k+1) goes to the
// ring slot k places after the newest, which holds the move made 10 - k moves
// before it (k = 1 ... 9).
double Smoothed(const std::vector<int>& moves) {
    const int newest = static_cast<int>(moves.size()) - 1;
    double sum = 0.5 * moves[newest];
    double weight = 0.5;
    for (int k = 1; k < 10; ++k) {
        weight *= 0.5;
        const int index = newest - (10 - k);
        if (index >= 0) sum += weight * moves[index];
    }
    return sum;
}

// What a drag adds up to: each motion applies the smoothed movement so far.
double DragTotal(const std::vector<int>& moves) {
    double total = 0.0;
    for (size_t n = 1; n <= moves.size(); ++n) total += Smoothed(std::vector<int>(moves.begin(), moves.begin() + n));
    return total;
}

class PreviewCanvasTest : public EditorSessionTest {
protected:
    void SetUp() override {
        EditorSessionTest::SetUp();
        canvas = Preview();
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetFramesDrawn() > 0; })) << "no first frame";
    }

    // Opens a material file holding "flat/colour" with rgbgen and selects it.
    void SelectFlatShader(const char* rgbgen) {
        frame->OpenFile(folder.Write("flat.shader", FlatShader("flat/colour", rgbgen)));
        Activate(ShaderItem("flat/colour"));
        ASSERT_NE(g_selectedShader, nullptr);
    }

    // Waits for the frame the changes so far ask for, then reads what the
    // canvas shows.
    rgbPicture_t NextPicture() {
        EXPECT_TRUE(PreviewCaughtUp(*session)) << "no frame drawn";
        return ReadCanvas(*canvas);
    }

    void SendMouse(const wxEventType& type, wxPoint at, int modifiers = wxMOD_NONE) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    // Presses a button at start, moves by each of moves in turn and lets go.
    void Drag(const wxEventType& down, const wxEventType& up, wxPoint start, const std::vector<wxPoint>& moves,
              int modifiers = wxMOD_NONE) {
        SendMouse(wxEVT_MOTION, start, modifiers);  // the position the first move starts from
        SendMouse(down, start, modifiers);
        wxPoint at = start;
        for (const wxPoint& move : moves) SendMouse(wxEVT_MOTION, at += move, modifiers);
        SendMouse(up, at, modifiers);
    }

    TempFolder folder;
    PreviewCanvas* canvas = nullptr;
};

// Uneven steps, more of them than the ring holds, so that order and wrap-around count.
const std::vector<wxPoint> MOVES = {{3, -1}, {7, 2}, {-2, 5}, {5, 0}, {11, -4}, {1, 3},
                                    {4, 1},  {6, -2}, {2, 7}, {9, 1}, {8, -3}, {3, 2}};

std::vector<int> Component(const std::vector<wxPoint>& moves, bool y) {
    std::vector<int> values;
    for (const wxPoint& move : moves) values.push_back(y ? move.y : move.x);
    return values;
}

// ---- pictures --------------------------------------------------------------------------

TEST_F(PreviewCanvasTest, SelectedShaderFillsTheProjectedQuadOverTheClearColour) {
    SelectFlatShader("translate 0.8 0.2 0.4 1");
    SendCommand(frame, ID_PRIMITIVE_QUAD);
    const rgbPicture_t picture = NextPicture();
    ASSERT_GT(picture.width, 40);
    ASSERT_GT(picture.height, 40);
    const rgb_t colour = Colour(0.8, 0.2, 0.4);
    EXPECT_TRUE(PixelIs(picture, picture.width / 2, picture.height / 2, colour));
    EXPECT_TRUE(PixelIs(picture, 0, 0, CLEAR_GREY));
    ExpectRectangle(picture, ProjectedQuad(picture.width, picture.height), colour, CLEAR_GREY);
}

TEST_F(PreviewCanvasTest, ChangingThePrimitiveReattachesTheShaderOnTheNextFrame) {
    SelectFlatShader("translate 0.1 0.6 0.3 1");
    NextPicture();  // drawn on the cube
    // Each of these covers the centre of the view (the torus has a hole there).
    for (int id : {ID_PRIMITIVE_QUAD, ID_PRIMITIVE_SPHERE, ID_PRIMITIVE_TEAPOT, ID_PRIMITIVE_CUBE}) {
        SendCommand(frame, id);
        const rgbPicture_t picture = NextPicture();
        EXPECT_TRUE(PixelIs(picture, picture.width / 2, picture.height / 2, Colour(0.1, 0.6, 0.3))) << id;
        const CBoneInstance* instance = canvas->GetScene().GetInstance();
        ASSERT_NE(instance, nullptr) << id;
        for (const meshInstance_t& mesh : instance->m_meshInstances) EXPECT_EQ(mesh.shader, g_selectedShader) << id;
    }
}

TEST_F(PreviewCanvasTest, TwoDimensionalPanelShrinksByDraggingButNeverBelowFourPixels) {
    SelectFlatShader("translate 0.9 0.7 0.1 1");
    SendCommand(frame, ID_PRIMITIVE_2D_QUAD);
    const rgb_t colour = Colour(0.9, 0.7, 0.1);
    rgbPicture_t picture = NextPicture();
    ExpectRectangle(picture, Panel(picture.width, picture.height), colour, CLEAR_GREY);
    // Left drags up and to the left shrink the panel, far past nothing.
    for (int i = 0; i < 4; ++i)
        Drag(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, {300, 300}, std::vector<wxPoint>(12, wxPoint(-60, -60)));
    ASSERT_LT(canvas->GetPlacement().quadSizeOffset[0], -picture.width);
    ASSERT_LT(canvas->GetPlacement().quadSizeOffset[1], -picture.height);
    picture = NextPicture();
    const double left = picture.width * 0.25, top = picture.height * 0.25;
    ExpectRectangle(picture, {left, top, left + 4, top + 4}, colour, CLEAR_GREY);
}

TEST_F(PreviewCanvasTest, CheckeredTilesAlternateAndANarrowCanvasGetsNone) {
    // No shader selected: the background, and the cube in the scene's checker
    // over the middle, whose tiles are left out.
    SendCommand(frame, ID_BACKGROUND_CHECKERED);
    rgbPicture_t picture = NextPicture();
    const int columns = picture.width / 20, rows = picture.height / 20;
    ASSERT_GE(columns, 2);
    ASSERT_GE(rows, 2);
    // The cube's front face is 15 units away, not 20: a third larger than
    // the quad, with a margin.
    const rect_t quad = ProjectedQuad(picture.width, picture.height);
    const double halfW = (quad.right - quad.left) * 0.75, halfH = (quad.bottom - quad.top) * 0.75;
    const double cx = picture.width / 2.0, cy = picture.height / 2.0;
    int wrong = 0;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int x = static_cast<int>((column + 0.5) * picture.width / columns);
            const int y = static_cast<int>((row + 0.5) * picture.height / rows);
            if (std::abs(x - cx) < halfW && std::abs(y - cy) < halfH) continue;
            if (!PixelIs(picture, x, y, CheckerTile(x, y, picture.width, picture.height))) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << PixelIs(picture, 0, 0, Colour(0.25, 0.25, 0.6)).message();
    // Narrower than 20 pixels: no column of tiles at all.
    canvas->SetSize(wxSize(15, canvas->GetSize().y));
    ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetScene().GetWidth() == 15; }));
    picture = NextPicture();
    ASSERT_EQ(picture.width, 15);
    // Above the cube (which this narrow view shows from a fifth of its
    // height down), the clear colour only.
    int tiled = 0;
    for (int y = 0; y < picture.height / 6; ++y)
        for (int x = 0; x < picture.width; ++x) tiled += PixelIs(picture, x, y, CLEAR_GREY) ? 0 : 1;
    EXPECT_EQ(tiled, 0);
}

TEST_F(PreviewCanvasTest, GradientCornersAreRedYellowBlueAndGreen) {
    SendCommand(frame, ID_BACKGROUND_GRADIENT);
    const rgbPicture_t picture = NextPicture();
    const int right = picture.width - 1, bottom = picture.height - 1;
    const struct {
        int x, y;
        rgb_t colour;
    } corners[] = {{0, 0, Colour(1, 0, 0)},
                   {0, bottom, Colour(1, 1, 0)},
                   {right, 0, Colour(0, 0, 1)},
                   {right, bottom, Colour(0, 1, 0)}};
    // A pixel's centre lies half a pixel in from the corner vertex.
    for (const auto& corner : corners) EXPECT_TRUE(PixelIs(picture, corner.x, corner.y, corner.colour, 3));
}

TEST_F(PreviewCanvasTest, ResetViewPutsTheModelBackAtTheOrigin) {
    SelectFlatShader("translate 0.3 0.3 0.9 1");
    SendCommand(frame, ID_PRIMITIVE_QUAD);
    const rgb_t colour = Colour(0.3, 0.3, 0.9);
    Drag(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, {100, 100}, MOVES);                 // rotates
    Drag(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, {100, 100}, MOVES, wxMOD_CONTROL);  // moves
    Drag(wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, {100, 100}, MOVES);             // nearer or farther
    const rgbPicture_t moved = NextPicture();
    const rect_t rest = ProjectedQuad(moved.width, moved.height);
    EXPECT_FALSE(PixelIs(moved, static_cast<int>(rest.left) + 2, static_cast<int>(rest.top) + 2, colour))
        << "the drags moved the quad off its resting corner";
    SendCommand(frame, ID_RESET_VIEW);
    const previewPlacement_t& placement = canvas->GetPlacement();
    for (float value : {placement.position.x, placement.position.y, placement.position.z, placement.rotation.x,
                        placement.rotation.y, placement.rotation.z})
        EXPECT_EQ(value, 0.0f);
    const rgbPicture_t picture = NextPicture();
    ExpectRectangle(picture, ProjectedQuad(picture.width, picture.height), colour, CLEAR_GREY);
}

TEST_F(PreviewCanvasTest, StatusBarShowsTheFrameRateOnceFramesAreDrawn) {
    const wxRegEx format("^FPS: [0-9]+\\.[0-9][0-9]$");
    ASSERT_TRUE(format.IsValid());
    double fps = 0.0;
    // A still shader is drawn once per change, too few frames for a rate:
    // frames come back to back until the field shows one.
    canvas->SetUnpaced(true);
    EXPECT_TRUE(session->PumpUntil([&] {
        const wxString text = StatusField(frame, 2);
        return format.Matches(text) && text.Mid(5).ToCDouble(&fps) && fps > 0.0;
    })) << StatusField(frame, 2);
    canvas->SetUnpaced(false);
}

// ---- mouse -----------------------------------------------------------------------------

TEST_F(PreviewCanvasTest, DragsMoveTheModelOrPanelByTheSmoothedSums) {
    const double sx = DragTotal(Component(MOVES, false)), sy = DragTotal(Component(MOVES, true));
    ASSERT_NE(sx, sy);
    struct expected_t {
        const char* name;
        int primitive;
        wxEventType down, up;
        int modifiers;
        // position x, y, z, rotation x, y, panel size x, y, panel position x, y
        double values[9];
    };
    const expected_t cases[] = {
        {"3D left: rotation", ID_PRIMITIVE_CUBE, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxMOD_NONE,
         {0, 0, 0, sy, sx, 0, 0, 0, 0}},
        {"3D ctrl+left: position", ID_PRIMITIVE_CUBE, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxMOD_CONTROL,
         {sx, sy, 0, 0, 0, 0, 0, 0, 0}},
        {"3D right: position", ID_PRIMITIVE_CUBE, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxMOD_NONE,
         {sx, sy, 0, 0, 0, 0, 0, 0, 0}},
        {"3D shift+left: depth", ID_PRIMITIVE_CUBE, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxMOD_SHIFT,
         {0, 0, sy, 0, 0, 0, 0, 0, 0}},
        {"3D middle: depth", ID_PRIMITIVE_CUBE, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxMOD_NONE,
         {0, 0, sy, 0, 0, 0, 0, 0, 0}},
        {"2D left: panel size", ID_PRIMITIVE_2D_QUAD, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxMOD_NONE,
         {0, 0, 0, 0, 0, sx, sy, 0, 0}},
        {"2D ctrl+left: panel position", ID_PRIMITIVE_2D_QUAD, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxMOD_CONTROL,
         {0, 0, 0, 0, 0, 0, 0, sx, sy}},
        {"2D right: panel position", ID_PRIMITIVE_2D_QUAD, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxMOD_NONE,
         {0, 0, 0, 0, 0, 0, 0, sx, sy}},
    };
    for (const expected_t& c : cases) {
        SendCommand(frame, c.primitive);
        SendCommand(frame, ID_RESET_VIEW);
        // A stroke before the drag: the ring is cleared when the button goes down.
        SendMouse(wxEVT_MOTION, {10, 10});
        SendMouse(wxEVT_MOTION, {40, 90});
        Drag(c.down, c.up, {120, 80}, MOVES, c.modifiers);
        const previewPlacement_t& p = canvas->GetPlacement();
        const float got[9] = {p.position.x,       p.position.y,       p.position.z,
                              p.rotation.x,       p.rotation.y,       p.quadSizeOffset[0],
                              p.quadSizeOffset[1], p.quadPositionOffset[0], p.quadPositionOffset[1]};
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], c.values[i], 1e-3) << c.name << ", value " << i;
        EXPECT_EQ(p.rotation.z, 0.0f) << c.name;
    }
}

// ---- visibility and resources -----------------------------------------------------------

// A moving shader would be drawn at every refresh; hidden, it is not drawn
// at all and the timer only looks now and then whether it is shown again.
TEST_F(PreviewCanvasTest, AHiddenPreviewDrawsNothingAndItsTimerSlowsDown) {
    SelectFlatShader("wave sine 0.5 0.5 0 1");
    const int period = static_cast<int>(std::ceil(canvas->GetFramePeriod()));
    ASSERT_TRUE(session->PumpUntil([&] { return canvas->IsAnimating() && canvas->GetTimerInterval() <= period; }));
    for (wxWindow* hidden : std::vector<wxWindow*>{canvas, frame}) {
        hidden->Hide();
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetTimerInterval() == FramePacer::WATCH_MS; }))
            << hidden->GetName();
        const unsigned frames = canvas->GetFramesDrawn(), ticks = canvas->GetTimerTicks();
        ASSERT_TRUE(session->PumpUntil([&] { return canvas->GetTimerTicks() >= ticks + 3; }));
        EXPECT_EQ(canvas->GetFramesDrawn(), frames) << hidden->GetName();
        hidden->Show();
        EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetFramesDrawn() > frames + 2; })) << hidden->GetName();
        EXPECT_TRUE(session->PumpUntil([&] { return canvas->GetTimerInterval() <= period; })) << hidden->GetName();
    }
}

TEST_F(PreviewCanvasTest, NewAndOpenWhileHiddenLeaveOnlyTheNewShadersAndTheDefaults) {
    SelectFlatShader("translate 1 0 0 1");
    NextPicture();  // its resources are loaded in the context
    frame->Hide();
    ASSERT_TRUE(session->PumpUntil([this] { return !canvas->IsShownOnScreen(); }));
    CShaderManager* shaders = CShaderManager::GetInstance();
    frame->OpenFile(folder.Write("other.shader", FlatShader("other/colour", "translate 0 1 0 1")));
    EXPECT_EQ(shaders->FindShader("flat/colour"), nullptr);
    EXPECT_NE(shaders->FindShader("other/colour"), nullptr);
    EXPECT_EQ(shaders->GetShaderCount(), 1u);
    EXPECT_NE(shaders->GetBuiltInShader(0), nullptr);
    EXPECT_TRUE(CTextureManager::GetInstance()->HasDefaults());
    SendCommand(frame, wxID_NEW);
    EXPECT_EQ(shaders->GetShaderCount(), 0u);
    EXPECT_NE(shaders->GetBuiltInShader(1), nullptr);
    EXPECT_TRUE(CTextureManager::GetInstance()->HasDefaults());
    // Shown again, the preview draws the new file's shader.
    frame->Show();
    frame->OpenFile(folder.Write("again.shader", FlatShader("again/colour", "translate 0 0 1 1")));
    Activate(ShaderItem("again/colour"));
    SendCommand(frame, ID_PRIMITIVE_QUAD);
    const rgbPicture_t picture = NextPicture();
    EXPECT_TRUE(PixelIs(picture, picture.width / 2, picture.height / 2, Colour(0, 0, 1)));
}

// ---- no selection and the wheel ------------------------------------------------------

// Pixels of the projected quad (one pixel in from its edges) that are not
// the clear grey, and the distinct colours among them.
void CountQuadPixels(const rgbPicture_t& picture, int* painted, int* inside, std::set<int>* colours) {
    const rect_t quad = ProjectedQuad(picture.width, picture.height);
    *painted = *inside = 0;
    for (int y = static_cast<int>(quad.top) + 2; y < static_cast<int>(quad.bottom) - 2; ++y)
        for (int x = static_cast<int>(quad.left) + 2; x < static_cast<int>(quad.right) - 2; ++x) {
            ++*inside;
            if (PixelIs(picture, x, y, CLEAR_GREY)) continue;
            ++*painted;
            const unsigned char* p = picture.At(x, y);
            colours->insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
}

TEST_F(PreviewCanvasTest, WithNoShaderSelectedTheShapeShowsTheCheckerOfNoRegisteredShader) {
    // A file with a shader of its own named "$default", in flat blue.
    frame->OpenFile(folder.Write("own.shader", FlatShader("$default", "translate 0 0 1 1")));
    CShader* own = CShaderManager::GetInstance()->FindShader("$default");
    ASSERT_NE(own, nullptr);
    const std::string before = Shader_DumpJSON(*own);
    ASSERT_EQ(g_selectedShader, nullptr);
    SendCommand(frame, ID_ENABLE_LIGHTING);  // off: the texture's own colours
    SendCommand(frame, ID_PRIMITIVE_QUAD);
    const rgbPicture_t picture = NextPicture();
    int painted = 0, inside = 0;
    std::set<int> colours;
    CountQuadPixels(picture, &painted, &inside, &colours);
    EXPECT_EQ(painted, inside) << "the whole quad is drawn";
    EXPECT_GE(colours.size(), 2u) << "in the checker's two colours";
    EXPECT_FALSE(colours.count(0x0000ff)) << "not in the file's own \"$default\"";
    EXPECT_TRUE(PixelIs(picture, 0, 0, CLEAR_GREY));
    // Nothing was registered or changed for it.
    EXPECT_EQ(CShaderManager::GetInstance()->GetShaderCount(), 1u);
    EXPECT_EQ(Shader_DumpJSON(*own), before);
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);
}

// Real wheel turns reach the window under the pointer: these run while no
// other test program has windows on the display (see tests/CMakeLists.txt).
using PreviewWheelTest = PreviewCanvasTest;

TEST_F(PreviewWheelTest, TheWheelMovesTheModelNearerOrFartherWithinLimits) {
    ASSERT_TRUE(Pointer_MoveOver(canvas));
    ASSERT_TRUE(session->PumpUntil([this] { return canvas->GetScreenRect().Contains(wxGetMousePosition()); }));
    const auto z = [this] { return canvas->GetPlacement().position.z; };
    ASSERT_EQ(z(), 0.0f);
    ASSERT_TRUE(Wheel_Turn(1));  // away from the user: nearer
    EXPECT_TRUE(session->PumpUntil([&] { return z() == PreviewCanvas::WHEEL_STEP; })) << z();
    ASSERT_TRUE(Wheel_Turn(-2));
    EXPECT_TRUE(session->PumpUntil([&] { return z() == -PreviewCanvas::WHEEL_STEP; })) << z();
    ASSERT_TRUE(Wheel_Turn(60));
    EXPECT_TRUE(session->PumpUntil([&] { return z() == CPreviewScene::NEAREST_MODEL_Z; })) << z();
    ASSERT_TRUE(Wheel_Turn(-60));
    EXPECT_TRUE(session->PumpUntil([&] { return z() == CPreviewScene::FARTHEST_MODEL_Z; })) << z();
    // At either limit the shape is still in the picture.
    SendCommand(frame, ID_ENABLE_LIGHTING);
    const rgbPicture_t far = NextPicture();
    EXPECT_FALSE(PixelIs(far, far.width / 2, far.height / 2, CLEAR_GREY));
    SendCommand(frame, ID_RESET_VIEW);
    EXPECT_EQ(z(), 0.0f);
}

}  // namespace
