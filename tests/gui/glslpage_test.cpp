// The "GLSL" page: the program choices, the rows and types of a linked
// program's uniforms (gl_ names left out), the stage's uniforms following
// an applied program, the editors and their constant choices, number
// fields read the same way in any locale, and an edit reaching the preview.
//
// Sections: the test program and material; the page over a linked program
// (GLSLPageTest); rows, constants and new uniforms without a page
// (GLSLUniforms); the preview's next frame.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <clocale>
#include <map>
#include <string>

#include "document/core/console.h"
#include "document/shader/shader.h"
#include "document/shader/shaderstageglsl.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "views/pages/glslpage.h"
#include "views/pages/glsluniforms.h"
#include "views/pages/propertiesframe.h"
#include "gui/page_fixture.h"
#include "gui/texturepage_fixture.h"
#include "views/preview/previewcanvas.h"
#include "doc/selection.h"
#include "unit/comma_locale.h"
#include "gui/editor_helpers.h"

namespace {

// A program with a 2D sampler, a vec3 and a float, whose vertex shader reads
// the driver's own matrices.
const char PROGRAM_VERT[] =
    "void main() {\n"
    "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "  gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;\n"
    "}\n";
// Each uniform feeds gl_FragColor, so all three stay active in the linked program and the page can
// list them; a uniform left unused may be dropped by the linker.
const char PROGRAM_FRAG[] =
    "uniform sampler2D baseMap;\n"
    "uniform vec3 tint;\n"
    "uniform float fade;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(baseMap, gl_TexCoord[0].xy) * vec4(tint * fade, 1.0);\n"
    "}\n";
// Names the two shader files SetUp writes beside it; this file's own name, pagetest.glsl, is the
// text the program choice shows.
const char PROGRAM_DESC[] =
    "vertexShaders = { \"pagetest.vert\" }\nfragmentShaders = { \"pagetest.frag\" }\n";

// "withprogram": a GLSL stage with three textures using the program with
// its uniforms given; "bare": a GLSL stage without program or uniforms and
// a fixed stage.
const char MATERIAL[] =
    "#shader withprogram\n"
    "fixed = { { texMap = \"$white\" } }\n"
    "glsl = {\n"
    "  {\n"
    "    textures = { { texMap = \"$white\" }, { texMap = \"$blue\" }, { texMap = \"$black\" } },\n"
    "    glslProgram = \"pagetest.glsl\",\n"
    "    uniforms = { { \"baseMap\", 0 }, { \"tint\", 1.0, 0.5, 0.25 }, { \"fade\", 1.0 } },\n"
    "  },\n"
    "}\n"
    "#endshader\n"
    "#shader bare\n"
    "fixed = { { texMap = \"$white\" } }\n"
    "glsl = { { textures = { { texMap = \"$white\" } } } }\n"
    "#endshader\n";

// Each test gets the program files and the material written to the data folder, the material
// opened and the page's uniform list looked up; each test shows its own stage through ShowStage.
class GLSLPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile("pagetest.vert", PROGRAM_VERT);
        WriteFile("pagetest.frag", PROGRAM_FRAG);
        WriteFile("pagetest.glsl", PROGRAM_DESC);
        WriteFile("pagetest.lshader", MATERIAL);
        // The program choices are read from the data folder at reload, so the reload must follow
        // the writes and come before the material that names pagetest.glsl is opened.
        frame->GetPropertiesFrame()->GetGLSLPage()->ReloadProgramList();
        OpenMaterial("pagetest.lshader");
        page = frame->GetPropertiesFrame()->GetGLSLPage();
        list = Control<wxListCtrl>(ID_GLSL_UNIFORM_LIST);
        ASSERT_NE(list, nullptr);
    }

    // Row text by uniform name: {type, size}.
    std::map<std::string, std::pair<std::string, std::string>> Rows() const {
        // Keyed by the first column, so two rows with the same name would count once in the size
        // checks.
        std::map<std::string, std::pair<std::string, std::string>> rows;
        for (long r = 0; r < list->GetItemCount(); ++r)
            rows[std::string(list->GetItemText(r, 0).utf8_str())] = {
                std::string(list->GetItemText(r, 1).utf8_str()), std::string(list->GetItemText(r, 2).utf8_str())};
        return rows;
    }
    // FindItem from -1 searches from the first row and gives -1 when no row has the name, which
    // SelectUniform turns into a failure.
    long RowOf(const wxString& name) const { return list->FindItem(-1, name); }
    void SelectUniform(const wxString& name) {
        const long row = RowOf(name);
        ASSERT_GE(row, 0) << name;
        SelectRow(list, row);
        // The page must follow the list's selection, or the editor checks that follow would look
        // at the wrong uniform.
        ASSERT_EQ(page->GetSelectedRow(), row);
    }
    // Each editor is a child of the page's panel holding a control captioned with its title; that
    // editor's own visibility is returned, and a caption found nowhere records a failure.
    bool EditorShown(const wxString& caption) const {
        for (wxWindow* child : page->GetPanel()->GetChildren())
            for (wxWindow* inner : child->GetChildren())
                if (inner->GetLabel() == caption) return child->IsShown();
        ADD_FAILURE() << "no editor " << caption;
        return false;
    }
    CShaderStageGLSL* Stage() const { return g_selectedShaderStageGLSL; }

    GLSLPage* page = nullptr;
    wxListCtrl* list = nullptr;
};

