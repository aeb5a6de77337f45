// The "Misc." page: the "2D Border" group and its handlers. Texts and
// sliders are shown from the stage without writing to it; the user's edits
// go through the page's edit path. No GL.
#include "views/pages/miscpage.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

#include "doc/document.h"
#include "document/core/engine.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "widgets/pagegroup.h"
#include "widgets/pagetooltips.h"
#include "widgets/pagenumbers.h"
#include "doc/selection.h"


namespace {

// The slider maximum until a stage's image size is shown; SetSliderMaximums then replaces it with
// half of that size.
constexpr int SLIDER_MAX = 1000;

// Hover texts keyed by control id, applied by Page_SetToolTips.
const pageToolTip_t TOOL_TIPS[] = {
    {ID_MISC_IMAGE_WIDTH, "Width in pixels of the image a 2D border is cut from. Saved in .lshader "
                          "as the first value of \"border2D\"."},
    {ID_MISC_IMAGE_HEIGHT, "Height in pixels of the image a 2D border is cut from. Saved in "
                           ".lshader as the second value of \"border2D\"."},
    {ID_MISC_AUTO_SIZE, "Sets the width and height above from the stage's loaded textures "
                        "(\"border2D\" in .lshader)."},
    {ID_MISC_SOURCE_BORDER_WIDTH, "Width of the border inside the image, in pixels. Saved in "
                                  ".lshader as the third value of \"border2D\"."},
    {ID_MISC_SOURCE_BORDER_HEIGHT, "Height of the border inside the image, in pixels. Saved in "
                                   ".lshader as the fourth value of \"border2D\"."},
    {ID_MISC_DEST_BORDER_WIDTH, "Width of the border on screen, in pixels. Saved in .lshader as the "
                                "fifth value of \"border2D\"."},
    {ID_MISC_DEST_BORDER_HEIGHT, "Height of the border on screen, in pixels. Saved in .lshader as "
                                 "the sixth value of \"border2D\"."},
};
// Size texts take at most four characters, so sizes go up to 9999.
constexpr int SIZE_TEXT_LENGTH = 4;  // characters

}  // namespace

MiscPage::MiscPage(wxWindow* parent, EditorDocument* document)
    : PropertyPage(parent, "Misc.", document) {
    BuildControls();
    // Set only after the controls exist; OnSizeText ignores the text events raised before this
    // point.
    m_built = true;
    ShowSelection();
}

void MiscPage::BuildControls() {
    PageGroup group(GetPanel(), "2D Border");
    m_sliderMaximums[0] = m_sliderMaximums[1] = SLIDER_MAX;
    wxWindow* box = group.GetBox();
    group.AddText("Stage Texture Size: ");
    const char* names[2] = {"Width: ", "Height: "};
    for (int i = 0; i < 2; ++i) {
        // The width and height texts take consecutive ids from ID_MISC_IMAGE_WIDTH, and OnSizeText
        // turns the id back into index 0 or 1. The validator lets only numeric characters be
        // typed.
        m_sizeFields[i] = new wxTextCtrl(box, ID_MISC_IMAGE_WIDTH + i, "0", wxDefaultPosition,
                                         wxDefaultSize, 0, wxTextValidator(wxFILTER_NUMERIC));
        m_sizeFields[i]->SetMaxLength(SIZE_TEXT_LENGTH);
        m_sizeFields[i]->Bind(wxEVT_TEXT, &MiscPage::OnSizeText, this);
        group.AddRow(names[i], m_sizeFields[i]);
    }
    wxButton* autoSize = new wxButton(box, ID_MISC_AUTO_SIZE, "Auto Generate Stage Texture Size");
    autoSize->Bind(wxEVT_BUTTON, &MiscPage::OnAutoSize, this);
    group.AddWide(autoSize);
    // Member pointers to the two float[2] fields. Sliders 0 and 1 edit m_guiImageBorderSize and
    // sliders 2 and 3 edit m_guiBorderSize, with s % 2 picking width (0) or height (1).
    float (CShaderStage::*fields[2])[2] = {&CShaderStage::m_guiImageBorderSize, &CShaderStage::m_guiBorderSize};
    const char* captions[2] = {"Source Border Size: ", "Dest Border Size: "};
    for (int s = 0; s < 4; ++s) {
        if (s % 2 == 0) group.AddText(captions[s / 2]);
        wxSlider* slider = new wxSlider(box, ID_MISC_SOURCE_BORDER_WIDTH + s, 0, 0, SLIDER_MAX,
                                        wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_LABELS);
        slider->Bind(wxEVT_SLIDER, &MiscPage::OnSlider, this);
        // A hidden "0" label sits beside each slider and is shown in its place when the range is
        // empty.
        wxStaticText* emptyRange = new wxStaticText(box, wxID_ANY, "0");
        emptyRange->Hide();
        group.AddRow(names[s % 2], slider, emptyRange);
        m_sliders[s] = {slider, emptyRange, fields[s / 2], s % 2};
    }
    Page_SetToolTips(this, TOOL_TIPS);
    for (const sliderField_t& bound : m_sliders) bound.emptyRange->SetToolTip(bound.slider->GetToolTipText());
    FinishControls();
}

