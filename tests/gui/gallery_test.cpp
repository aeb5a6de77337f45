// The shader gallery in the real editor: tiles for the file's shaders, drawn
// only in view and only once, again only for the shader an edit or undo
// changed; the filter; a click and the wheel sent through the X server;
// moving shaders; the memory budget; the layout file; and the pixels of a
// tile against what "vantrel-cli render" writes for the same shader; the
// names under the tiles; the grid's geometry.
//
// Sections: fixture; tiles and the filter; redrawing; pixels; names; budget;
// real input; layout; grid.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "doc/document.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/core/ticks.h"
#include "document/shader/shaderstage.h"
#include "common/editorids.h"
#include "fixtures/imagereader.h"
#include "fixtures/temp_folder.h"
#include "views/gallery/gallerycanvas.h"
#include "views/gallery/galleryframe.h"
#include "views/gallery/gallerygrid.h"
#include "views/gallery/gallerytiles.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_fixture.h"
#include "gui/real_input.h"
#include "shell/layoutmanager.h"
#include "views/preview/previewcanvas.h"
#include "renderer/draw/frustum.h"
#include "renderer/draw/screensettings.h"
#include "renderer/gl/renderstate.h"
#include "views/tree/shadersframe.h"
#include "views/tree/shadertree.h"

namespace {

// ---- fixture ----------------------------------------------------------------------

std::vector<std::string> Names(const std::vector<CShader*>& shaders) {
    std::vector<std::string> names;
    for (const CShader* shader : shaders) names.push_back(shader->m_name);
    return names;
}

class GalleryTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        gallery = frame->GetGalleryFrame();
        ASSERT_NE(gallery, nullptr);
        canvas = gallery->GetCanvas();
        tiles = gallery->GetTiles();
    }

    void ShowGallery() {
        LayoutManager* layout = frame->GetLayoutManager();
        if (!layout->IsWindowShown(gallery)) SendCommand(frame, ID_TOGGLE_GALLERY);
        ASSERT_TRUE(session->PumpUntil([this] { return canvas->CanDraw(); })) << "the gallery never showed";
    }
    // Every tile in view is drawn and up to date, and the canvas has shown
    // them.
    bool CaughtUp() {
        return session->PumpUntil([this] {
            if (gallery->HasWork()) return false;
            const std::vector<CShader*> visible = canvas->VisibleShaders();
            return std::all_of(visible.begin(), visible.end(), [this](CShader* s) { return tiles->IsCurrent(s); });
        });
    }
    // A material file of n shaders in the working folder, each a coloured
    // fixed stage; every fifth one scrolls its texture (moves).
    std::string ManyShaders(const std::string& name, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            char colour[64];
            std::snprintf(colour, sizeof colour, "%.2f, %.2f, %.2f", (i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0);
            text += "#shader grid/tile" + std::to_string(i) + "\nfixed = { { texMap = \"$white\", rgbGen = { " +
                    "RGBGEN_TRANSLATE, " + colour + ", 1 }" +
                    (i % 5 == 0 ? ", tcMod = { { TCMOD_SCROLL, 0.5, 0.25 } }" : "") + " } }\n#endshader\n";
        }
        WriteFile(name, text);
        return name;
    }
    // The canvas's next frame, read before the buffers are swapped.
    struct canvasFrame_t {
        wxSize size;
        std::vector<unsigned char> rgba;  // bottom row first
        int Red(int x, int y) const {     // y from the top
            return rgba[(static_cast<size_t>(size.y - 1 - y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
        }
        // The red channel of a rectangle, top row first.
        std::vector<int> Crop(const wxRect& rect) const {
            std::vector<int> reds;
            for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
                for (int x = rect.x; x < rect.GetRight() + 1; ++x) reds.push_back(Red(x, y));
            return reds;
        }
    };
    bool NextCanvasFrame(canvasFrame_t* read) {
        canvas->SetAfterDraw([&] {
            read->size = canvas->GetClientSize();
            read->rgba.assign(static_cast<size_t>(read->size.x) * static_cast<size_t>(read->size.y) * 4, 0);
            glReadPixels(0, 0, read->size.x, read->size.y, GL_RGBA, GL_UNSIGNED_BYTE, read->rgba.data());
        });
        const unsigned long frames = canvas->GetFrameCount();
        canvas->Refresh(false);
        const bool drawn = session->PumpUntil([&] { return canvas->GetFrameCount() > frames; });
        canvas->SetAfterDraw(nullptr);
        return drawn;
    }
    std::vector<CShader*> Drawn() const {
        std::vector<CShader*> drawn;
        for (CShader* shader : canvas->GetShaders())
            if (tiles->GetDrawCount(shader) > 0) drawn.push_back(shader);
        return drawn;
    }

    GalleryFrame* gallery = nullptr;
    GalleryCanvas* canvas = nullptr;
    GalleryTiles* tiles = nullptr;
};

// ---- tiles and the filter -------------------------------------------------------------

TEST_F(GalleryTest, HiddenGalleryDrawsNothingAndShownDrawsOneTilePerShaderOfTheFile) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    EXPECT_FALSE(frame->GetLayoutManager()->IsWindowShown(gallery)) << "the gallery starts hidden";
    ASSERT_TRUE(PreviewCaughtUp(*session));
    EXPECT_EQ(tiles->GetTotalDraws(), 0u);

    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    // The file's shaders in its order; no built-in "$" shader.
    const std::vector<std::string> expected = {"layers/sky", "layers/fan", "layers/detail", "layers/embers"};
    EXPECT_EQ(Names(canvas->GetShaders()), expected);
    for (CShader* shader : canvas->GetShaders()) {
        EXPECT_TRUE(tiles->IsCurrent(shader)) << shader->m_name;
        EXPECT_EQ(tiles->GetDrawCount(shader), 1u) << shader->m_name;
    }
    EXPECT_EQ(tiles->GetTotalDraws(), expected.size());
}

TEST_F(GalleryTest, TheShadersFilterFiltersTheGalleryToo) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    wxTextCtrl* filter = frame->GetShadersFrame()->GetFilterBox();
    const struct {
        const char* text;
        std::vector<std::string> listed;
    } cases[] = {
        {"FAN", {"layers/fan"}},
        {"/E", {"layers/embers"}},
        {"nothing", {}},
        {"", {"layers/sky", "layers/fan", "layers/detail", "layers/embers"}},
    };
    for (const auto& c : cases) {
        filter->SetValue(c.text);  // its text event, as a typed key sends
        EXPECT_EQ(Names(canvas->GetShaders()), c.listed) << c.text;
        EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), c.listed.size()) << c.text;
        EXPECT_TRUE(CaughtUp()) << c.text;
    }
}

