// The "Textures" page against the selected stage: its lists, enable rules,
// wrap and filter controls, modifiers, texture choices and number fields,
// and that showing a stage never changes it.
//
// In order: enable rules and the texture list | wrap and filter |
// modifiers | number fields | showing changes nothing | texture choices.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>

#include <clocale>
#include <string>

#include "document/materials/shaderdump.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "document/texture/texturemanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/texturepage_fixture.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"
#include "unit/comma_locale.h"

namespace {
// Casts without checking, so the id must name a combo box; the filter, wrap and texture choice
// controls are read this way.
wxString ComboText(wxWindow* combo) { return static_cast<wxComboBox*>(combo)->GetValue(); }
// Reads the mipmaps check box; like ComboText, the window must really be of that type.
bool Checked(wxWindow* box) { return static_cast<wxCheckBox*>(box)->GetValue(); }

// Console output of what runs inside, both streams (errors go to the
// standard error).
template <class F>
std::string Printed(F&& run) {
    // Both streams are captured together, so a message is found whichever of them the page writes
    // it to.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run();
    // Standard error is fetched first into a local, which ends both captures and fixes the joined
    // text as standard output followed by standard error.
    const std::string err = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout() + err;
}
}  // namespace

// The fixture selects no stage, so the page has nothing to show; -1 is the page's "no texture
// selected" index.
TEST_F(TexturePageTest, WithoutAStageThePageIsDisabledAndEmpty) {
    EXPECT_FALSE(page->IsEnabled());
    EXPECT_EQ(List(TP_TEXTURE_LIST)->GetItemCount(), 0);
    EXPECT_EQ(page->GetSelectedTexture(), -1);
}

// A fixed stage has exactly one texture slot, so its list has one row and the add and remove
// buttons stay off.
TEST_F(TexturePageTest, AFixedStageShowsOneRowWithoutAddOrRemove) {
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    // Written straight into the stage, bypassing the page; the page only sees it after the refresh
    // below, which also must not mark the document modified.
    stage->m_textureName = "walls/brick.tga";
    frame->RefreshAll();
    EXPECT_TRUE(page->IsEnabled());
    ASSERT_EQ(List(TP_TEXTURE_LIST)->GetItemCount(), 1);
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 0, 0), "0");
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 0, 1), "walls/brick.tga");
    EXPECT_FALSE(Enabled(TP_ADD_TEXTURE));
    EXPECT_FALSE(Enabled(TP_REMOVE_TEXTURE));
    EXPECT_EQ(page->GetSelectedTexture(), 0);
    EXPECT_TRUE(Enabled(TP_WRAP_S));
    EXPECT_EQ(ComboText(Control(TP_TEXTURE_CHOICE)), "walls/brick.tga");
    EXPECT_FALSE(frame->IsModified());
}

// A GLSL stage holds at most sixteen textures: at 16 add turns off, and with none every control
// that acts on a selected texture is off.
TEST_F(TexturePageTest, AddTextureFollowsTheSixteenTextureLimit) {
    struct limitCase_t {
        unsigned textures;
        bool addEnabled, panelsEnabled;
    };
    const limitCase_t cases[] = {{0, true, false}, {15, true, true}, {16, false, true}};
    for (const limitCase_t& c : cases) {
        SCOPED_TRACE(c.textures);
        // Each case makes a new shader and stage, so texture counts never carry over from the case
        // before.
        CShaderStageGLSL* stage = static_cast<CShaderStageGLSL*>(SelectNewStage(true));
        ASSERT_NE(stage, nullptr);
        // Names t0, t1, … only need to be distinct; they are never loaded.
        for (unsigned i = 0; i < c.textures; ++i) stage->AddTexture(("t" + std::to_string(i)).c_str());
        frame->RefreshAll();
        EXPECT_EQ(List(TP_TEXTURE_LIST)->GetItemCount(), static_cast<int>(c.textures));
        EXPECT_EQ(Enabled(TP_ADD_TEXTURE), c.addEnabled);
        EXPECT_EQ(Enabled(TP_REMOVE_TEXTURE), c.panelsEnabled);
        EXPECT_EQ(Enabled(TP_WRAP_S), c.panelsEnabled);
        EXPECT_EQ(Enabled(TP_APPLY_TEXTURE_MAP), c.panelsEnabled);
        EXPECT_EQ(Enabled(TP_MODIFIER_LIST), c.panelsEnabled);
    }
}

