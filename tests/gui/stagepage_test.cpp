// The "Properties" page: its groups and controls, how it shows a stage read
// from a file (values no table covers shown empty and kept, the alpha
// reference as a slider position), the enable rules, each edit written into
// the stage through the document's edit path, the blend rule's effect on the
// shader, and colour generation, including kinds the page cannot set.
//
// Sections: the material and fixture; controls and enable rules; showing a
// stage; edits and the blend rule; colour generation; showing without
// writing; edits and the save question.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/slider.h>

#include <fstream>
#include <functional>
#include <string>

#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "views/tree/shadertree.h"
#include "views/pages/stagepage.h"
#include "views/pages/propertiesframe.h"

namespace {
// Fixed stages 0 to 5 and one GLSL stage, each with something to show.
const char MATERIAL[] =
    "#shader test/edges\n"
    "fixed = {\n"
    // 0: values the page's tables have no row for
    "  { depthFunc = NOTEQUAL, alphaFunc = { NOTEQUAL, 0.5 },\n"
    "    blendFunc = { SRC_ALPHA_SATURATE, ONE_MINUS_SRC_ALPHA } },\n"
    // 1: everything the tables cover, switches mixed
    "  { cullFace = FRONT_AND_BACK, depthTest = FALSE, depthFunc = GREATER,\n"
    "    alphaTest = TRUE, alphaFunc = { GEQUAL, 0.5 }, blendFunc = { DST_COLOR, ZERO },\n"
    "    colorMask = { FALSE, TRUE, TRUE, FALSE }, depthMask = FALSE, stencilMask = TRUE,\n"
    "    rgbGen = { RGBGEN_TRANSLATE, 0.2, 0.4, 0.6, 0.8 } },\n"
    // 2 to 4: colour generation kinds without a page
    "  { rgbGen = { RGBGEN_WAVE, 1, 0.25, 0.5, 100, 2 } },\n"
    "  { rgbGen = { RGBGEN_VERTEX } },\n"
    "  { rgbGen = { RGBGEN_LIGHTING } },\n"
    // 5: the opaque default
    "  { rgbGen = { RGBGEN_BASE } },\n"
    "}\n"
    "glsl = { { cullFace = FRONT, alphaTest = TRUE } }\n"
    "#endshader\n";
// Must match the name after "#shader" in MATERIAL, since SetUp and every test find the shader and
// its tree item by this string.
const char SHADER[] = "test/edges";

// Each test starts from a fresh editor session with MATERIAL opened from a file, so edits made in
// one test never reach another.
class StagePageTest : public EditorSessionTest {
public:
    // Stops at once if the base setup failed, because an ASSERT there only leaves the base's
    // SetUp. Then the material is written to the working directory and opened through the frame.
    // The asserts check that the parser produced six fixed stages and one GLSL stage, and that
    // opening alone did not mark the document modified.
    void SetUp() override {
        EditorSessionTest::SetUp();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        page = frame->GetPropertiesFrame()->GetStagePage();
        ASSERT_NE(page, nullptr);
        const char* name = "stagepage_test.lshader";
        std::ofstream(name, std::ios::trunc | std::ios::binary) << MATERIAL;
        frame->OpenFile(wxFileName::GetCwd() + "/" + name);
        shader = CShaderManager::GetInstance()->FindShader(SHADER);
        ASSERT_NE(shader, nullptr);
        ASSERT_EQ(shader->m_numFixedStages, 6u);
        ASSERT_EQ(shader->m_numGLSLStages, 1u);
        ASSERT_FALSE(frame->IsModified());
    }