// ---- redrawing ----------------------------------------------------------------------

TEST_F(GalleryTest, AnEditAndItsUndoRedrawOnlyTheEditedTile) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    ASSERT_NO_FATAL_FAILURE(ShowStage("layers/detail", "Fixed Path Stages", "Fixed Stage #0"));
    CShader* edited = FindShader("layers/detail");
    ASSERT_NE(edited, nullptr);
    // Selecting a shader redraws no tile.
    ASSERT_TRUE(CaughtUp());
    ASSERT_EQ(tiles->GetTotalDraws(), 4u);

    auto draws = [this] {
        std::vector<unsigned> counts;
        for (CShader* shader : canvas->GetShaders()) counts.push_back(tiles->GetDrawCount(shader));
        return counts;
    };
    std::vector<unsigned> expected = draws();
    const size_t at = static_cast<size_t>(
        std::find(canvas->GetShaders().begin(), canvas->GetShaders().end(), edited) - canvas->GetShaders().begin());
    frame->GetDocument()->EditSelectedStage("Alpha Ref", 0, [] { g_selectedShaderStage->m_alphaRef = 0.25f; });
    ASSERT_TRUE(CaughtUp());
    ++expected[at];
    EXPECT_EQ(draws(), expected);

    SendCommand(frame, wxID_UNDO);
    ASSERT_TRUE(CaughtUp());
    ++expected[at];
    EXPECT_EQ(draws(), expected);
    EXPECT_EQ(edited->GetStage(false, 0)->m_alphaRef, 0.75f);

    // A stage added through the Shader menu.
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    ASSERT_EQ(edited->m_numFixedStages, 3u);
    ASSERT_TRUE(CaughtUp());
    ++expected[at];
    EXPECT_EQ(draws(), expected);

    // Undone while the gallery is hidden: drawn once it shows again.
    SendCommand(frame, ID_TOGGLE_GALLERY);
    ASSERT_TRUE(session->PumpUntil([this] { return !canvas->CanDraw(); }));
    SendCommand(frame, wxID_UNDO);
    ASSERT_TRUE(PreviewCaughtUp(*session));
    EXPECT_EQ(draws(), expected) << "drawn while hidden";
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    ++expected[at];
    EXPECT_EQ(draws(), expected);
}