// Add appends "$default" after the existing two, at index 2, and the list row shows that index and
// name.
TEST_F(TexturePageTest, AddAndRemoveTexturesOfAGLSLStage) {
    CShaderStageGLSL* stage = static_cast<CShaderStageGLSL*>(SelectNewStage(true));
    ASSERT_NE(stage, nullptr);
    stage->AddTexture("a.tga");
    stage->AddTexture("b.tga");
    frame->RefreshAll();
    Click(TP_ADD_TEXTURE);
    ASSERT_EQ(stage->m_numTextures, 3u);
    EXPECT_EQ(stage->m_textures[2].name, "$default");
    EXPECT_TRUE(frame->IsModified());
    ASSERT_EQ(List(TP_TEXTURE_LIST)->GetItemCount(), 3);
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 2, 0), "2");
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 2, 1), "$default");

    // Row 0 and then row 1 are picked so that the page's selection follows a change of row, as a
    // user's clicks would.
    SelectRow(TP_TEXTURE_LIST, 0);
    SelectRow(TP_TEXTURE_LIST, 1);
    EXPECT_EQ(page->GetSelectedTexture(), 1);
    // Removing index 1 drops "b.tga", so the added "$default" moves down to index 1 and the list
    // is rebuilt.
    Click(TP_REMOVE_TEXTURE);
    ASSERT_EQ(stage->m_numTextures, 2u);
    EXPECT_EQ(stage->m_textures[1].name, "$default");
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 1, 1), "$default");
    EXPECT_EQ(page->GetSelectedTexture(), 0) << "the rebuilt list selects its first row";
}

