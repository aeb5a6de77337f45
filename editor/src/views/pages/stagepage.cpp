// The "Properties" page: name tables of its combo boxes, the six groups of
// controls bound to the selected stage's fields, the blend rule, and the
// colour generation book of fixed stages. No GL: what an edit changes
// shows in the preview's next frame because the preview reads the stage.
//
// Sections: name tables and field accessors; construction; showing the
// selection; edits beyond the bindings (blend rule, colour generation).
#include "views/pages/stagepage.h"

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "document/core/engine.h"
#include "document/shader/shader.h"
#include "doc/selection.h"
#include "widgets/byteslider.h"
#include "widgets/nametable.h"
#include "widgets/pagegroup.h"
#include "widgets/pagetooltips.h"


namespace {
// Name tables ----------------------------------------------------------------

const nameValue_t CULL_MODE_ROWS[] = {
    {"Front Face", GL_FRONT}, {"Back Face", GL_BACK}, {"Front And Back Faces", GL_FRONT_AND_BACK}};

// Both blend combo boxes list these rows. The defaults given in CreateBlendingGroup, GL_ONE for
// the source and GL_ZERO for the destination, are the texts "ONE" and "ZERO" here.
const nameValue_t BLEND_FACTOR_ROWS[] = {{"ONE", GL_ONE},
                                         {"ZERO", GL_ZERO},
                                         {"SRC ALPHA", GL_SRC_ALPHA},
                                         {"ONE MINUS SRC ALPHA", GL_ONE_MINUS_SRC_ALPHA},
                                         {"SRC COLOR", GL_SRC_COLOR},
                                         {"ONE MINUS SRC COLOR", GL_ONE_MINUS_SRC_COLOR},
                                         {"DST ALPHA", GL_DST_ALPHA},
                                         {"ONE MINUS DST ALPHA", GL_ONE_MINUS_DST_ALPHA},
                                         {"DST COLOR", GL_DST_COLOR},
                                         {"ONE MINUS DST COLOR", GL_ONE_MINUS_DST_COLOR}};

// No row for GL_NOTEQUAL: such a stage shows an empty text and keeps it.
const nameValue_t COMPARISON_ROWS[] = {{"Always Pass", GL_ALWAYS},
                                       {"Never Pass", GL_NEVER},
                                       {"If Less Than", GL_LESS},
                                       {"If Greater Than", GL_GREATER},
                                       {"If Equal To", GL_EQUAL},
                                       {"If Less Than or Equal To", GL_LEQUAL},
                                       {"If Greater Than or Equal To", GL_GEQUAL}};

// Text to kind takes the first row, so the page sets only RGBGEN_BASE and
// RGBGEN_TRANSLATE; RGBGEN_LIGHTING has no row.
const nameValue_t RGBGEN_ROWS[] = {{"None", RGBGEN_BASE},
                                   {"Translate", RGBGEN_TRANSLATE},
                                   {"Wave", RGBGEN_WAVE},
                                   {"None", RGBGEN_VERTEX}};

// The names of the kinds the book has no page for, for the note under it.
const nameValue_t RGBGEN_KIND_NAMES[] = {
    {"Wave", RGBGEN_WAVE}, {"Vertex", RGBGEN_VERTEX}, {"Lighting", RGBGEN_LIGHTING}};

// Each table is built once over its rows and serves two uses: the combo box texts and the lookups
// between text and value. RGBGEN_KINDS is also searched by book page text in
// OnColorGenerationPage.
const NameTable CULL_MODES(CULL_MODE_ROWS);
const NameTable BLEND_FACTORS(BLEND_FACTOR_ROWS);
const NameTable COMPARISONS(COMPARISON_ROWS);
const NameTable RGBGEN_KINDS(RGBGEN_ROWS);

// Reports of values a table has no row for; the parameter names are the
// reported expressions.
void CheckCullMode(const char* cullModeStr) {
    // Handed to BindCombo with the cull mode table. The assertion fires when the text it receives
    // is null.
    ENGINE_ASSERT_MSG(cullModeStr, "Unrecognized cull mode value.");
}
void CheckBlendSrc(const char* blendSrc) {
    ENGINE_ASSERT_MSG(blendSrc, "Unrecognized blend src value.");
}
void CheckBlendDst(const char* blendDst) {
    ENGINE_ASSERT_MSG(blendDst, "Unrecognized blend dst value.");
}
void CheckDepthFunc(const char* depthFuncStr) {
    ENGINE_ASSERT_MSG(depthFuncStr, "Unrecognized depth func value.");
}
void CheckAlphaFunc(const char* alphaFuncStr) {
    ENGINE_ASSERT_MSG(alphaFuncStr, "Unrecognized alpha func value.");
}

// Field accessors: the field of the selected stage, null without one.
template <class T>
fieldAccess_t<T> StageField(T CShaderStage::*member) {
    // The lambda captures the member pointer, not a stage, so it reads g_selectedShaderStage on
    // every call. A new selection needs no rebinding, and with no stage selected every binding
    // gets null.
    return [member]() -> T* {
        return g_selectedShaderStage ? &(g_selectedShaderStage->*member) : nullptr;
    };
}

// channel indexes m_colorMask directly, so it must be 0 to 3; CreateOutputGroup passes 0 red, 1
// green, 2 blue, 3 alpha. Like StageField, it gives null while no stage is selected.
fieldAccess_t<bool> ColorMaskField(int channel) {
    return [channel]() -> bool* {
        return g_selectedShaderStage ? &g_selectedShaderStage->m_colorMask[channel] : nullptr;
    };
}

// Matched to controls by id through Page_SetToolTips in the constructor, after every group exists.
const pageToolTip_t TOOL_TIPS[] = {
    {ID_STAGE_CULL, "Whether the stage culls faces. Not saved in .lshader files: only the cull "
                    "mode is (key \"cullFace\")."},
    {ID_STAGE_CULL_MODE, "Which faces culling removes. Saved in .lshader as \"cullFace\"."},
    {ID_STAGE_BLEND_SRC, "The factor the stage's colour is multiplied by. Saved in .lshader as the "
                         "first value of \"blendFunc\"."},
    {ID_STAGE_BLEND_DST, "The factor the colour already drawn is multiplied by. Saved in .lshader "
                         "as the second value of \"blendFunc\"."},
    {ID_STAGE_DEPTH_TEST, "Whether pixels are tested against the depth buffer. Saved in .lshader "
                          "as \"depthTest\"."},
    {ID_STAGE_DEPTH_FUNC, "The depth comparison a pixel must pass. Saved in .lshader as "
                          "\"depthFunc\"."},
    {ID_STAGE_ALPHA_TEST, "Whether pixels are tested by their alpha. Saved in .lshader as "
                          "\"alphaTest\"."},
    {ID_STAGE_ALPHA_FUNC, "The alpha comparison a pixel must pass. Saved in .lshader as the first "
                          "value of \"alphaFunc\"."},
    {ID_STAGE_ALPHA_REF, "The alpha the comparison is made against, in 255ths. Saved in .lshader as "
                         "the second value of \"alphaFunc\" (0 to 1)."},
    {ID_STAGE_MASK_RED, "Whether the stage writes red. Saved in .lshader as the first value of "
                        "\"colorMask\"."},
    {ID_STAGE_MASK_GREEN, "Whether the stage writes green. Saved in .lshader as the second value "
                          "of \"colorMask\"."},
    {ID_STAGE_MASK_BLUE, "Whether the stage writes blue. Saved in .lshader as the third value of "
                         "\"colorMask\"."},
    {ID_STAGE_MASK_ALPHA, "Whether the stage writes alpha. Saved in .lshader as the fourth value "
                          "of \"colorMask\"."},
    {ID_STAGE_MASK_DEPTH, "Whether the stage writes depth. Saved in .lshader as \"depthMask\"."},
    {ID_STAGE_MASK_STENCIL, "Whether the stage writes the stencil buffer. Saved in .lshader as "
                            "\"stencilMask\"."},
    {ID_STAGE_RGBGEN, "How a fixed stage's colour is made. Saved in .lshader as \"rgbGen\"."},
    {ID_STAGE_RGBGEN_RED, "Red of the colour, in 255ths. Saved in .lshader in \"rgbGen\" "
                          "(RGBGEN_TRANSLATE, red, green, blue, alpha)."},
    {ID_STAGE_RGBGEN_GREEN, "Green of the colour, in 255ths. Saved in .lshader in \"rgbGen\" "
                            "(RGBGEN_TRANSLATE, red, green, blue, alpha)."},
    {ID_STAGE_RGBGEN_BLUE, "Blue of the colour, in 255ths. Saved in .lshader in \"rgbGen\" "
                           "(RGBGEN_TRANSLATE, red, green, blue, alpha)."},
    {ID_STAGE_RGBGEN_ALPHA, "Alpha of the colour, in 255ths. Saved in .lshader in \"rgbGen\" "
                            "(RGBGEN_TRANSLATE, red, green, blue, alpha)."},
};

// The top of every byte slider: the alpha reference starts at 127 and the four colour sliders
// start at this value.
constexpr int SLIDER_MAX = 255;
constexpr int TEXT_WRAP_WIDTH = 180;  // pixels, inside a 200-pixel page panel
constexpr int COLOR_PAGE_NONE = 0;    // book pages, in the order added
constexpr int COLOR_PAGE_TRANSLATE = 1;
}  // namespace

