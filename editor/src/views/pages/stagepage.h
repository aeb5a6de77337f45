// The "Properties" page of the property notebook: the render state of the
// selected stage (culling, blending, depth and alpha tests, output masks)
// and the colour generation of a selected fixed stage. No GL.
#pragma once
#include "widgets/fieldbindings.h"
#include "views/pages/propertypage.h"

class EditorDocument;
class wxChoicebook;
class wxBookCtrlEvent;
class wxCommandEvent;
class wxStaticText;

// Identifiers of the page's controls.
enum {
    ID_STAGE_BLEND_SRC = 11201,
    ID_STAGE_BLEND_DST = 11202,
    ID_STAGE_ALPHA_TEST = 11203,
    ID_STAGE_ALPHA_FUNC = 11204,
    ID_STAGE_ALPHA_REF = 11205,
    ID_STAGE_DEPTH_TEST = 11206,
    ID_STAGE_DEPTH_FUNC = 11207,
    ID_STAGE_MASK_RED = 11209,
    ID_STAGE_MASK_GREEN = 11210,
    ID_STAGE_MASK_BLUE = 11211,
    ID_STAGE_MASK_ALPHA = 11212,
    ID_STAGE_MASK_DEPTH = 11213,
    ID_STAGE_MASK_STENCIL = 11214,
    ID_STAGE_CULL = 11215,
    ID_STAGE_CULL_MODE = 11216,
    ID_STAGE_RGBGEN = 11217,
    ID_STAGE_RGBGEN_RED = 11218,
    ID_STAGE_RGBGEN_BLUE = 11219,
    ID_STAGE_RGBGEN_GREEN = 11220,
    ID_STAGE_RGBGEN_ALPHA = 11221
};

class StagePage : public PropertyPage {
public:
    StagePage(wxWindow* parent, EditorDocument* document);

    // Disabled without a selected stage; otherwise shows its fields. The
    // "Color Generation" group is enabled only for a fixed stage.
    void ShowSelection() override;

    // The colour generation group's panel, and the text under its book
    // that names a kind the book has no page for (empty otherwise).
    wxWindow* GetColorGenerationGroup() const;
    wxString GetColorGenerationNote() const;

private:
    // Construction, one group each, top to bottom.
    void CreateCullingGroup(wxWindow* parent);
    void CreateBlendingGroup(wxWindow* parent);
    void CreateDepthGroup(wxWindow* parent);
    void CreateAlphaGroup(wxWindow* parent);
    void CreateOutputGroup(wxWindow* parent);
    void CreateColorGenerationGroup(wxWindow* parent);

    // After either blend factor changed: the stage's blend category, then
    // the shader's blend flag set at once, or its resources unloaded so
    // that the next load works the flag out from every stage.
    static void ApplyBlendRule();
    // Shows the selected fixed stage's colour generation.
    void ShowColorGeneration();
    // Sets the note under the colour generation book and lays the page out
    // again so that it shows.
    void SetColorNote(const wxString& note);
    // The user chose a page of the colour generation book.
    void OnColorGenerationPage(wxBookCtrlEvent& event);
    // The user moved one of the four "Translate" sliders.
    void OnColorSlider(wxCommandEvent& event, int channel);

    FieldBindings m_bindings;                  // every control bound to a stage field
    wxWindow* m_colorGroup = nullptr;          // the "Color Generation" group's panel
    wxChoicebook* m_colorBook = nullptr;       // "None", "Translate"
    wxSlider* m_colorSliders[4] = {};          // red, green, blue, alpha: 0..255
    wxStaticText* m_colorNote = nullptr;       // kinds without a page of their own
};