// Wrap and filter edits go only to the texture whose row is selected; texture 0 keeps its
// GL_REPEAT.
TEST_F(TexturePageTest, WrapAndFilterControlsWriteTheSelectedTexture) {
    CShaderStageGLSL* stage = static_cast<CShaderStageGLSL*>(SelectNewStage(true));
    ASSERT_NE(stage, nullptr);
    stage->AddTexture("a.tga");
    stage->AddTexture("b.tga");
    frame->RefreshAll();
    SelectRow(TP_TEXTURE_LIST, 1);
    Choose(TP_WRAP_T, "Clamp To Edge");
    EXPECT_EQ(stage->m_textures[1].wrapS, GLenum(GL_REPEAT));
    EXPECT_EQ(stage->m_textures[1].wrapT, GLenum(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(stage->m_textures[0].wrapT, GLenum(GL_REPEAT)) << "only the selected texture";
    EXPECT_TRUE(frame->IsModified());
    Choose(TP_WRAP_S, "Clamp");
    EXPECT_EQ(stage->m_textures[1].wrapS, GLenum(GL_CLAMP));

    // "Bilinear" without mipmaps is GL_LINEAR, which shows as "Trilinear".
    Choose(TP_FILTER, "Bilinear");
    // With mipmaps checked, "Bilinear" is stored as GL_LINEAR_MIPMAP_NEAREST.
    EXPECT_EQ(stage->m_textures[1].minFilter, GLenum(GL_LINEAR_MIPMAP_NEAREST));
    // Unchecking mipmaps rewrites the minification filter without mipmaps, and the magnification
    // filter follows it.
    Check(TP_MIPMAPS, false);
    EXPECT_EQ(stage->m_textures[1].minFilter, GLenum(GL_LINEAR));
    EXPECT_EQ(stage->m_textures[1].magFilter, GLenum(GL_LINEAR));
    // The refresh and the re-picked row make the controls read the stage again instead of keeping
    // what was last chosen.
    frame->RefreshAll();
    SelectRow(TP_TEXTURE_LIST, 1);
    EXPECT_EQ(ComboText(Control(TP_FILTER)), "Trilinear");
    EXPECT_FALSE(Checked(Control(TP_MIPMAPS)));
    EXPECT_EQ(ComboText(Control(TP_WRAP_S)), "Clamp");
    EXPECT_EQ(ComboText(Control(TP_WRAP_T)), "Clamp To Edge");
    // "Nearest" sets both filters to GL_NEAREST, whatever the mipmaps box says at the time.
    Choose(TP_FILTER, "Nearest");
    EXPECT_EQ(stage->m_textures[1].minFilter, GLenum(GL_NEAREST));
    EXPECT_EQ(stage->m_textures[1].magFilter, GLenum(GL_NEAREST));
}

// Each filter and wrap value the stage may hold, and what the controls show for it;
// GL_MIRRORED_REPEAT shows as "Repeat", and a value that is none of the six listed filters shows
// as "Trilinear" with mipmaps checked.
TEST_F(TexturePageTest, FiltersAndWrapsShowAsTheirTexts) {
    struct shownCase_t {
        GLenum minFilter, wrap;
        const char* filterText;
        bool mipmaps;
        const char* wrapText;
    };
    const shownCase_t cases[] = {
        {GL_NEAREST, GL_CLAMP, "Nearest", false, "Clamp"},
        {GL_LINEAR, GL_CLAMP_TO_EDGE, "Trilinear", false, "Clamp To Edge"},
        {GL_NEAREST_MIPMAP_NEAREST, GL_REPEAT, "Nearest", true, "Repeat"},
        {GL_LINEAR_MIPMAP_NEAREST, GL_MIRRORED_REPEAT, "Bilinear", true, "Repeat"},
        {GL_NEAREST_MIPMAP_LINEAR, GL_REPEAT, "Bilinear", true, "Repeat"},
        {GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, "Trilinear", true, "Repeat"},
        {0x1234, GL_REPEAT, "Trilinear", true, "Repeat"},
    };
    // One fixed stage serves every case; only its minification filter and T wrap change between
    // them.
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    for (const shownCase_t& c : cases) {
        SCOPED_TRACE(c.minFilter);
        stage->m_minFilter = c.minFilter;
        stage->m_wrapT = c.wrap;
        frame->RefreshAll();
        EXPECT_EQ(ComboText(Control(TP_FILTER)), c.filterText);
        EXPECT_EQ(Checked(Control(TP_MIPMAPS)), c.mipmaps);
        EXPECT_EQ(ComboText(Control(TP_WRAP_T)), c.wrapText);
        // A value shown in a lossy way must stay in the stage exactly as it was written.
        EXPECT_EQ(stage->m_minFilter, c.minFilter) << "showing writes nothing";
        EXPECT_EQ(stage->m_wrapT, c.wrap);
    }
    // Across all cases the refreshes never mark the document modified.
    EXPECT_FALSE(frame->IsModified());
}

// With no modifier only add is on; the first add makes a Scroll of 0.5, 0.5, selects it and shows
// its page with the values printed to six decimals.
TEST_F(TexturePageTest, ModifierRowsAndTheirLimit) {
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(Enabled(TP_ADD_MODIFIER));
    EXPECT_FALSE(Enabled(TP_REMOVE_MODIFIER));
    EXPECT_FALSE(Enabled(TP_APPLY_MODIFIER));
    EXPECT_FALSE(Enabled(TP_MODIFIER_BOOK));
    Click(TP_ADD_MODIFIER);
    ASSERT_EQ(List(TP_MODIFIER_LIST)->GetItemCount(), 1);
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 0, 0), "0");
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 0, 1), "Scroll");
    EXPECT_EQ(ModifierPageText(), "Scroll");
    EXPECT_EQ(FieldTexts(), (std::vector<wxString>{"0.500000", "0.500000"}));
    EXPECT_EQ(page->GetSelectedModifier(), 0);
    EXPECT_TRUE(frame->IsModified());

    // Three more adds reach four modifiers, the limit, and add turns off.
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Enabled(TP_ADD_MODIFIER)) << i;
        Click(TP_ADD_MODIFIER);
    }
    EXPECT_EQ(stage->m_numTCMod, 4u);
    EXPECT_FALSE(Enabled(TP_ADD_MODIFIER));
    // Click sends the command even to a disabled button, so the page itself must refuse a fifth
    // modifier.
    Click(TP_ADD_MODIFIER);  // a stale click changes nothing
    EXPECT_EQ(stage->m_numTCMod, 4u);

    // Removing the second moves the later ones up.
    const float rotate[6] = {45, 0, 0, 0, 0, 0};
    // The arguments are texture 0, modifier index 2; the third modifier becomes a 45° rotate so
    // its move up to index 1 can be seen.
    stage->SetTCMod(0, 2, TCMOD_ROTATE, rotate);
    frame->RefreshAll();
    SelectRow(TP_MODIFIER_LIST, 1);
    Click(TP_REMOVE_MODIFIER);
    EXPECT_EQ(stage->m_numTCMod, 3u);
    EXPECT_EQ(stage->m_tcMods[1].kind, TCMOD_ROTATE);
    EXPECT_FLOAT_EQ(stage->m_tcMods[1].raw[0], 45.0f);
    ASSERT_EQ(List(TP_MODIFIER_LIST)->GetItemCount(), 3);
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 1, 1), "Rotate");
    EXPECT_TRUE(Enabled(TP_ADD_MODIFIER));
}