// Construction -----------------------------------------------------------------

StagePage::StagePage(wxWindow* parent, EditorDocument* document)
    : PropertyPage(parent, "Properties", document),
      m_bindings([this](wxWindow* control, const std::function<void()>& write) {
          // Every bound control's change goes through ApplyControlEdit. Its undo label is
          // therefore the control's name or the check box's text, and slider and text changes
          // merge by control id.
          ApplyControlEdit(control, write);
      }) {
    // The order matters. Tool tips and FinishControls' wheel routing reach only controls that
    // already exist, so both follow the groups. ShowSelection comes last and fills the controls
    // under ShowingSelection, so the first fill is never an edit.
    wxWindow* panel = GetPanel();
    CreateCullingGroup(panel);
    CreateBlendingGroup(panel);
    CreateDepthGroup(panel);
    CreateAlphaGroup(panel);
    CreateOutputGroup(panel);
    CreateColorGenerationGroup(panel);
    Page_SetToolTips(this, TOOL_TIPS);
    FinishControls();
    ShowSelection();
}

void StagePage::CreateCullingGroup(wxWindow* parent) {
    PageGroup group(parent, "Culling");
    wxCheckBox* cull = group.AddCheckBox(ID_STAGE_CULL, "Enable Culling");
    wxComboBox* mode =
        group.AddCombo(ID_STAGE_CULL_MODE, "Cull Mode: ", CULL_MODES.Texts(), true, "Back Face");
    // GL_BACK, given below, and "Back Face", given to AddCombo, name the same row of CULL_MODES.
    m_bindings.BindCheckBox(cull, StageField(&CShaderStage::m_cull), {mode});
    m_bindings.BindCombo(mode, CULL_MODES, StageField(&CShaderStage::m_cullFace),
                         static_cast<GLenum>(GL_BACK), CheckCullMode);
}