TEST_F(GalleryTest, ShapeChangeRedrawsEveryTileOnTheNewShape) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    CShader* sky = FindShader("layers/sky");
    std::vector<uint8_t> cube, torus;
    ASSERT_TRUE(gallery->ReadTilePixels(sky, cube));
    SendCommand(frame, ID_PRIMITIVE_TORUS);
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(tiles->GetTotalDraws(), 8u);
    ASSERT_TRUE(gallery->ReadTilePixels(sky, torus));
    EXPECT_NE(cube, torus);
}

TEST_F(GalleryTest, MovingShadersAreDrawnOnceUntilAnimateGalleryIsOnThenOnlyTheyAgain) {
    WriteFile("moving.lshader", "#shader still/one\nfixed = { { texMap = \"$white\" } }\n#endshader\n"
                                "#shader moving/one\nfixed = { { texMap = \"$white\","
                                " tcMod = { { TCMOD_SCROLL, 0.5, 0.25 } } } }\n#endshader\n");
    OpenMaterial("moving.lshader");
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    CShader* still = FindShader("still/one");
    CShader* moving = FindShader("moving/one");
    ASSERT_TRUE(tiles->IsMoving(moving));
    ASSERT_FALSE(tiles->IsMoving(still));
    // The preview keeps drawing the moving shader; the gallery does not.
    Activate(ShaderItem("moving/one"));
    const unsigned long frames = Preview()->GetFramesDrawn();
    ASSERT_TRUE(session->PumpUntil([&] { return Preview()->GetFramesDrawn() > frames + 10; }));
    EXPECT_EQ(tiles->GetDrawCount(moving), 1u);

    SendCommand(frame, ID_ANIMATE_GALLERY);
    EXPECT_TRUE(session->PumpUntil([&] { return tiles->GetDrawCount(moving) >= 5; }));
    EXPECT_EQ(tiles->GetDrawCount(still), 1u);
    SendCommand(frame, ID_ANIMATE_GALLERY);  // off: back to time 0, once
    ASSERT_TRUE(CaughtUp());
    const unsigned settled = tiles->GetDrawCount(moving);
    ASSERT_TRUE(session->PumpUntil([&] { return Preview()->GetFramesDrawn() > frames + 30; }));
    EXPECT_EQ(tiles->GetDrawCount(moving), settled);
}

// ---- pixels -------------------------------------------------------------------------