TEST_F(GLSLPageTest, ListsTheDataFolderProgramsOnceEach) {
    // Only the letter case differs from pagetest.glsl, so counting case-blind below shows whether
    // the program is listed once or twice.
    WriteFile("PageTest.GLSL", PROGRAM_DESC);  // the same name in another case
    page->ReloadProgramList();
    wxComboBox* programs = Control<wxComboBox>(ID_GLSL_PROGRAM);
    EXPECT_EQ(programs->GetString(0), "(No GLSL Program)");
    int ours = 0;
    for (unsigned i = 0; i < programs->GetCount(); ++i)
        if (programs->GetString(i).Lower() == "pagetest.glsl") ++ours;
    EXPECT_EQ(ours, 1);
    EXPECT_NE(programs->FindString("glsl/textured.glsl"), wxNOT_FOUND) << "the sample programs";
}

TEST_F(GLSLPageTest, RowsShowTheProgramsUniformsWithTheirTypesAndNoDriverNames) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_EQ(Control<wxComboBox>(ID_GLSL_PROGRAM)->GetValue(), "pagetest.glsl");
    const auto rows = Rows();
    // The vertex shader reads gl_ProjectionMatrix, gl_ModelViewMatrix and gl_Vertex, yet only the
    // three declared uniforms may appear.
    ASSERT_EQ(rows.size(), 3u) << "no gl_ uniform among the rows";
    EXPECT_EQ(rows.at("baseMap"), std::make_pair(std::string("Tex 2D"), std::string("1")));
    // The type column gives a vector as float[n] with its component count; the size column is the
    // GL array size, 1 for each of these.
    EXPECT_EQ(rows.at("tint"), std::make_pair(std::string("float[3]"), std::string("1")));
    EXPECT_EQ(rows.at("fade"), std::make_pair(std::string("float"), std::string("1")));
    EXPECT_EQ(list->GetColumnCount(), 3);
    wxComboBox* samplers = Control<wxComboBox>(ID_GLSL_SAMPLER);
    ASSERT_EQ(samplers->GetCount(), 3u);
    // A sampler choice reads "index) texture" for each of the stage's three textures, so entry 1
    // is the second, $blue.
    EXPECT_EQ(samplers->GetString(1), "1) $blue");
    // No row is selected after the stage is shown, so none of the four editors may be visible.
    EXPECT_EQ(page->GetSelectedRow(), -1);
    for (const char* caption : {"Uniform - Floats (Real Numbers)", "Uniform - Integers",
                                "Uniform - Texture Sampler", "Uniform - Matrix"})
        EXPECT_FALSE(EditorShown(caption)) << caption;
    EXPECT_FALSE(frame->IsModified());
}