void StagePage::CreateBlendingGroup(wxWindow* parent) {
    PageGroup group(parent, "Blending");
    // Wrapped to 180 pixels so the formula stays inside the 200-pixel page panel instead of
    // widening it.
    group.AddText("Final Color = [Src] * Source + [Dst] * Background")->Wrap(TEXT_WRAP_WIDTH);
    wxComboBox* src =
        group.AddCombo(ID_STAGE_BLEND_SRC, "Blend Src: ", BLEND_FACTORS.Texts(), false, "ONE");
    wxComboBox* dst =
        group.AddCombo(ID_STAGE_BLEND_DST, "Blend Dst: ", BLEND_FACTORS.Texts(), false, "ZERO");
    // ApplyBlendRule goes to both bindings, so a change of either factor can recompute the stage's
    // blend category and its shader's blend flag.
    m_bindings.BindCombo(src, BLEND_FACTORS, StageField(&CShaderStage::m_blendSrc),
                         static_cast<GLenum>(GL_ONE), CheckBlendSrc, ApplyBlendRule);
    m_bindings.BindCombo(dst, BLEND_FACTORS, StageField(&CShaderStage::m_blendDst),
                         static_cast<GLenum>(GL_ZERO), CheckBlendDst, ApplyBlendRule);
}

void StagePage::CreateDepthGroup(wxWindow* parent) {
    PageGroup group(parent, "Depth Test");
    wxCheckBox* test = group.AddCheckBox(ID_STAGE_DEPTH_TEST, "Enable Depth Testing");
    wxComboBox* func = group.AddCombo(ID_STAGE_DEPTH_FUNC, "Depth Func: ", COMPARISONS.Texts(),
                                      true, "If Less Than or Equal To");
    m_bindings.BindCheckBox(test, StageField(&CShaderStage::m_depthTest), {func});
    // GL_LEQUAL pairs with the combo's initial text "If Less Than or Equal To". The alpha
    // comparison below uses the same pair.
    m_bindings.BindCombo(func, COMPARISONS, StageField(&CShaderStage::m_depthFunc),
                         static_cast<GLenum>(GL_LEQUAL), CheckDepthFunc);
}