// The tile next to "vantrel-cli render" of the same shader at the same size
// on the same shape over the checkered background: within 2 a channel.
TEST_F(GalleryTest, TilePixelsMatchTheCommandLineRenderer) {
    // A texture no folder holds and a program no description names: both
    // draw what the preview draws, and the gallery goes on after them. They
    // come after the GLSL samples, whose "glsl/invert" reads
    // "$framebuffer": pictures after it are drawn as before.
    WriteFile("broken.lshader", "#shader broken/texture\nfixed = { { texMap = \"textures/nowhere/gone.png\" } }\n"
                                "#endshader\n#shader broken/program\nglsl = { { glslProgram = \"glsl/nowhere.glsl\","
                                " textures = { { texMap = \"$white\" } } } }\n#endshader\n");
    const struct {
        wxString file;
        const char* shader;
        const char* shape;  // --shape of the renderer
    } cases[] = {
        {DataFile("materials/layers.lshader"), "layers/sky", "cube"},
        {DataFile("materials/layers.lshader"), "layers/fan", "cube"},  // moving: time 0 both
        {DataFile("materials/panels.lshader"), "panels/info", "2d"},   // a 2D border: the panel
        {DataFile("materials/glsl_samples.lshader"), "glsl/rimlight", "cube"},
        {wxFileName::GetCwd() + "/broken.lshader", "broken/texture", "cube"},
        {wxFileName::GetCwd() + "/broken.lshader", "broken/program", "cube"},
    };
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    TempFolder out;
    const int size = GalleryFrame::TILE_SIZE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader);
        if (frame->GetCurrentFile() != c.file) OpenMaterialPath(c.file);
        CShader* shader = FindShader(c.shader);
        ASSERT_NE(shader, nullptr);
        ASSERT_TRUE(CaughtUp());
        std::vector<uint8_t> tile;
        ASSERT_TRUE(gallery->ReadTilePixels(shader, tile));

        const std::string png = out.Path() + "/tile.png";
        const commandResult_t run = RunCommand(std::string(VANTREL_BIN_DIR) + "/vantrel-cli render --size " +
                                               std::to_string(size) + "x" + std::to_string(size) +
                                               " --background checkered --shape " + c.shape + " '" +
                                               std::string(c.file.utf8_str()) + "' " + c.shader + " " + png);
        rgbPicture_t picture;
        ASSERT_TRUE(Fixture_ReadPNG(png, picture)) << run.err;
        ASSERT_EQ(picture.width, size);
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int channel = 0; channel < 3; ++channel) {
                    const int a = tile[(static_cast<size_t>(size - 1 - y) * size + x) * 4 + channel];
                    worst = std::max(worst, std::abs(a - picture.At(x, y)[channel]));
                }
        EXPECT_LE(worst, 2);
    }
}

// Pictures drawn between the preview's frames leave it as they found it:
// the clock (fixed or not), the screen size, projection, viewport and
// framebuffer binding, and the preview's next picture.
TEST_F(GalleryTest, DrawingTilesPutsBackWhatThePreviewDrawsWith) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ShowStage("layers/detail", "Fixed Path Stages", "Fixed Stage #0");
    unsigned char before[4] = {}, after[4] = {};
    const wxSize middle = Preview()->GetClientSize() / 2;  // on the cube
    ASSERT_TRUE(NextFramePixel(middle.x, middle.y, before));
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed clock" : "running clock");
        if (fixed) Engine_SetFixedTicks(4321);
        else Engine_ClearFixedTicks();
        const unsigned width = screenWidth, height = screenHeight;
        const float top = CFrustum::GetInstance()->m_top, right = CFrustum::GetInstance()->m_right;
        GLint viewport[4] = {}, viewportAfter[4] = {};
        GLuint boundBefore = 0;
        GalleryTiles own(64, 1u << 20);
        own.SetVisible({FindShader("layers/sky"), FindShader("layers/fan")});
        ASSERT_TRUE(Preview()->WithContext([&] {
            glGetIntegerv(GL_VIEWPORT, viewport);
            boundBefore = CRenderState::GetInstance()->GetState().frameBuffer;
            EXPECT_EQ(own.DrawSlice(1000.0), 2);
            glGetIntegerv(GL_VIEWPORT, viewportAfter);
            GLint bound = -1;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
            EXPECT_EQ(static_cast<GLuint>(bound), boundBefore);
            EXPECT_EQ(CRenderState::GetInstance()->GetState().frameBuffer, boundBefore);
            own.Release();
        }));
        int32_t ticks = 0;
        EXPECT_EQ(Engine_GetFixedTicks(&ticks), fixed);
        if (fixed) {
            EXPECT_EQ(ticks, 4321);
        }
        EXPECT_EQ(screenWidth, width);
        EXPECT_EQ(screenHeight, height);
        EXPECT_EQ(CFrustum::GetInstance()->m_top, top);
        EXPECT_EQ(CFrustum::GetInstance()->m_right, right);
        EXPECT_EQ(std::vector<GLint>(viewportAfter, viewportAfter + 4), std::vector<GLint>(viewport, viewport + 4));
    }
    Engine_ClearFixedTicks();
    Preview()->RequestFrame();
    ASSERT_TRUE(NextFramePixel(middle.x, middle.y, after));
    EXPECT_EQ(std::vector<int>(before, before + 3), std::vector<int>(after, after + 3));
}