    // Walks the tree from the shader item into the "Fixed Path Stages" or "GLSL Path Stages"
    // folder, then to the numbered stage, e.g. index 2 gives "Fixed Stage #2".
    wxTreeItemId StageItem(bool glsl, int index) {
        const wxTreeItemId folder =
            Child(ShaderItem(SHADER), glsl ? "GLSL Path Stages" : "Fixed Path Stages");
        return Child(folder, wxString::Format(glsl ? "GLSL Stage #%d" : "Fixed Stage #%d", index));
    }
    // Activates the shader and selects one of its stages in the tree.
    void SelectStage(bool glsl, int index) {
        // The shader is activated before its stage is selected. The last assert compares the
        // global selection with the shader's own stage pointer, which proves the tree selection
        // reached the document. The cast gives both branches of the conditional the one base type.
        Activate(ShaderItem(SHADER));
        const wxTreeItemId item = StageItem(glsl, index);
        ASSERT_TRUE(item.IsOk());
        Select(item);
        ASSERT_EQ(g_selectedShaderStage, glsl ? static_cast<CShaderStage*>(shader->m_glslStages[index])
                                              : shader->m_fixedStages[index]);
    }
    // Reads the stage straight from the shader, so tests check what the page wrote rather than
    // what its controls show.
    CShaderStageFixed* Fixed(int index) const { return shader->m_fixedStages[index]; }

    // Typed lookups of the page's controls by identifier; each identifier must name a control of
    // that type.
    wxComboBox* Combo(int id) const { return PageControl<wxComboBox>(page, id); }
    wxCheckBox* Check(int id) const { return PageControl<wxCheckBox>(page, id); }
    wxSlider* Slider(int id) const { return PageControl<wxSlider>(page, id); }
    wxChoicebook* ColorBook() const { return PageControl<wxChoicebook>(page, ID_STAGE_RGBGEN); }
    // Text of the choicebook's selected page, e.g. "Translate" after a stage with RGBGEN_TRANSLATE
    // is shown.
    wxString ColorPage() const {
        return ColorBook()->GetPageText(static_cast<size_t>(ColorBook()->GetSelection()));
    }