void StagePage::CreateAlphaGroup(wxWindow* parent) {
    PageGroup group(parent, "Alpha Test");
    wxCheckBox* test = group.AddCheckBox(ID_STAGE_ALPHA_TEST, "Enable Alpha Testing");
    wxComboBox* func = group.AddCombo(ID_STAGE_ALPHA_FUNC, "Alpha Func: ", COMPARISONS.Texts(),
                                      true, "If Less Than or Equal To");
    wxSlider* ref =
        group.AddSlider(ID_STAGE_ALPHA_REF, "Alpha Reference Value: ", 0, SLIDER_MAX, 127);
    // The comparison and the reference slider are both handed to the alpha test box's binding.
    m_bindings.BindCheckBox(test, StageField(&CShaderStage::m_alphaTest), {func, ref});
    m_bindings.BindCombo(func, COMPARISONS, StageField(&CShaderStage::m_alphaFunc),
                         static_cast<GLenum>(GL_LEQUAL), CheckAlphaFunc);
    // The slider runs from 0 to 255. The tool tip describes the field in 255ths, saved between 0
    // and 1.
    m_bindings.BindByteSlider(ref, StageField(&CShaderStage::m_alphaRef));
}

void StagePage::CreateOutputGroup(wxWindow* parent) {
    PageGroup group(parent, "Output Components");
    struct mask_t {
        int id;
        const char* label;
        fieldAccess_t<bool> field;
    };
    // The four colour channels go through ColorMaskField indexes. Depth and stencil are plain
    // stage members.
    const mask_t masks[] = {{ID_STAGE_MASK_RED, "Red", ColorMaskField(0)},
                            {ID_STAGE_MASK_GREEN, "Green", ColorMaskField(1)},
                            {ID_STAGE_MASK_BLUE, "Blue", ColorMaskField(2)},
                            {ID_STAGE_MASK_ALPHA, "Alpha", ColorMaskField(3)},
                            {ID_STAGE_MASK_DEPTH, "Depth", StageField(&CShaderStage::m_depthMask)},
                            {ID_STAGE_MASK_STENCIL, "Stencil",
                             StageField(&CShaderStage::m_stencilMask)}};
    // Two columns: red beside green, blue beside alpha, depth beside stencil.
    wxGridSizer* grid = new wxGridSizer(2);
    for (const mask_t& mask : masks) {
        // Each box is made directly in the group's box and is placed by the two-column grid, not
        // by PageGroup. It is bound with no other controls attached.
        wxCheckBox* box = new wxCheckBox(group.GetBox(), mask.id, mask.label);
        grid->Add(box);
        m_bindings.BindCheckBox(box, mask.field);
    }
    group.AddWide(grid);
}