// ---- names --------------------------------------------------------------------------

constexpr int INK = 100;  // red above this in a name's line is a letter (the background is 41)

bool HasInk(const std::vector<int>& reds) {
    return std::any_of(reds.begin(), reds.end(), [](int red) { return red > INK; });
}

// The name is the engine's bytes shown as text, every letter the font has:
// "ui/café_ĳ" differs from "ui/caf??_??", what a byte-per-glyph drawing
// of printable ASCII would show for it.
TEST_F(GalleryTest, NamesOutsideAsciiAreDrawnWithTheirLetters) {
    // The readers keep names to ASCII; the document takes any bytes.
    const std::string unicode = "ui/caf\xC3\xA9_\xC4\xB3", questions = "ui/caf??_??";
    WriteFile("letters.lshader", "#shader ui/letters\nfixed = { { texMap = \"$white\" } }\n#endshader\n"
                                 "#shader ui/marks\nfixed = { { texMap = \"$white\" } }\n#endshader\n");
    OpenMaterial("letters.lshader");
    CShader* letters = FindShader("ui/letters");
    CShader* marks = FindShader("ui/marks");
    ASSERT_TRUE(frame->GetDocument()->RenameShader(letters, unicode));
    ASSERT_TRUE(frame->GetDocument()->RenameShader(marks, questions));
    ASSERT_EQ(FindShader(unicode.c_str()), letters);
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    canvasFrame_t shown;
    ASSERT_TRUE(NextCanvasFrame(&shown));
    const std::vector<int> lettersLabel = shown.Crop(canvas->LabelRect(letters));
    const std::vector<int> marksLabel = shown.Crop(canvas->LabelRect(marks));
    ASSERT_FALSE(lettersLabel.empty());
    EXPECT_TRUE(HasInk(lettersLabel));
    EXPECT_TRUE(HasInk(marksLabel));
    EXPECT_NE(lettersLabel, marksLabel) << "the letters were drawn as question marks";
}

// A name wider than its tile is cut and ends in an ellipsis: two names
// that differ only past the cut look the same, the text reaches the
// tile's right edge with a mark lower than the letters (the dots sit on
// the line), and no ink falls outside the tile's columns.
TEST_F(GalleryTest, ALongNameEndsInAnEllipsisWithinItsTile) {
    const std::string stem = "long/" + std::string(60, 'm');
    WriteFile("long.lshader", "#shader " + stem + "_first\nfixed = { { texMap = \"$white\" } }\n#endshader\n#shader " +
                                  stem + "_other\nfixed = { { texMap = \"$white\" } }\n#endshader\n");
    OpenMaterial("long.lshader");
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    CShader* first = FindShader((stem + "_first").c_str());
    CShader* other = FindShader((stem + "_other").c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    canvasFrame_t shown;
    ASSERT_TRUE(NextCanvasFrame(&shown));
    const wxRect label = canvas->LabelRect(first);
    EXPECT_EQ(shown.Crop(label), shown.Crop(canvas->LabelRect(other))) << "the cut-off ends were drawn";

    // Per column of the label's line: the topmost row with ink, or -1.
    std::vector<int> inkTop(static_cast<size_t>(label.width), -1);
    for (int x = 0; x < label.width; ++x)
        for (int y = label.height - 1; y >= 0; --y)
            if (shown.Red(label.x + x, label.y + y) > INK) inkTop[static_cast<size_t>(x)] = y;
    int last = label.width - 1;
    while (last >= 0 && inkTop[static_cast<size_t>(last)] < 0) --last;
    ASSERT_GE(last, label.width * 3 / 4) << "the text stops short of the tile's right edge";
    // The middle third shows only "m"s: their top is the letters' height.
    int letterTop = label.height;
    for (int x = label.width / 3; x < 2 * label.width / 3; ++x)
        if (inkTop[static_cast<size_t>(x)] >= 0) letterTop = std::min(letterTop, inkTop[static_cast<size_t>(x)]);
    ASSERT_LT(letterTop, label.height) << "no letters in the middle of the name";
    EXPECT_GT(inkTop[static_cast<size_t>(last)], letterTop) << "the last mark is as tall as a letter: no ellipsis";

    const wxRect cell(label.x - GalleryGrid::TILE_SPACING, label.y, label.width + 2 * GalleryGrid::TILE_SPACING,
                      label.height);
    for (int y = cell.y; y < cell.GetBottom() + 1; ++y)
        for (int x = cell.x; x < cell.GetRight() + 1; ++x)
            if (x < label.x || x > label.GetRight()) {
                EXPECT_LE(shown.Red(x, y), INK) << x << ", " << y;
            }
}

// A label lives as long as its tile: another file's shaders replace the
// labels of the first file's.
TEST_F(GalleryTest, TheLabelsGoWithTheirTiles) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    canvasFrame_t shown;
    ASSERT_TRUE(NextCanvasFrame(&shown));
    EXPECT_EQ(canvas->GetLabels().GetCount(), 4u);
    OpenMaterial(ManyShaders("two.lshader", 2));
    ASSERT_TRUE(CaughtUp());
    ASSERT_TRUE(NextCanvasFrame(&shown));
    EXPECT_EQ(canvas->GetLabels().GetCount(), 2u);
}