TEST(GLSLUniforms, DriverNamesAreLeftOutOfTheRows) {
    // Of four active uniforms only tint and colours[0] are expected back, in input order.
    const std::vector<uniformRow_t> rows = GLSLUniforms_Rows(
        {{"gl_ModelViewMatrix", 1, GL_FLOAT_MAT4_ARB}, {"tint", 1, GL_FLOAT_VEC3_ARB},
         {"my_gl_thing", 1, GL_FLOAT}, {"colours[0]", 2, GL_FLOAT_VEC4_ARB}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "tint");
    EXPECT_EQ(rows[1].name, "colours[0]");
    // An array of two vec4 still shows float[4]: the count is per element.
    EXPECT_EQ(rows[1].typeName, "float[4]");
}

TEST_F(GLSLPageTest, ApplyingAProgramGivesTheStageItsUniforms) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("bare", "GLSL Path Stages", "GLSL Stage #0"));
    ASSERT_EQ(Stage()->m_numUniforms, 0u);
    Choose(ID_GLSL_PROGRAM, "pagetest.glsl");
    // The choice reaches the stage through the apply button, which also marks the document
    // modified.
    Click(ID_GLSL_APPLY_PROGRAM);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Stage()->m_programName, "pagetest.glsl");
    EXPECT_EQ(list->GetItemCount(), 3);
    ASSERT_EQ(Stage()->m_numUniforms, 3u);
    ASSERT_NE(Stage()->FindUniform("baseMap"), nullptr);
    // Each new uniform gets as many values as its type has components: 1 for the sampler, 3 for
    // the vec3, 1 for the float.
    EXPECT_EQ(Stage()->FindUniform("baseMap")->NumValues(), 1u);
    EXPECT_EQ(Stage()->FindUniform("tint")->NumValues(), 3u);
    EXPECT_EQ(Stage()->FindUniform("fade")->NumValues(), 1u);
    // A location other than -1 means the name was looked up in the linked program.
    EXPECT_NE(Stage()->FindUniform("tint")->location, -1) << "resolved against the program";

    // Applying the no-program choice clears the name and the program and empties the rows, leaving
    // the three column headers.
    Choose(ID_GLSL_PROGRAM, "(No GLSL Program)");
    Click(ID_GLSL_APPLY_PROGRAM);
    EXPECT_EQ(Stage()->m_programName, "");
    EXPECT_EQ(Stage()->m_program, nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetColumnCount(), 3) << "only the headers";
}

TEST_F(GLSLPageTest, AProgramThatFailsKeepsItsNameAndSaysSo) {
    // A program that cannot be built: the stage keeps its name, the list shows no rows and the
    // console says why.
    WriteFile("broken.glsl", "fragmentShaders = { \"broken.frag\" }\n");
    WriteFile("broken.frag", "void main() { this is not glsl }\n");
    page->ReloadProgramList();
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    Choose(ID_GLSL_PROGRAM, "broken.glsl");
    Click(ID_GLSL_APPLY_PROGRAM);
    EXPECT_EQ(Stage()->m_programName, "broken.glsl");
    EXPECT_EQ(list->GetItemCount(), 0);
    // With no rows to sync against, the stage's three earlier uniforms are left in place.
    EXPECT_EQ(Stage()->m_numUniforms, 3u) << "the uniforms stay while no program lists any";
    const std::string log = CConsole::GetInstance()->GetText();
    EXPECT_NE(log.find("The GLSL program broken.glsl could not be used"), std::string::npos) << log;
    EXPECT_EQ(Control<wxComboBox>(ID_GLSL_PROGRAM)->GetValue(), "broken.glsl");
}

TEST_F(GLSLPageTest, ConstantChoicesFollowTheTypeAndDisableTheValues) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    SelectUniform("tint");
    EXPECT_TRUE(EditorShown("Uniform - Floats (Real Numbers)"));
    wxComboBox* constants = Control<wxComboBox>(ID_GLSL_CONSTANT);
    // A vec3 has two constant choices, the value-entry one and Eye Position; the float below has
    // Time instead.
    ASSERT_EQ(constants->GetCount(), 2u);
    EXPECT_EQ(constants->GetString(1), "Eye Position");
    EXPECT_EQ(constants->GetValue(), "(Specify Values)");
    // Four float fields serve every float type; a vec3 enables the first three, and the unused
    // fourth shows 0.0.
    const bool enabledVec3[4] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Control<wxTextCtrl>(ID_GLSL_FLOAT_0 + i)->IsEnabled(), enabledVec3[i]) << i;
    // Values show with six decimals, so the stored 0.5 reads 0.500000.
    EXPECT_EQ(Control<wxTextCtrl>(ID_GLSL_FLOAT_0 + 1)->GetValue(), "0.500000");
    EXPECT_EQ(Control<wxTextCtrl>(ID_GLSL_FLOAT_0 + 3)->GetValue(), "0.0");

    SelectUniform("fade");
    ASSERT_EQ(constants->GetCount(), 2u);
    EXPECT_EQ(constants->GetString(1), "Time");
    Choose(ID_GLSL_CONSTANT, "Time");
    // Picking Time stores the frame-time constant, disables the value field and points the stage's
    // frame-time slot at this uniform.
    EXPECT_EQ(Stage()->FindUniform("fade")->constant, eConstantUniform_FrameTime);
    EXPECT_FALSE(Control<wxTextCtrl>(ID_GLSL_FLOAT_0)->IsEnabled());
    EXPECT_EQ(Stage()->m_specialUniforms[eSpecialUniform_FrameTime], Stage()->FindUniform("fade"))
        << "resolved again with its new constant";
    EXPECT_TRUE(frame->IsModified());
    Choose(ID_GLSL_CONSTANT, "(Specify Values)");
    EXPECT_EQ(Stage()->FindUniform("fade")->constant, 0);
    EXPECT_TRUE(Control<wxTextCtrl>(ID_GLSL_FLOAT_0)->IsEnabled());
}