    // Set in SetUp; both stay valid for the test because the session owns the page and the shader
    // manager owns the shader.
    StagePage* page = nullptr;
    CShader* shader = nullptr;
};

// Strings in the combo box's own order, so a comparison with a vector also checks their sorting.
std::vector<wxString> Entries(wxComboBox* combo) {
    std::vector<wxString> entries;
    for (unsigned i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetString(i));
    return entries;
}

// The comparison functions are listed alphabetically by label, while the blend factors keep their
// table order. The initial values are those the page shows before any stage is selected.
TEST_F(StagePageTest, ComboBoxesListTheirTablesSortedOrInTableOrder) {
    const std::vector<wxString> comparisons = {
        "Always Pass",  "If Equal To", "If Greater Than", "If Greater Than or Equal To",
        "If Less Than", "If Less Than or Equal To", "Never Pass"};
    const std::vector<wxString> blendFactors = {
        "ONE",       "ZERO",      "SRC ALPHA", "ONE MINUS SRC ALPHA", "SRC COLOR",
        "ONE MINUS SRC COLOR",    "DST ALPHA", "ONE MINUS DST ALPHA", "DST COLOR",
        "ONE MINUS DST COLOR"};
    const struct {
        int id;
        std::vector<wxString> entries;
        const char* initial;
    } cases[] = {
        {ID_STAGE_CULL_MODE, {"Back Face", "Front And Back Faces", "Front Face"}, "Back Face"},
        {ID_STAGE_BLEND_SRC, blendFactors, "ONE"},
        {ID_STAGE_BLEND_DST, blendFactors, "ZERO"},
        {ID_STAGE_DEPTH_FUNC, comparisons, "If Less Than or Equal To"},
        {ID_STAGE_ALPHA_FUNC, comparisons, "If Less Than or Equal To"},
    };
    for (const auto& c : cases) {
        wxComboBox* combo = Combo(c.id);
        ASSERT_NE(combo, nullptr) << c.id;
        EXPECT_EQ(Entries(combo), c.entries) << c.id;
        EXPECT_EQ(combo->GetValue(), c.initial) << c.id << ": nothing has been shown yet";
        EXPECT_TRUE(combo->HasFlag(wxCB_READONLY)) << c.id;
    }
    ASSERT_NE(ColorBook(), nullptr);
    ASSERT_EQ(ColorBook()->GetPageCount(), 2u);
    EXPECT_EQ(ColorBook()->GetPageText(0), "None");
    EXPECT_EQ(ColorBook()->GetPageText(1), "Translate");
    // 127 is the alpha reference slider's starting position, before any stage is shown.
    EXPECT_EQ(Slider(ID_STAGE_ALPHA_REF)->GetValue(), 127);
    // All four colour sliders range up to 255 and start at full, 255.
    for (int id : {ID_STAGE_RGBGEN_RED, ID_STAGE_RGBGEN_GREEN, ID_STAGE_RGBGEN_BLUE,
                   ID_STAGE_RGBGEN_ALPHA}) {
        ASSERT_NE(Slider(id), nullptr) << id;
        EXPECT_EQ(Slider(id)->GetMax(), 255) << id;
        EXPECT_EQ(Slider(id)->GetValue(), 255) << id;
    }
}

// The page follows the selection: a shader alone does not enable it, and removing the selected
// stage disables it again.
TEST_F(StagePageTest, EnabledOnlyWhileAStageIsSelected) {
    EXPECT_FALSE(page->IsEnabled()) << "nothing selected after Open";
    Activate(ShaderItem(SHADER));
    EXPECT_FALSE(page->IsEnabled()) << "a shader alone is not enough";
    SelectStage(false, 1);
    EXPECT_TRUE(page->IsEnabled());
    SendCommand(frame, ID_REMOVE_STAGE);
    EXPECT_FALSE(page->IsEnabled());
}

// Stage 1 uses only values the page's tables cover, so every control has a row to show.
TEST_F(StagePageTest, ShowsAStageFromAFile) {
    SelectStage(false, 1);
    EXPECT_TRUE(Check(ID_STAGE_CULL)->GetValue());
    EXPECT_EQ(Combo(ID_STAGE_CULL_MODE)->GetValue(), "Front And Back Faces");
    EXPECT_EQ(Combo(ID_STAGE_BLEND_SRC)->GetValue(), "DST COLOR");
    EXPECT_EQ(Combo(ID_STAGE_BLEND_DST)->GetValue(), "ZERO");
    EXPECT_FALSE(Check(ID_STAGE_DEPTH_TEST)->GetValue());
    EXPECT_EQ(Combo(ID_STAGE_DEPTH_FUNC)->GetValue(), "If Greater Than");
    EXPECT_TRUE(Check(ID_STAGE_ALPHA_TEST)->GetValue());
    EXPECT_EQ(Combo(ID_STAGE_ALPHA_FUNC)->GetValue(), "If Greater Than or Equal To");
    // The stored reference is converted to a slider position by multiplying by 255 and truncating.
    EXPECT_EQ(Slider(ID_STAGE_ALPHA_REF)->GetValue(), 127) << "0.5 x 255 = 127.5, truncated";
    // Follows the file: colorMask {FALSE, TRUE, TRUE, FALSE}, depthMask FALSE, stencilMask TRUE.
    const std::pair<int, bool> masks[] = {
        {ID_STAGE_MASK_RED, false},  {ID_STAGE_MASK_GREEN, true}, {ID_STAGE_MASK_BLUE, true},
        {ID_STAGE_MASK_ALPHA, false}, {ID_STAGE_MASK_DEPTH, false}, {ID_STAGE_MASK_STENCIL, true}};
    for (const auto& [id, checked] : masks) EXPECT_EQ(Check(id)->GetValue(), checked) << id;

    // Each switch enables its own controls only.
    EXPECT_TRUE(Combo(ID_STAGE_CULL_MODE)->IsEnabled());
    // Disabled because stage 1 has depthTest = FALSE, even though its function GREATER is still
    // shown.
    EXPECT_FALSE(Combo(ID_STAGE_DEPTH_FUNC)->IsEnabled());
    EXPECT_TRUE(Combo(ID_STAGE_ALPHA_FUNC)->IsEnabled());
    EXPECT_TRUE(Slider(ID_STAGE_ALPHA_REF)->IsEnabled());

    // Translate: the book's page, and the colour as slider positions
    // (0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 = 153, 0.8 x 255 = 204).
    EXPECT_EQ(ColorPage(), "Translate");
    const int expected[4] = {51, 102, 153, 204};
    const int ids[4] = {ID_STAGE_RGBGEN_RED, ID_STAGE_RGBGEN_GREEN, ID_STAGE_RGBGEN_BLUE,
                        ID_STAGE_RGBGEN_ALPHA};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slider(ids[i])->GetValue(), expected[i]) << i;
    // A kind the page can set leaves the note empty.
    EXPECT_TRUE(page->GetColorGenerationNote().empty());