// ---- budget -----------------------------------------------------------------------------

// Tiles of their own over the sample file: a budget of three textures keeps
// the three seen last, and never drops a tile in view.
TEST_F(GalleryTest, TexturesBeyondTheBudgetGoLeastRecentlySeenFirst) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    std::vector<CShader*> shaders;
    for (const char* name : {"layers/sky", "layers/fan", "layers/detail", "layers/embers"})
        shaders.push_back(FindShader(name));
    const int size = 16;
    GalleryTiles own(size, 3u * size * size * 4);
    auto draw = [&](const std::vector<CShader*>& visible) {
        own.SetVisible(visible);
        ASSERT_TRUE(Preview()->WithContext([&] { own.DrawSlice(1000.0); }));
        for (CShader* shader : visible) EXPECT_TRUE(own.IsCurrent(shader)) << shader->m_name;
    };
    for (CShader* shader : shaders) ASSERT_NO_FATAL_FAILURE(draw({shader}));
    EXPECT_EQ(own.GetTextureCount(), 3u);
    EXPECT_EQ(own.GetTexture(shaders[0]), 0u) << "the tile seen first went";
    for (size_t i = 1; i < shaders.size(); ++i) EXPECT_NE(own.GetTexture(shaders[i]), 0u);

    // All four in view: over the budget, all kept until they leave the view.
    ASSERT_NO_FATAL_FAILURE(draw(shaders));
    EXPECT_EQ(own.GetTextureCount(), 4u);
    ASSERT_NO_FATAL_FAILURE(draw({shaders[0]}));
    EXPECT_EQ(own.GetTextureCount(), 3u);
    EXPECT_NE(own.GetTexture(shaders[0]), 0u);
    Preview()->WithContext([&] { own.Release(); });
    EXPECT_EQ(own.GetTextureCount(), 0u);
}

// ---- real input ---------------------------------------------------------------------------

class GalleryInputTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        if (HasFatalFailure()) return;
        frame->Raise();
    }
};