TEST(GLSLUniforms, ConstantTablesGiveIdsForTextsAndBack) {
    // Choices by type: 10 for vec2, 1 for vec4 and none for an int.
    const auto vec2 = GLSLUniforms_FloatChoices(GL_FLOAT_VEC2_ARB);
    ASSERT_EQ(vec2.size(), 10u);
    // Text maps to an id and back; text matching no entry exactly, case included, gives 0.
    EXPECT_EQ(GLSLUniforms_IdOfText(vec2, "Texture 7 Size"), 10);
    EXPECT_EQ(GLSLUniforms_IdOfText(vec2, "Screen Size"), 1);
    EXPECT_EQ(GLSLUniforms_IdOfText(vec2, "screen size"), 0) << "exact comparison";
    EXPECT_STREQ(GLSLUniforms_TextOfId(vec2, 3), "Texture 0 Size");
    // An id with no entry in the table gives a null text.
    EXPECT_EQ(GLSLUniforms_TextOfId(GLSLUniforms_FloatChoices(GL_FLOAT_VEC3_ARB), 13), nullptr)
        << "the light position has no entry";
    EXPECT_EQ(GLSLUniforms_FloatChoices(GL_FLOAT_VEC4_ARB).size(), 1u);
    EXPECT_TRUE(GLSLUniforms_FloatChoices(GL_INT).empty());
}

TEST_F(GLSLPageTest, TypedValuesAreReadAsTheLeadingNumber) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    SelectUniform("tint");
    const struct {
        const char* text;
        float value;
    } cases[] = {{"2.5", 2.5f}, {"-3.25xyz", -3.25f}, {"1e2", 100.0f}, {"abc", 0.0f}, {"", 0.0f},
                 {".5", 0.5f},  {"0,75", 0.0f}};
    for (const auto& c : cases) {
        // Each case types into the third field, which holds tint's z value.
        Type(ID_GLSL_FLOAT_0 + 2, c.text);
        EXPECT_FLOAT_EQ(Stage()->FindUniform("tint")->values[2].f, c.value) << c.text;
    }
    EXPECT_FLOAT_EQ(Stage()->FindUniform("tint")->values[0].f, 1.0f) << "other values untouched";
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(GLSLPageTest, ACommaLocaleReadsAndShowsNumbersWithAPoint) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    // The numeric locale is saved and put back before any check, so the shown text and typed value
    // are captured under the comma locale and nothing after them runs in it.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(SetCommaDecimalLocale(LC_NUMERIC), nullptr);
    SelectUniform("tint");
    const wxString shown = Control<wxTextCtrl>(ID_GLSL_FLOAT_0 + 1)->GetValue();
    Type(ID_GLSL_FLOAT_0, "2.75");
    const float typed = Stage()->FindUniform("tint")->values[0].f;
    std::setlocale(LC_NUMERIC, previous.c_str());
    // Shown and read with a point despite the comma locale: 0.5 as 0.500000, and 2.75 as 2.75.
    EXPECT_EQ(shown, "0.500000");
    EXPECT_FLOAT_EQ(typed, 2.75f);
}