    // Another stage puts the sliders back to 255.
    SelectStage(false, 5);
    // Stage 5 is RGBGEN_BASE, which the "None" page shows.
    EXPECT_EQ(ColorPage(), "None");
    for (int id : ids) EXPECT_EQ(Slider(id)->GetValue(), 255) << id;
}

// One value outside the page's tables: the combo box that shows it, the console message and the
// expression text expected in the log, how to read the field from the stage, and the value that
// must survive being shown.
struct unknownCase_t {
    const char* what;
    int combo;
    const char* message;
    const char* expression;
    std::function<GLenum(const CShaderStage&)> field;
    GLenum kept;
};

// Stage 0 holds NOTEQUAL twice and SRC_ALPHA_SATURATE, none of which the tables list.
TEST_F(StagePageTest, ValuesNoTableCoversAreReportedShownEmptyAndKept) {
    const unknownCase_t cases[] = {
        {"depth", ID_STAGE_DEPTH_FUNC, "Unrecognized depth func value.", "depthFuncStr",
         [](const CShaderStage& s) { return s.m_depthFunc; }, GL_NOTEQUAL},
        {"alpha", ID_STAGE_ALPHA_FUNC, "Unrecognized alpha func value.", "alphaFuncStr",
         [](const CShaderStage& s) { return s.m_alphaFunc; }, GL_NOTEQUAL},
        {"blend", ID_STAGE_BLEND_SRC, "Unrecognized blend src value.", "blendSrc",
         [](const CShaderStage& s) { return s.m_blendSrc; }, GL_SRC_ALPHA_SATURATE},
    };
    // Stage 1 gives every combo box a non-empty value first, so an empty box afterwards proves the
    // page cleared it.
    SelectStage(false, 1);  // fills every combo box first
    // The capture starts after stage 1 is shown, so the log holds only the messages from showing
    // stage 0.
    ConsoleCapture log;
    SelectStage(false, 0);
    for (const unknownCase_t& c : cases) {
        EXPECT_TRUE(log.Has(c.message)) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Has(c.expression)) << c.what;
        EXPECT_TRUE(Combo(c.combo)->GetValue().empty()) << c.what << ": " << Combo(c.combo)->GetValue();
        EXPECT_EQ(c.field(*Fixed(0)), c.kept) << c.what;
    }
    // ONE_MINUS_SRC_ALPHA is in the table, so it is shown and no message is logged for it.
    EXPECT_EQ(Combo(ID_STAGE_BLEND_DST)->GetValue(), "ONE MINUS SRC ALPHA");
    EXPECT_FALSE(log.Has("Unrecognized blend dst value."));
    // Showing a value the page cannot display does not count as an edit.
    EXPECT_FALSE(frame->IsModified());

    // The value stays until the user picks an entry.
    ChooseComboText(Combo(ID_STAGE_DEPTH_FUNC), "If Equal To");
    // Picking an entry is what finally replaces the unlisted value.
    EXPECT_EQ(Fixed(0)->m_depthFunc, static_cast<GLenum>(GL_EQUAL));
}