TEST_F(GalleryInputTest, ClickingATileMakesItsShaderTheEditedOne) {
    OpenMaterialPath(DataFile("materials/layers.lshader"));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    CShader* fan = FindShader("layers/fan");
    const wxRect rect = canvas->TileRect(fan);
    ASSERT_FALSE(rect.IsEmpty());
    const wxPoint at = canvas->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    wxUIActionSimulator mouse;
    ASSERT_TRUE(mouse.MouseMove(at));
    ASSERT_TRUE(session->PumpUntil([&] { return wxGetMousePosition() == at; }));
    ASSERT_TRUE(mouse.MouseClick());
    ASSERT_TRUE(session->PumpUntil([&] { return g_selectedShader == fan; })) << "the click selected nothing";
    // As a double click in the tree: the shader's item is the active one.
    EXPECT_EQ(tree->GetSelectedShaderItem(), ShaderItem("layers/fan"));
    EXPECT_EQ(StatusField(frame, eStatusField_Shader), "layers/fan");
    EXPECT_TRUE(CaughtUp());
    EXPECT_EQ(tiles->GetTotalDraws(), 4u) << "a selection redraws no tile";

    // The edited tile is framed, the others are not: the pixel just left of
    // each tile, halfway down, in the canvas's next frame.
    CShader* sky = FindShader("layers/sky");
    std::vector<std::array<unsigned char, 4>> left(2);
    canvas->SetAfterDraw([&] {
        const CShader* shaders[2] = {fan, sky};
        for (int i = 0; i < 2; ++i) {
            const wxRect tile = canvas->TileRect(shaders[i]);
            glReadPixels(tile.x - 2, canvas->GetClientSize().y - 1 - (tile.y + tile.height / 2), 1, 1, GL_RGBA,
                         GL_UNSIGNED_BYTE, left[i].data());
        }
    });
    const unsigned long frames = canvas->GetFrameCount();
    canvas->Refresh(false);
    ASSERT_TRUE(session->PumpUntil([&] { return canvas->GetFrameCount() > frames; }));
    canvas->SetAfterDraw(nullptr);
    EXPECT_GT(left[0][0], 200) << "no frame around the edited tile";
    EXPECT_LT(left[1][0], 100) << "a frame around a tile not edited";
}

TEST_F(GalleryInputTest, TheWheelScrollsAndOnlyTilesComingIntoViewAreDrawn) {
    OpenMaterial(ManyShaders("many.lshader", 300));
    ASSERT_NO_FATAL_FAILURE(ShowGallery());
    ASSERT_TRUE(CaughtUp());
    const std::vector<CShader*> first = canvas->VisibleShaders();
    ASSERT_FALSE(first.empty());
    ASSERT_LT(first.size(), 300u);
    EXPECT_EQ(Drawn(), first) << "only the tiles in view are drawn";

    ASSERT_TRUE(Pointer_MoveOver(canvas));
    ASSERT_TRUE(Wheel_Turn(-6));  // towards the user: down the list
    ASSERT_TRUE(session->PumpUntil([&] { return canvas->GetScrollY() >= 6 * canvas->GetWheelStep(); }));
    ASSERT_TRUE(CaughtUp());
    const std::vector<CShader*> second = canvas->VisibleShaders();
    std::vector<CShader*> expected = first;
    for (CShader* shader : second)
        if (std::find(first.begin(), first.end(), shader) == first.end()) expected.push_back(shader);
    std::vector<CShader*> drawn = Drawn();
    auto byPlace = [this](CShader* a, CShader* b) {
        const auto& all = canvas->GetShaders();
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    };
    std::sort(expected.begin(), expected.end(), byPlace);
    EXPECT_EQ(drawn, expected);
    for (CShader* shader : drawn) EXPECT_EQ(tiles->GetDrawCount(shader), 1u) << shader->m_name;
}

// ---- layout -------------------------------------------------------------------------------

// A layout file written before the gallery existed names three windows: the
// gallery stays hidden; the file written on close names it, and shown.
TEST(GalleryLayoutTest, AnOlderLayoutFileLeavesTheGalleryHiddenAndTheNextNamesIt) {
    ScopedDialogs scripted;
    const char* older =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wxDockit><stream_version>wxDocking-Stream-v1.0</stream_version>"
        "<window_count>3</window_count><host_count>1</host_count><windows>"
        "<window_0><name>Shaders Frame</name><corner_x>0</corner_x><corner_y>0</corner_y><width>300</width>"
        "<height>300</height><shown>1</shown><docked>1</docked><dockarea>0</dockarea><dockhost>LeftHost</dockhost></window_0>"
        "<window_1><name>Console Frame</name><corner_x>10</corner_x><corner_y>10</corner_y><width>400</width>"
        "<height>200</height><shown>1</shown><docked>0</docked><dockarea>0</dockarea><dockhost>none</dockhost></window_1>"
        "<window_2><name>Properties Frame</name><corner_x>0</corner_x><corner_y>0</corner_y><width>300</width>"
        "<height>300</height><shown>1</shown><docked>1</docked><dockarea>0</dockarea><dockhost>LeftHost</dockhost></window_2>"
        "</windows><hosts><host_0><name>LeftHost</name><host_area>330</host_area><panel_area>0</panel_area>"
        "<window_count>2</window_count><dockwin_0>Shaders Frame</dockwin_0><dockwin_1>Properties Frame</dockwin_1>"
        "</host_0></hosts></wxDockit>\n";
    WriteLayoutFile(older);
    {
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        session.PumpPending();
        EXPECT_FALSE(frame->GetLayoutManager()->IsWindowShown(frame->GetGalleryFrame()));
        SendCommand(frame, ID_TOGGLE_GALLERY);
        EXPECT_TRUE(frame->GetLayoutManager()->IsWindowShown(frame->GetGalleryFrame()));
        session.Close();
    }
    const std::string written = ReadLayoutFile();
    EXPECT_NE(written.find("<window_count>4</window_count>"), std::string::npos) << written;
    EXPECT_NE(written.find("<name>Gallery Frame</name>"), std::string::npos) << written;
    {
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        session.PumpPending();
        EXPECT_TRUE(frame->GetLayoutManager()->IsWindowShown(frame->GetGalleryFrame()));
        session.Close();
    }
    RemoveLayoutFile();
}