void StagePage::CreateColorGenerationGroup(wxWindow* parent) {
    PageGroup group(parent, "Color Generation");
    // Kept so that ShowColorGeneration can enable the whole group only for fixed stages.
    m_colorGroup = group.GetPanel();
    group.AddText("Color Generation Func:");
    m_colorBook = new wxChoicebook(group.GetBox(), ID_STAGE_RGBGEN);
    group.AddWide(m_colorBook);
    // Starts empty. SetColorNote fills it for kinds the book has no page for.
    m_colorNote = group.AddText(wxString());

    // Added first and selected, so it is page 0, COLOR_PAGE_NONE. The page texts "None" and
    // "Translate" must stay equal to texts in RGBGEN_ROWS, because OnColorGenerationPage finds the
    // kind by page text.
    m_colorBook->AddPage(new wxPanel(m_colorBook), "None", true);
    wxPanel* translate = new wxPanel(m_colorBook);
    translate->SetSizer(new wxBoxSizer(wxVERTICAL));
    PageGroup modifier(translate, "Modifier - Translate");
    const struct {
        int id;
        const char* label;
    } sliders[4] = {{ID_STAGE_RGBGEN_RED, "Red: "},
                    {ID_STAGE_RGBGEN_GREEN, "Green: "},
                    {ID_STAGE_RGBGEN_BLUE, "Blue: "},
                    {ID_STAGE_RGBGEN_ALPHA, "Alpha: "}};
    // These sliders are not registered with m_bindings. Each is bound with its captured channel to
    // OnColorSlider, and each starts at SLIDER_MAX.
    for (int channel = 0; channel < 4; ++channel) {
        // Short labels: each slider shares its row with its label.
        m_colorSliders[channel] =
            new wxSlider(modifier.GetBox(), sliders[channel].id, SLIDER_MAX, 0, SLIDER_MAX,
                         wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_LABELS);
        modifier.AddRow(sliders[channel].label, m_colorSliders[channel]);
        m_colorSliders[channel]->Bind(
            wxEVT_SLIDER, [this, channel](wxCommandEvent& event) { OnColorSlider(event, channel); });
    }
    m_colorBook->AddPage(translate, "Translate", false);
    // ChangeSelection sends no page-changed event. The handler is also bound only after it, so
    // building the book never writes a kind.
    m_colorBook->ChangeSelection(COLOR_PAGE_NONE);
    m_colorBook->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &StagePage::OnColorGenerationPage, this);
}

wxWindow* StagePage::GetColorGenerationGroup() const { return m_colorGroup; }

wxString StagePage::GetColorGenerationNote() const { return m_colorNote->GetLabel(); }

// Showing the selection -------------------------------------------------------

void StagePage::ShowSelection() {
    ShowingSelection showing(this);
    // Without a stage the whole page is disabled and the controls keep their last values, since
    // ShowAll is never reached.
    Enable(g_selectedShaderStage != nullptr);
    if (!g_selectedShaderStage) return;
    m_bindings.ShowAll();
    ShowColorGeneration();
}

void StagePage::ShowColorGeneration() {
    // This is null for a stage that is not fixed, even while g_selectedShaderStage is set. The
    // colour group is then disabled and its note is cleared.
    CShaderStageFixed* stage = g_selectedShaderStageFixed;
    m_colorGroup->Enable(stage != nullptr);
    if (!stage) {
        SetColorNote(wxString());
        return;
    }
    // The sliders show the stage's raw parameters only for RGBGEN_TRANSLATE. Every other kind
    // shows 255 on all four.
    const bool translate = stage->m_rgbGen == RGBGEN_TRANSLATE;
    for (int channel = 0; channel < 4; ++channel)
        m_colorSliders[channel]->SetValue(
            translate ? Page_UnitToByte(stage->m_rgbGenRaw[channel]) : SLIDER_MAX);

    // The assertion fires for any kind without a row in RGBGEN_ROWS, RGBGEN_LIGHTING among them.
    const char* rgbGenStr = RGBGEN_KINDS.TextOf(stage->m_rgbGen);
    ENGINE_ASSERT_MSG(rgbGenStr, "Unrecognized rgbgen func value.");
    // A kind without a page of its own (Wave, Lighting) shows the "None"
    // page, as Vertex does through its table text; the note names the kind,
    // which stays until the user chooses a page.
    const int page = translate ? COLOR_PAGE_TRANSLATE : COLOR_PAGE_NONE;
    // ChangeSelection sends no page-changed event, so showing the stage never reaches
    // OnColorGenerationPage and never calls SetRGBGen.
    m_colorBook->ChangeSelection(page);
    const char* kindName = NameTable(RGBGEN_KIND_NAMES).TextOf(stage->m_rgbGen);
    // RGBGEN_BASE and RGBGEN_TRANSLATE get no note. Wave, Vertex and Lighting get a named note,
    // for example "Keeps its Wave colour until a page is chosen.". Any other kind is shown by its
    // number.
    if (stage->m_rgbGen == RGBGEN_BASE || translate)
        SetColorNote(wxString());
    else if (kindName)
        SetColorNote(wxString::Format("Keeps its %s colour until a page is chosen.", kindName));
    else
        SetColorNote(wxString::Format(
            "Keeps its colour generation (kind %d) until a page is chosen.", stage->m_rgbGen));
}