// The slider stores position / 255, e.g. 128 / 255 ≈ 0.50196 and 255 / 255 = 1.0.
TEST_F(StagePageTest, AlphaReferenceSliderStoresPositionOver255) {
    SelectStage(false, 1);
    MoveSlider(Slider(ID_STAGE_ALPHA_REF), 128);
    EXPECT_NEAR(Fixed(1)->m_alphaRef, 128.0 / 255.0, 1e-6);
    EXPECT_NEAR(Fixed(1)->m_alphaRef, 0.50196, 1e-5);
    MoveSlider(Slider(ID_STAGE_ALPHA_REF), 255);
    EXPECT_NEAR(Fixed(1)->m_alphaRef, 1.0, 1e-6);
    EXPECT_TRUE(frame->IsModified());
}

// Turning a switch off greys out its own controls but leaves the stored function, reference and
// face in the stage, so turning it back on restores them.
TEST_F(StagePageTest, SwitchesGreyOutTheirControlsAndKeepTheirValues) {
    SelectStage(false, 1);
    ClickCheckBox(Check(ID_STAGE_ALPHA_TEST), false);
    EXPECT_FALSE(Fixed(1)->m_alphaTest);
    EXPECT_FALSE(Combo(ID_STAGE_ALPHA_FUNC)->IsEnabled());
    EXPECT_FALSE(Slider(ID_STAGE_ALPHA_REF)->IsEnabled());
    EXPECT_EQ(Fixed(1)->m_alphaFunc, static_cast<GLenum>(GL_GEQUAL));
    EXPECT_FLOAT_EQ(Fixed(1)->m_alphaRef, 0.5f);

    ClickCheckBox(Check(ID_STAGE_CULL), false);
    EXPECT_FALSE(Fixed(1)->m_cull);
    EXPECT_FALSE(Combo(ID_STAGE_CULL_MODE)->IsEnabled());
    EXPECT_EQ(Fixed(1)->m_cullFace, static_cast<GLenum>(GL_FRONT_AND_BACK));

    ClickCheckBox(Check(ID_STAGE_DEPTH_TEST), true);
    EXPECT_TRUE(Fixed(1)->m_depthTest);
    EXPECT_TRUE(Combo(ID_STAGE_DEPTH_FUNC)->IsEnabled());
}