// Run for a fixed stage and for a GLSL stage; the centre is 0.5 divided by each scale factor:
// 0.5/2 = 0.25 and 0.5/4 = 0.125.
TEST_F(TexturePageTest, RemovingAModifierRecomputesTheRotationCentre) {
    // A scale by 2 and 4 moves the rotation centre to (0.25, 0.125); once
    // the scale is removed the rotation turns about (0.5, 0.5) again, as
    // the saved file read back does.
    for (const bool glsl : {false, true}) {
        CShaderStage* stage = SelectNewStage(glsl);
        ASSERT_NE(stage, nullptr);
        if (glsl) {
            // A new GLSL stage has no textures, and modifiers belong to a texture, so one is added
            // and its row selected before adding modifiers.
            static_cast<CShaderStageGLSL*>(stage)->AddTexture("$white");
            frame->RefreshAll();
            SelectRow(TP_TEXTURE_LIST, 0);
        }
        Click(TP_ADD_MODIFIER);
        Click(TP_ADD_MODIFIER);
        const float scale[6] = {2, 4, 0, 0, 0, 0};
        const float rotate[6] = {30, 0, 0, 0, 0, 0};
        // Modifiers 0 and 1 are overwritten directly as a scale and a rotate, and the refresh
        // brings the page up to date.
        stage->SetTCMod(0, 0, TCMOD_SCALE, scale);
        stage->SetTCMod(0, 1, TCMOD_ROTATE, rotate);
        frame->RefreshAll();
        // The pointer reads the stage's own centre, so after the removal below it shows the
        // recomputed values.
        const float* center = glsl ? static_cast<CShaderStageGLSL*>(stage)->m_textures[0].center
                                   : static_cast<CShaderStageFixed*>(stage)->m_center;
        ASSERT_FLOAT_EQ(center[0], 0.25f) << glsl;
        ASSERT_FLOAT_EQ(center[1], 0.125f) << glsl;
        SelectRow(TP_MODIFIER_LIST, 0);
        // Removing the scale at row 0 leaves the rotate first and the centre back at (0.5, 0.5).
        Click(TP_REMOVE_MODIFIER);
        const tcMod_t* mods = glsl ? static_cast<CShaderStageGLSL*>(stage)->m_textures[0].tcMods
                                   : static_cast<CShaderStageFixed*>(stage)->m_tcMods;
        EXPECT_EQ(mods[0].kind, TCMOD_ROTATE) << glsl;
        EXPECT_FLOAT_EQ(center[0], 0.5f) << glsl;
        EXPECT_FLOAT_EQ(center[1], 0.5f) << glsl;
    }
}