void StagePage::SetColorNote(const wxString& note) {
    // An unchanged note skips the wrap and the relayout that ShowColorGeneration would otherwise
    // cause on every call.
    if (m_colorNote->GetLabel() == note) return;
    m_colorNote->SetLabel(note);
    m_colorNote->Wrap(TEXT_WRAP_WIDTH);
    // The note's height changed: the group and the page make room for it.
    Relayout();
}

// Edits beyond the bindings -----------------------------------------------------

void StagePage::ApplyBlendRule() {
    // This works on the selection globals, not on the page, and expects a selected stage. The
    // category is recomputed first so that Blends sees the factors just written.
    CShaderStage* stage = g_selectedShaderStage;
    stage->UpdateBlendCategory();
    ENGINE_ASSERT_MSG(g_selectedShader, "A stage is selected without its shader.");
    // After the assertion reports it, the return keeps a missing shader from being dereferenced.
    if (!g_selectedShader) return;
    // A source other than ONE blends as well as a destination other than
    // ZERO (CShaderStage::Blends), so both switch blending on at once.
    if (stage->Blends())
        g_selectedShader->m_hasBlend = true;
    else
        g_selectedShader->UnloadResources();
}

// This is reached only from a user's choice in the book, because the page's own ChangeSelection
// calls send no event.
void StagePage::OnColorGenerationPage(wxBookCtrlEvent& event) {
    CShaderStageFixed* stage = g_selectedShaderStageFixed;
    if (!g_selectedShaderStage || !stage) {
        Page_ReportNoSelection();
        return;
    }
    // "None" resolves to RGBGEN_BASE, the first "None" row, and "Translate" resolves to
    // RGBGEN_TRANSLATE. A text without a row gives -1 and writes nothing.
    const int kind = RGBGEN_KINDS.ValueOf(m_colorBook->GetPageText(event.GetSelection()), -1);
    if (kind < 0) return;  // every page has a row; nothing to write otherwise
    // For "None" the parameters stay all zero. For "Translate" they come from the four sliders'
    // current bytes.
    float params[4] = {};
    if (kind == RGBGEN_TRANSLATE)
        for (int channel = 0; channel < 4; ++channel)
            params[channel] = Page_ByteToUnit(m_colorSliders[channel]->GetValue());
    // Merge id 0 makes each page choice its own undo step, even when two choices come one after
    // the other.
    ApplyEdit("Color Generation", 0, [stage, kind, &params] { stage->SetRGBGen(kind, params); });
    // Choosing a page ends the state the note described, so the note goes.
    SetColorNote(wxString());
}

void StagePage::OnColorSlider(wxCommandEvent& /*event*/, int channel) {
    CShaderStageFixed* stage = g_selectedShaderStageFixed;
    if (!g_selectedShaderStage || !stage) {
        Page_ReportNoSelection();
        return;
    }
    // The value is taken from the slider before the edit. Both m_rgbGenRaw, which
    // ShowColorGeneration reads back, and m_rgbGenParams are written whatever kind the stage has.
    const float value = Page_ByteToUnit(m_colorSliders[channel]->GetValue());
    static const char* const labels[4] = {"Color Red", "Color Green", "Color Blue", "Color Alpha"};
    // The slider's id is the merge id, so a drag over one channel becomes one undo step named
    // after that channel.
    ApplyEdit(labels[channel], m_colorSliders[channel]->GetId(), [stage, channel, value] {
        stage->m_rgbGenRaw[channel] = value;
        stage->m_rgbGenParams[channel] = value;
    });
}