// ---- grid -----------------------------------------------------------------------------------

// Five tiles of 128 pixels with a 17-pixel name line in a 300-pixel view:
// two columns of 144-pixel cells, rows 169 pixels high (8 above the tile,
// 8 between it and its name, 8 below).
TEST(GalleryGridTest, CellsScrollingAndWhatIsUnderAPoint) {
    GalleryGrid grid(128, 17);
    grid.SetCount(5);
    grid.SetViewSize(wxSize(300, 300));
    EXPECT_EQ(grid.Columns(), 2);
    EXPECT_EQ(grid.GetContentHeight(), 3 * 169);
    EXPECT_EQ(grid.TileRect(3), wxRect(144 + 8, 169 + 8, 128, 128));
    EXPECT_EQ(grid.LabelRect(3), wxRect(144 + 8, 169 + 8 + 128 + 8, 128, 17));
    EXPECT_TRUE(grid.TileRect(5).IsEmpty());

    const struct {
        wxPoint at;
        size_t index;
    } points[] = {
        {{8, 8}, 0},                             // the first tile's corner
        {{7, 8}, GalleryGrid::NONE},             // left of it
        {{8, 7}, GalleryGrid::NONE},             // above it
        {{135, 8 + 128 + 8 + 16}, 0},            // its name's last pixel
        {{136, 50}, GalleryGrid::NONE},          // between the columns
        {{152, 169 + 8}, 3},                     // the second row's second tile
        {{8, 169 + 7}, GalleryGrid::NONE},       // above the second row
        {{152, 2 * 169 + 8}, GalleryGrid::NONE},  // a sixth cell: no tile
        {{288 + 8, 8}, GalleryGrid::NONE},        // a third column the view does not show
        {{-1, 8}, GalleryGrid::NONE},
    };
    for (const auto& p : points) EXPECT_EQ(grid.IndexAt(p.at), p.index) << p.at.x << ", " << p.at.y;

    size_t first = 0, last = 0;
    grid.VisibleRange(&first, &last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(size_t{0}, size_t{4})) << "rows 0 and 1 in view";
    EXPECT_TRUE(grid.ScrollTo(1000));
    EXPECT_EQ(grid.GetScrollY(), 3 * 169 - 300) << "the view stays on the grid";
    EXPECT_FALSE(grid.ScrollTo(2000));
    grid.VisibleRange(&first, &last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(size_t{2}, size_t{5})) << "rows 1 and 2 in view";
    EXPECT_EQ(grid.IndexAt(wxPoint(8, 2 * 169 + 8 - 207)), 4u) << "the third row's first tile, scrolled";
    EXPECT_EQ(grid.TileRect(0).y, 8 - 207);
    EXPECT_TRUE(grid.ScrollTo(-5));
    EXPECT_EQ(grid.GetScrollY(), 0);

    grid.SetViewSize(wxSize(100, 300));  // narrower than a cell: still one column
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.GetContentHeight(), 5 * 169);
}

}  // namespace