// Uses stage 5, which is opaque by default. Resources are loaded first so that m_fixedDirty starts
// clear.
TEST_F(StagePageTest, BlendDestinationSetsTheBlendFlagOrUnloadsTheShader) {
    SelectStage(false, 5);
    shader->LoadResources();
    ASSERT_FALSE(shader->m_fixedDirty);
    // Clearing the flag by hand lets the next edit show that it sets the flag itself.
    shader->m_hasBlend = false;  // as if stage 0 and 1 did not blend

    // ONE, ONE is additive, blend category 1. It sets m_hasBlend at once and leaves the loaded
    // resources alone.
    ChooseComboText(Combo(ID_STAGE_BLEND_DST), "ONE");
    EXPECT_EQ(Fixed(5)->m_blendDst, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(Fixed(5)->m_blendCategory, 1) << "additive";
    EXPECT_TRUE(shader->m_hasBlend) << "set at once, before any reload";
    EXPECT_FALSE(shader->m_fixedDirty) << "no reload needed";

    // Going back to ONE, ZERO (category 0) cannot just clear the flag, because other stages may
    // still blend. Instead the shader is unloaded: both dirty flags are set and the stage's
    // texture is released.
    ChooseComboText(Combo(ID_STAGE_BLEND_DST), "ZERO");
    EXPECT_EQ(Fixed(5)->m_blendCategory, 0);
    EXPECT_TRUE(shader->m_fixedDirty) << "unloaded for reloading";
    EXPECT_TRUE(shader->m_glslDirty);
    EXPECT_EQ(Fixed(5)->m_texture, nullptr);

    // A filter (DST_COLOR, ZERO) blends too: the flag is set, not unloaded.
    shader->LoadResources();
    // With the destination still ZERO, DST COLOR makes a filter. It still counts as blending, so
    // the flag is set and nothing is unloaded.
    ChooseComboText(Combo(ID_STAGE_BLEND_SRC), "DST COLOR");
    EXPECT_TRUE(shader->m_hasBlend);
    EXPECT_FALSE(shader->m_fixedDirty);
    EXPECT_TRUE(frame->IsModified());
}

// Only stages 0 and 1 set a blend function in MATERIAL. After both are made opaque through the
// page, the reload works out m_hasBlend from the stages and leaves it false.
TEST_F(StagePageTest, TheBlendFlagFollowsTheStagesAfterTheUnloadedShaderIsLoaded) {
    // Stages 0 and 1 blend; make them opaque through the page, then load.
    for (int index : {0, 1}) {
        SelectStage(false, index);
        ChooseComboText(Combo(ID_STAGE_BLEND_SRC), "ONE");
        ChooseComboText(Combo(ID_STAGE_BLEND_DST), "ZERO");
    }
    EXPECT_TRUE(shader->m_fixedDirty);
    shader->LoadResources();
    EXPECT_FALSE(shader->m_hasBlend);
}

// A GLSL stage shares the render-state controls with fixed stages, so only the colour generation
// group is greyed out. Cull mode and alpha test show the file's FRONT and TRUE.
TEST_F(StagePageTest, AGLSLStageGreysOutOnlyColorGeneration) {
    SelectStage(false, 1);
    EXPECT_TRUE(page->GetColorGenerationGroup()->IsEnabled());
    SelectStage(true, 0);
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_FALSE(page->GetColorGenerationGroup()->IsEnabled());
    EXPECT_FALSE(ColorBook()->IsEnabled());
    for (int id : {ID_STAGE_CULL, ID_STAGE_DEPTH_TEST, ID_STAGE_ALPHA_TEST, ID_STAGE_MASK_RED,
                   ID_STAGE_MASK_STENCIL})
        EXPECT_TRUE(Check(id)->IsEnabled()) << id;
    EXPECT_TRUE(Combo(ID_STAGE_BLEND_SRC)->IsEnabled());
    EXPECT_EQ(Combo(ID_STAGE_CULL_MODE)->GetValue(), "Front Face");
    EXPECT_TRUE(Check(ID_STAGE_ALPHA_TEST)->GetValue());

    // The shared render state of a GLSL stage is edited like a fixed one's.
    ChooseComboText(Combo(ID_STAGE_CULL_MODE), "Back Face");
    EXPECT_EQ(shader->m_glslStages[0]->m_cullFace, static_cast<GLenum>(GL_BACK));
}

// The green slider is moved while the "None" page is still shown. Choosing Translate then stores
// all four slider positions over 255 into both the parameters and the raw values: 255 → 1.0, 51 →
// 0.2.
TEST_F(StagePageTest, ColorGenerationPagesStoreTranslateOrBase) {
    SelectStage(false, 5);
    MoveSlider(Slider(ID_STAGE_RGBGEN_GREEN), 51);
    ChooseBookPage(ColorBook(), 1);
    EXPECT_EQ(Fixed(5)->m_rgbGen, RGBGEN_TRANSLATE);
    const float expected[4] = {1.0f, 0.2f, 1.0f, 1.0f};  // 255/255 and 51/255
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Fixed(5)->m_rgbGenParams[i], expected[i], 1e-6) << i;
        EXPECT_NEAR(Fixed(5)->m_rgbGenRaw[i], expected[i], 1e-6) << i;
    }

    // A slider writes its channel of both colours; the kind is not touched.
    MoveSlider(Slider(ID_STAGE_RGBGEN_BLUE), 102);
    // 102 / 255 = 0.4; green keeps its 0.2.
    EXPECT_NEAR(Fixed(5)->m_rgbGenParams[2], 0.4, 1e-6);
    EXPECT_NEAR(Fixed(5)->m_rgbGenRaw[2], 0.4, 1e-6);
    EXPECT_NEAR(Fixed(5)->m_rgbGenParams[1], 0.2, 1e-6);
    EXPECT_EQ(Fixed(5)->m_rgbGen, RGBGEN_TRANSLATE);

    // "None" passes four zero parameters, which a base kind keeps as given.
    ChooseBookPage(ColorBook(), 0);
    // Back to "None" stores RGBGEN_BASE, and the raw values become the four zeros that page
    // passes.
    EXPECT_EQ(Fixed(5)->m_rgbGen, RGBGEN_BASE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Fixed(5)->m_rgbGenRaw[i], 0.0f) << i;
    EXPECT_TRUE(frame->IsModified());
}