// Picking another page shows that kind's defaults, and picking Scroll again shows the stage's own
// values; Transform's fields show whole numbers.
TEST_F(TexturePageTest, SwitchingTheModifierPageShowsDefaultsWithoutChangingTheStage) {
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    const float scroll[6] = {0.25f, -2.0f, 0, 0, 0, 0};
    // A scroll of 0.25, -2 on texture 0 of the stage.
    stage->AddTCMod(0, TCMOD_SCROLL, scroll);
    frame->RefreshAll();
    EXPECT_EQ(FieldTexts(), (std::vector<wxString>{"0.250000", "-2.000000"}));
    struct pageCase_t {
        const char* page;
        std::vector<wxString> fields;
    };
    const pageCase_t cases[] = {{"Scale", {"1.000000", "1.000000"}},
                                {"Translate", {"0.000000", "0.000000"}},
                                {"Rotate", {"0.000000"}},
                                {"Transform", {"0", "0", "100", "100"}},
                                {"Scroll", {"0.250000", "-2.000000"}}};
    for (const pageCase_t& c : cases) {
        PickModifierPage(c.page);
        EXPECT_EQ(FieldTexts(), c.fields) << c.page;
    }
    // Only picking pages has happened, so the stage's scroll is untouched and the document is not
    // modified.
    EXPECT_EQ(stage->m_tcMods[0].kind, TCMOD_SCROLL);
    EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[0], 0.25f);
    EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[1], -2.0f);
    EXPECT_FALSE(frame->IsModified());

    // Applying another page's values replaces the modifier's kind.
    PickModifierPage("Scale");
    // Only the first field is edited; the second keeps Scale's default of 1, which apply writes as
    // 1.0.
    SetField(0, "3");
    Click(TP_APPLY_MODIFIER);
    EXPECT_EQ(stage->m_tcMods[0].kind, TCMOD_SCALE);
    EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[0], 3.0f);
    EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[1], 1.0f);
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 0, 1), "Scale");
    EXPECT_TRUE(frame->IsModified());
}

// Applying a Transform stores the loaded texture's width and height (256 and 128) in its first two
// values, then the four fields.
TEST_F(TexturePageTest, ATransformTakesTheSizeOfTheStagesTexture) {
    images.Write("maps/wide.tga", SolidTGA(256, 128, 10, 20, 30));
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    // The name is set without loading; the loads below read the file from the test's image folder.
    stage->m_textureName = "maps/wide.tga";
    Click(TP_ADD_MODIFIER);
    PickModifierPage("Transform");
    const char* const fields[] = {"16", "8.9", "64", "-32"};
    for (int i = 0; i < 4; ++i) SetField(i, fields[i]);

    // Not loaded: the stage holds no texture object.
    g_selectedShader->UnloadResources();
    ASSERT_EQ(stage->m_texture, nullptr);
    // The abort leaves the Scroll made by add, with its 0.5 default.
    std::string out = Printed([&] { Click(TP_APPLY_MODIFIER); });
    EXPECT_NE(out.find("Invalid texture selected, aborting modifier apply.\n"), std::string::npos) << out;
    EXPECT_EQ(stage->m_tcMods[0].kind, TCMOD_SCROLL);
    EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[0], 0.5f);

    g_selectedShader->LoadResources();
    ASSERT_NE(stage->m_texture, nullptr);
    // Loaded again, the same click succeeds and prints no abort.
    out = Printed([&] { Click(TP_APPLY_MODIFIER); });
    EXPECT_EQ(out.find("aborting"), std::string::npos) << out;
    EXPECT_EQ(stage->m_tcMods[0].kind, TCMOD_TRANSFORM);
    const float expected[6] = {256, 128, 16, 8.9f, 64, -32};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[i], expected[i]) << i;
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 0, 1), "Transform");
    // 8.9 is stored as written, but the Transform fields show it cut to an integer, 8.
    EXPECT_EQ(FieldTexts(), (std::vector<wxString>{"16", "8", "64", "-32"})) << "shown truncated";
}

// TCMOD_TURB has no book page: refreshing prints a message, the type cell is empty, and neither
// the book nor the stage is changed.
TEST_F(TexturePageTest, AModifierKindWithoutAPageShowsAnEmptyType) {
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    Click(TP_ADD_MODIFIER);
    PickModifierPage("Rotate");
    stage->m_tcMods[0].kind = TCMOD_TURB;
    const std::string report = Printed([&] { frame->RefreshAll(); });
    EXPECT_NE(report.find("Unrecognized TCMod func."), std::string::npos) << report;
    ASSERT_EQ(List(TP_MODIFIER_LIST)->GetItemCount(), 1);
    EXPECT_EQ(Cell(TP_MODIFIER_LIST, 0, 1), "");
    EXPECT_EQ(ModifierPageText(), "Rotate") << "the book stays as it was";
    EXPECT_EQ(stage->m_tcMods[0].kind, TCMOD_TURB);
}