void MiscPage::ShowSelection() {
    ShowingSelection showing(this);
    CShaderStage* stage = g_selectedShaderStage;
    // With no stage selected, the page is disabled and keeps showing its last values.
    Enable(stage != nullptr);
    if (!stage) return;
    // Each size sets its sliders' range before the slider values are set below.
    for (int i = 0; i < 2; ++i) {
        // Stored sizes are floats; PageNumber_Truncate gives the integer that the text shows.
        const int size = PageNumber_Truncate(stage->m_guiImageSize[i]);
        m_sizeFields[i]->ChangeValue(PageNumber_FormatInt(size));
        SetSliderMaximums(i, size);
    }
    for (const sliderField_t& bound : m_sliders)
        bound.slider->SetValue(PageNumber_Truncate((stage->*bound.field)[bound.index]));
}

void MiscPage::OnSizeText(wxCommandEvent& event) {
    if (!m_built) return;
    const int index = event.GetId() - ID_MISC_IMAGE_WIDTH;
    const int value = PageNumber_ReadLeadingInt(std::string(event.GetString().ToUTF8()));
    // The slider range follows the text even while the selection is being shown, but the stage is
    // written only on a user edit. Keystrokes in one size text merge under that text's id.
    SetSliderMaximums(index, value);
    if (IsShowingSelection()) return;
    ENGINE_ASSERT(g_selectedShaderStage);
    if (CShaderStage* stage = g_selectedShaderStage)
        EditField(index == 0 ? "Image Width" : "Image Height", event.GetId(), stage->m_guiImageSize[index],
                  static_cast<float>(value));
}

// GTK keeps a slider's range at least one step long, so a maximum of 0
// would show 0..1 and let 1 be set: such a slider is disabled at 0 and a
// plain "0" stands in its place.
void MiscPage::SetSliderMaximums(int index, int size) {
    // Border sliders run up to half the image size. A width of 64 allows 32, a width of 1 gives 0
    // and so an empty range, and a negative size is held at 0.
    m_sliderMaximums[index] = std::max(0, size / 2);
    const bool empty = m_sliderMaximums[index] == 0;
    bool changed = false;
    for (const sliderField_t& bound : m_sliders) {
        if (bound.index != index) continue;
        bound.slider->SetRange(bound.slider->GetMin(), m_sliderMaximums[index]);
        bound.slider->Enable(!empty);
        // Show returns true only when visibility actually changes, so the page is laid out again
        // only then.
        changed |= bound.slider->Show(!empty);
        changed |= bound.emptyRange->Show(empty);
    }
    if (changed) Relayout();
}

void MiscPage::OnSlider(wxCommandEvent& event) {
    const int slider = event.GetId() - ID_MISC_SOURCE_BORDER_WIDTH;
    const sliderField_t& bound = m_sliders[slider];
    static const char* const labels[4] = {"Source Border Width", "Source Border Height",
                                          "Dest Border Width", "Dest Border Height"};
    ENGINE_ASSERT(g_selectedShaderStage);
    // The value is held at the current maximum, and the slider is moved back when it went past it,
    // so this edit never writes more than half the image size.
    const int value = std::min(bound.slider->GetValue(), m_sliderMaximums[bound.index]);
    if (value != bound.slider->GetValue()) bound.slider->SetValue(value);
    if (CShaderStage* stage = g_selectedShaderStage)
        EditField(labels[slider], event.GetId(), (stage->*bound.field)[bound.index],
                  static_cast<float>(value));
}

void MiscPage::LoadedTextureSize(CShaderStage* stage, int size[2]) {
    size[0] = size[1] = 0;
    // Width and height are each the largest across the textures, taken separately: 256x64 and
    // 128x128 give 256x128. A stage with no loaded texture gives 0x0.
    auto take = [size](const CTexture* texture) {
        if (!texture) return;
        size[0] = std::max(size[0], texture->m_width);
        size[1] = std::max(size[1], texture->m_height);
    };
    if (stage->m_isGLSL) {
        const CShaderStageGLSL* glsl = static_cast<CShaderStageGLSL*>(stage);
        // Reads no more than STAGE_MAX_TEXTURES entries, whatever m_numTextures holds.
        for (unsigned i = 0; i < glsl->m_numTextures && i < STAGE_MAX_TEXTURES; ++i) take(glsl->m_textures[i].tex);
    } else {
        take(static_cast<CShaderStageFixed*>(stage)->m_texture);
    }
}

void MiscPage::OnAutoSize(wxCommandEvent&) {
    ENGINE_ASSERT(g_selectedShaderStage);
    CShaderStage* stage = g_selectedShaderStage;
    if (!stage) return;
    int size[2];
    LoadedTextureSize(stage, size);
    // Setting the texts runs OnSizeText, which writes the stage: one step.
    EditorDocument* document = GetDocument();
    if (document) document->BeginGroup("Auto Generate Size");
    // SetValue, unlike ChangeValue, raises the text event, so OnSizeText writes each size and
    // updates the sliders. Without a document the two writes are not grouped.
    for (int i = 0; i < 2; ++i) m_sizeFields[i]->SetValue(wxString::Format("%i", size[i]));
    if (document) document->EndGroup();
}