// Stages 2 to 4 use kinds with no page in the book. The page shows "None" with a note naming the
// kind. Only the lighting kind is also reported to the console.
TEST_F(StagePageTest, KindsThePageCannotSetAreShownUnchanged) {
    const struct {
        int stage;
        int kind;
        const char* note;
        bool reported;
    } cases[] = {
        {2, RGBGEN_WAVE, "Wave", false},
        {3, RGBGEN_VERTEX, "Vertex", false},
        {4, RGBGEN_LIGHTING, "Lighting", true},
    };
    for (const auto& c : cases) {
        // Starting each round on the Translate stage 1 forces the book to change page, so a write
        // caused by the change would show in the dump.
        SelectStage(false, 1);  // a Translate stage first, so that the page must change
        // The whole shader is dumped as JSON before and after showing, so any field written while
        // the stage is shown makes the two dumps differ.
        const std::string before = Shader_DumpJSON(*shader);
        ConsoleCapture log;
        SelectStage(false, c.stage);
        EXPECT_EQ(ColorPage(), "None") << c.note;
        EXPECT_NE(page->GetColorGenerationNote().Find(c.note), wxNOT_FOUND)
            << c.note << ": " << page->GetColorGenerationNote();
        EXPECT_EQ(log.Has("Unrecognized rgbgen func value."), c.reported) << c.note;
        EXPECT_EQ(log.Has("rgbGenStr"), c.reported) << c.note;
        EXPECT_EQ(Fixed(c.stage)->m_rgbGen, c.kind) << c.note;
        EXPECT_EQ(Shader_DumpJSON(*shader), before) << c.note;
    }
    // The wave's parameters survive being shown; 0.25 is stored as its first parameter.
    EXPECT_FLOAT_EQ(Fixed(2)->m_rgbGenParams[0], 0.25f) << "the wave's base";
    EXPECT_FALSE(frame->IsModified());

    // Choosing a page replaces the kind.
    SelectStage(false, 2);
    // Choosing any page overwrites the unsupported kind and clears the note.
    ChooseBookPage(ColorBook(), 1);
    EXPECT_EQ(Fixed(2)->m_rgbGen, RGBGEN_TRANSLATE);
    EXPECT_TRUE(page->GetColorGenerationNote().empty());
}

// Finds the note's label among the group's grandchildren by its text. It then checks that the
// label is at least as tall as its best size and lies within the group's screen rectangle.
TEST_F(StagePageTest, TheColourNoteIsLaidOutInsideItsGroup) {
    SelectStage(false, 1);
    SelectStage(false, 2);  // a Wave stage: the note appears under the book
    const wxString note = page->GetColorGenerationNote();
    ASSERT_FALSE(note.empty());
    wxWindow* text = nullptr;
    for (wxWindow* child : page->GetColorGenerationGroup()->GetChildren())
        for (wxWindow* inner : child->GetChildren())
            if (inner->GetLabel() == note) text = inner;
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->GetSize().y, text->GetBestSize().y) << "the whole text has room";
    const wxRect group = page->GetColorGenerationGroup()->GetScreenRect();
    const wxRect shown = text->GetScreenRect();
    EXPECT_TRUE(group.Contains(shown)) << "note " << shown.y << "+" << shown.height << " group "
                                       << group.y << "+" << group.height;
    EXPECT_GT(shown.height, 0);
}