// Fields are parsed with a point as decimal mark even under a comma locale, reading only a leading
// number; "0,75" gives 0, "3e" gives 3, and "inf", "nan", "1e999", "0x10" all give 0.
TEST_F(TexturePageTest, FieldsAreReadAsTheirLeadingNumberInAnyLocale) {
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    Click(TP_ADD_MODIFIER);
    // A null result means the comma locale could not be set, and the cases below would prove
    // nothing.
    ASSERT_NE(SetCommaDecimalLocale(LC_ALL), nullptr);
    struct fieldCase_t {
        const char* text;
        float value;
    };
    const fieldCase_t cases[] = {{"0.25", 0.25f},    {"abc", 0.0f},   {"x1", 0.0f},
                                 {"2.5cm", 2.5f},    {"-1e2", -100.0f}, {" .5", 0.5f},
                                 {"0,75", 0.0f},     {"+7.", 7.0f},   {"", 0.0f},
                                 {"inf", 0.0f},      {"nan", 0.0f},   {"1e999", 0.0f},
                                 {"3e", 3.0f},       {"-", 0.0f},     {"0x10", 0.0f}};
    for (const fieldCase_t& c : cases) {
        SCOPED_TRACE(c.text);
        SetField(0, c.text);
        // The second field, set to 1.5 each time, checks that a bad first field leaves its
        // neighbour alone and is shown back with a point.
        SetField(1, "1.5");
        Click(TP_APPLY_MODIFIER);
        EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[0], c.value);
        EXPECT_FLOAT_EQ(stage->m_tcMods[0].raw[1], 1.5f);
        EXPECT_EQ(FieldTexts()[1], "1.500000") << "shown with a point";
    }
    // Every check in the loop is non-fatal, so this reset always runs once the locale was changed.
    std::setlocale(LC_ALL, "C");
}

// Showing and re-showing a fixed and a GLSL stage must leave the shader's JSON dump byte for byte
// as before.
TEST_F(TexturePageTest, ShowingStagesOneAfterAnotherChangesNothing) {
    CShaderStageFixed* fixed = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(fixed, nullptr);
    CShader* shader = g_selectedShader;
    CShaderStageGLSL* glsl = shader->AddGLSLStage();
    ASSERT_NE(glsl, nullptr);
    // Values the page shows in a lossy way: they must survive being shown.
    fixed->m_minFilter = GL_NEAREST_MIPMAP_LINEAR;
    // Together with the filter above, values that the filter, wrap and choice controls can only
    // show in a lossy way.
    fixed->m_magFilter = GL_NEAREST;
    fixed->m_wrapS = GL_MIRRORED_REPEAT;
    // A name that is not among the texture choices, so the combo box cannot show it exactly.
    fixed->m_textureName = "not/in/the/list.tga";
    const float turb[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0, 0};
    const float transform[6] = {256, 128, 1.5f, 2.5f, 3.5f, 4.5f};
    // TURB has no book page, and a Transform's texture size is not shown in its fields.
    fixed->AddTCMod(0, TCMOD_TURB, turb);
    fixed->AddTCMod(0, TCMOD_TRANSFORM, transform);
    glsl->AddTexture("a.tga");
    glsl->AddTexture("b.tga");
    // Arguments name texture 1 of the GLSL stage, the row selected in each round below.
    glsl->SetFilter(1, GL_LINEAR, GL_NEAREST);
    glsl->AddTCMod(1, TCMOD_STRETCH, turb);
    const std::string before = Shader_DumpJSON(*shader);

    // Showing the TURB modifier prints a message to standard error; it is captured and thrown
    // away.
    testing::internal::CaptureStderr();
    // Two rounds, so returning to stages already shown is covered as well as the first showing.
    for (int round = 0; round < 2; ++round) {
        SelectStage(fixed);
        SelectRow(TP_MODIFIER_LIST, 1);
        SelectRow(TP_MODIFIER_LIST, 0);
        SelectStage(glsl);
        SelectRow(TP_TEXTURE_LIST, 1);
        // Rebuilding the choices while a stage is shown must not write the combo box's text back
        // into it.
        page->ReloadTextureChoices();
        frame->RefreshAll();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Shader_DumpJSON(*shader), before);
    EXPECT_FALSE(frame->IsModified());
}