TEST_F(GLSLPageTest, ShowingAValueTooSmallForTheFieldKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    // Set straight on the stage, below what six decimals can show.
    Stage()->FindUniform("tint")->values[0].f = 0.0000001f;
    SelectUniform("tint");
    EXPECT_EQ(Control<wxTextCtrl>(ID_GLSL_FLOAT_0)->GetValue(), "0.000000");
    // Showing the value as 0.000000 does not write it back, so the stored value and the unmodified
    // document both stay.
    EXPECT_EQ(Stage()->FindUniform("tint")->values[0].f, 0.0000001f);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(GLSLPageTest, TheSamplerEditorChoosesATextureRecord) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    SelectUniform("baseMap");
    EXPECT_TRUE(EditorShown("Uniform - Texture Sampler"));
    EXPECT_FALSE(EditorShown("Uniform - Floats (Real Numbers)"));
    // The material gives baseMap 0, so the first texture record is selected.
    EXPECT_EQ(Control<wxComboBox>(ID_GLSL_SAMPLER)->GetSelection(), 0);
    Choose(ID_GLSL_SAMPLER, "2) $black");
    const stageUniform_t* sampler = Stage()->FindUniform("baseMap");
    // A sampler stores an integer, the chosen record's index: 2 for $black.
    ASSERT_TRUE(sampler->intType);
    EXPECT_EQ(sampler->values[0].i, 2);
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(GLSLPageTest, ASamplerPastTheRemainingTexturesShowsNone) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    SelectUniform("baseMap");
    // Points baseMap at the third record, which is then removed so the index runs past the stage's
    // textures.
    Choose(ID_GLSL_SAMPLER, "2) $black");
    // "Remove Selected Texture" on the last of the three.
    wxListCtrl* textures = Control<wxListCtrl>(TP_TEXTURE_LIST);
    ASSERT_NE(textures, nullptr);
    SelectRow(textures, 2);
    Click(TP_REMOVE_TEXTURE);
    ASSERT_EQ(Stage()->m_numTextures, 2u);
    frame->GetNotebook()->SetSelection(2);  // the user turns to the "GLSL" tab
    SelectUniform("baseMap");
    wxComboBox* samplers = Control<wxComboBox>(ID_GLSL_SAMPLER);
    EXPECT_EQ(samplers->GetCount(), 2u);
    // With two records left, index 2 matches no choice: nothing is selected and the field is
    // empty.
    EXPECT_EQ(samplers->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(samplers->GetValue(), "");
    EXPECT_EQ(Stage()->FindUniform("baseMap")->values[0].i, 2) << "showing it changes nothing";
}

TEST_F(GLSLPageTest, ClearingTheRowSelectionHidesTheEditor) {
    ASSERT_NO_FATAL_FAILURE(ShowStage("withprogram", "GLSL Path Stages", "GLSL Stage #0"));
    SelectUniform("fade");
    ASSERT_TRUE(EditorShown("Uniform - Floats (Real Numbers)"));
    SelectRow(list, -1);
    EXPECT_EQ(page->GetSelectedUniform(), nullptr);
    EXPECT_FALSE(EditorShown("Uniform - Floats (Real Numbers)"));
}

TEST(GLSLUniforms, NewUniformsStartFromTheirType) {
    const struct {
        GLenum type;
        int size;
        unsigned values;
        int constant;
    } cases[] = {{GL_FLOAT_MAT4_ARB, 1, 0, eConstantUniform_ObjectMatrix},
                 {GL_FLOAT_VEC3_ARB, 1, 3, 0},
                 {GL_FLOAT_VEC4_ARB, 2, 8, 0},
                 {GL_SAMPLER_2D_ARB, 1, 1, 0},
                 {GL_FLOAT_VEC4_ARB, 1 << 30, 16384, 0}};
    // A mat4 starts with no values and the object-matrix constant; a vec4 array of 2 gets 4 × 2 =
    // 8 values; an array of 1 << 30 vec4 gets 16384 values, not 4 × 2^30.
    for (const auto& c : cases) {
        const newUniform_t made = GLSLUniforms_NewUniform(c.type, c.size);
        EXPECT_EQ(made.numValues, c.values) << c.type;
        EXPECT_EQ(made.constant, c.constant) << c.type;
    }
}

TEST(GLSLUniforms, AnArrayRowStandsForTheStageUniformOfItsName) {
    // The stage starts with colours (8 values), stale (1) and tint (3); the program lists tint,
    // colours[0] and world.
    CShaderStageGLSL stage;
    stage.AddUniform("colours", 8, nullptr, 0);
    stage.AddUniform("stale", 1, nullptr, 0);
    stage.AddUniform("tint", 3, nullptr, 0);
    const std::vector<uniformRow_t> rows =
        GLSLUniforms_Rows({{"tint", 1, GL_FLOAT_VEC3_ARB}, {"colours[0]", 2, GL_FLOAT_VEC4_ARB},
                           {"world", 1, GL_FLOAT_MAT4_ARB}});
    // Syncing returns true when the stage changed: stale goes, colours and tint keep their order,
    // and world is added at the end.
    EXPECT_TRUE(GLSLUniforms_SyncStage(stage, rows));
    ASSERT_EQ(stage.m_numUniforms, 3u);
    // The array row colours[0] matches the stage uniform colours, which keeps its 8 values rather
    // than being remade.
    EXPECT_EQ(stage.m_uniforms[0].name, "colours") << "kept, not replaced by colours[0]";
    EXPECT_EQ(stage.m_uniforms[0].NumValues(), 8u);
    EXPECT_EQ(stage.m_uniforms[1].name, "tint");
    EXPECT_EQ(stage.m_uniforms[2].name, "world");
    // A mat4 added by the sync starts with the object-matrix constant, as NewUniform gives it.
    EXPECT_EQ(stage.m_uniforms[2].constant, eConstantUniform_ObjectMatrix);
    EXPECT_FALSE(GLSLUniforms_SyncStage(stage, rows)) << "nothing left to change";
}

TEST_F(GLSLPageTest, IsEnabledOnlyForAGLSLStage) {
    // The page is enabled for a GLSL stage only: not with nothing selected, a fixed stage, or a
    // shader without a stage.
    EXPECT_FALSE(page->IsEnabled()) << "nothing selected";
    ASSERT_NO_FATAL_FAILURE(ShowStage("bare", "Fixed Path Stages", "Fixed Stage #0"));
    EXPECT_FALSE(page->IsEnabled());
    ASSERT_NO_FATAL_FAILURE(ShowStage("bare", "GLSL Path Stages", "GLSL Stage #0"));
    EXPECT_TRUE(page->IsEnabled());
    Activate(ShaderItem("withprogram"));
    EXPECT_FALSE(page->IsEnabled()) << "a shader without a stage selected";
}

// The preview in 2D mode draws the panel over half the view with a program
// writing its vec3 uniform as the colour: typing a value on the page shows
// in the next frame.
TEST_F(GLSLPageTest, AnEditShowsInThePreviewsNextFrame) {
    WriteFile("flat.vert", PROGRAM_VERT);
    WriteFile("flat.frag", "uniform vec3 tint;\nvoid main() { gl_FragColor = vec4(tint, 1.0); }\n");
    WriteFile("flat.glsl", "vertexShaders = { \"flat.vert\" }\nfragmentShaders = { \"flat.frag\" }\n");
    WriteFile("flat.lshader",
              "#shader flat\nfixed = { { texMap = \"$white\" } }\n"
              "glsl = { { glslProgram = \"flat.glsl\", uniforms = { { \"tint\", 1.0, 0.5, 0.25 } } } }\n"
              "#endshader\n");
    OpenMaterial("flat.lshader");
    SendCommand(frame, ID_PRIMITIVE_2D_QUAD);
    ASSERT_NO_FATAL_FAILURE(ShowStage("flat", "GLSL Path Stages", "GLSL Stage #0"));
    const wxSize view = Preview()->GetClientSize();
    unsigned char before[4] = {}, after[4] = {};
    // Both frames are sampled at the view's centre pixel.
    ASSERT_TRUE(NextFramePixel(view.x / 2, view.y / 2, before));
    SelectUniform("tint");
    // Only x and z change: tint goes from (1, 0.5, 0.25) to (0.25, 0.5, 1).
    Type(ID_GLSL_FLOAT_0, "0.25");
    Type(ID_GLSL_FLOAT_0 + 2, "1");
    ASSERT_TRUE(NextFramePixel(view.x / 2, view.y / 2, after));
    // 1 × 255 = 255, 0.5 × 255 = 127.5 → 128, 0.25 × 255 = 63.75 → 64; the swapped x and z give
    // 64, 128, 255, with 2 allowed either way.
    const int want[2][3] = {{255, 128, 64}, {64, 128, 255}};  // tint x 255, rounded
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(before[c], want[0][c], 2) << "before, channel " << c;
        EXPECT_NEAR(after[c], want[1][c], 2) << "after, channel " << c;
    }
    EXPECT_TRUE(frame->IsModified());
}

}  // namespace