// Selecting stage 0 first activates the shader, so the dump below already includes its loaded
// resources. Two full rounds over every stage, each with a refresh, then a pass in reverse order,
// must leave every shader's dump unchanged.
TEST_F(StagePageTest, ShowingStagesOneAfterAnotherChangesNothing) {
    SelectStage(false, 0);  // activating the shader loads its resources
    const std::string before = Shader_DumpAllJSON(*CShaderManager::GetInstance());
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 6; ++index) SelectStage(false, index);
        SelectStage(true, 0);
        frame->RefreshAll();
    }
    for (int index = 5; index >= 0; --index) SelectStage(false, index);
    EXPECT_EQ(Shader_DumpAllJSON(*CShaderManager::GetInstance()), before);
    EXPECT_FALSE(frame->IsModified());

    // With nothing modified, New replaces the document without a save question.
    SendCommand(frame, wxID_NEW);
    EXPECT_TRUE(scripted.dialogs.saveQuestions.empty()) << "nothing to save";
}

// One gesture on each kind of control, and what it writes.
struct editCase_t {
    const char* what;
    std::function<void(StagePageTest&)> gesture;
    std::function<bool(const CShaderStageFixed&)> written;
};

// Each gesture runs on stage 5 after the modified flag is cleared, so the flag can only come from
// that gesture. The alpha slider at 10 stores 10 / 255 ≈ 0.039, below 0.1.
TEST_F(StagePageTest, EveryEditMarksTheDocumentSoNewOpenAndExitAsk) {
    const editCase_t cases[] = {
        {"check box", [](StagePageTest& t) { ClickCheckBox(t.Check(ID_STAGE_MASK_GREEN), false); },
         [](const CShaderStageFixed& s) { return !s.m_colorMask[1]; }},
        {"combo box",
         [](StagePageTest& t) { ChooseComboText(t.Combo(ID_STAGE_CULL_MODE), "Front Face"); },
         [](const CShaderStageFixed& s) { return s.m_cullFace == GL_FRONT; }},
        {"alpha slider", [](StagePageTest& t) { MoveSlider(t.Slider(ID_STAGE_ALPHA_REF), 10); },
         [](const CShaderStageFixed& s) { return s.m_alphaRef < 0.1f; }},
        {"colour page", [](StagePageTest& t) { ChooseBookPage(t.ColorBook(), 1); },
         [](const CShaderStageFixed& s) { return s.m_rgbGen == RGBGEN_TRANSLATE; }},
        {"colour slider", [](StagePageTest& t) { MoveSlider(t.Slider(ID_STAGE_RGBGEN_RED), 0); },
         [](const CShaderStageFixed& s) { return s.m_rgbGenRaw[0] == 0.0f; }},
    };
    for (const editCase_t& c : cases) {
        SelectStage(false, 5);
        frame->SetModified(false);
        c.gesture(*this);
        EXPECT_TRUE(c.written(*Fixed(5))) << c.what;
        EXPECT_TRUE(frame->IsModified()) << c.what;
    }

    // One Cancel for each of New, Open and Exit. Each command must ask once, and the cancel keeps
    // the document, so the same shader object is still found afterwards.
    scripted.dialogs.saveQuestionAnswers = {eSaveAnswer_Cancel, eSaveAnswer_Cancel,
                                            eSaveAnswer_Cancel};
    for (int command : {wxID_NEW, wxID_OPEN, wxID_EXIT}) SendCommand(frame, command);
    EXPECT_EQ(scripted.dialogs.saveQuestions.size(), 3u);
    EXPECT_EQ(CShaderManager::GetInstance()->FindShader(SHADER), shader) << "nothing was lost";
}
}  // namespace