// The choices are the six built-in names plus files with image extensions, whatever the files
// hold; "notes.txt" is left out, giving nine in all.
TEST_F(TexturePageTest, TextureChoicesListBuiltInsAndImageFiles) {
    images.Write("walls/brick.tga", SolidTGA(2, 2, 1, 2, 3));
    images.Write("photo.jpg", "not really a jpeg");
    images.Write("icons/ok.png", "not really a png");
    images.Write("notes.txt", "text");
    page->ReloadTextureChoices();
    wxComboBox* choice = static_cast<wxComboBox*>(Control(TP_TEXTURE_CHOICE));
    for (const char* name : {"$default", "$white", "$black", "$blue", "$normalization",
                             "$framebuffer", "walls/brick.tga", "photo.jpg", "icons/ok.png"})
        EXPECT_NE(choice->FindString(name, true), wxNOT_FOUND) << name;
    EXPECT_EQ(choice->GetCount(), 9u);

    // Reload Resources lists what appeared since.
    images.Write("later.tga", SolidTGA(2, 2, 1, 2, 3));
    // Reload Resources rebuilds the choices, so an image written after the last reload appears.
    SendCommand(frame, ID_RELOAD_RESOURCES);
    EXPECT_NE(choice->FindString("later.tga", true), wxNOT_FOUND);
}

// Choosing an image only previews it; the stage changes when the apply button is clicked.
TEST_F(TexturePageTest, AnImageThatFailsToLoadPreviewsTheCheckerAndTheStageKeepsItsName) {
    images.Write("broken.tga", "this is no image");
    images.Write("good.tga", SolidTGA(8, 4, 1, 2, 3));
    page->ReloadTextureChoices();
    CShaderStageFixed* stage = static_cast<CShaderStageFixed*>(SelectNewStage(false));
    ASSERT_NE(stage, nullptr);
    Choose(TP_TEXTURE_CHOICE, "good.tga");
    // The size and depth labels are found by their exact text.
    EXPECT_NE(wxWindow::FindWindowByLabel("Size: 8 x 4", page), nullptr);
    EXPECT_NE(wxWindow::FindWindowByLabel("BPP: 24", page), nullptr);
    // A new fixed stage's texture name is "$default", and a choice alone leaves it so.
    EXPECT_EQ(stage->m_textureName, "$default") << "choosing writes nothing";
    EXPECT_FALSE(frame->IsModified());

    // A file that cannot be decoded prints a message, and the canvas shows the default checker
    // texture with its size.
    const std::string out = Printed([&] { Choose(TP_TEXTURE_CHOICE, "broken.tga"); });
    EXPECT_NE(out.find("Could not load texture"), std::string::npos) << out;
    const CTexture* checker = CTextureManager::GetInstance()->GetDefaultTexture(eDefaultTexture_Default);
    ASSERT_NE(canvas->GetTexture(), nullptr);
    EXPECT_EQ(canvas->GetTexture()->m_width, checker->m_width);
    const wxString size = wxString::Format("Size: %i x %i", checker->m_width, checker->m_height);
    EXPECT_NE(wxWindow::FindWindowByLabel(size, page), nullptr) << size;
    // Apply writes the chosen name even though the image failed to load, and marks the document
    // modified.
    Click(TP_APPLY_TEXTURE_MAP);
    EXPECT_EQ(stage->m_textureName, "broken.tga");
    EXPECT_EQ(Cell(TP_TEXTURE_LIST, 0, 1), "broken.tga");
    EXPECT_TRUE(frame->IsModified());
}
