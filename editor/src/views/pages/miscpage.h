// The "Misc." page of the property notebook: the 2D border settings of the
// selected stage (image size, border in the image, border on screen). No GL.
#pragma once
#include "views/pages/propertypage.h"

class wxCommandEvent;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
class CShaderStage;
class EditorDocument;

// Control identifiers of the page.
enum {
    ID_MISC_AUTO_SIZE = 19201,
    ID_MISC_IMAGE_WIDTH = 19202,
    ID_MISC_IMAGE_HEIGHT = 19203,
    ID_MISC_SOURCE_BORDER_WIDTH = 19204,
    ID_MISC_SOURCE_BORDER_HEIGHT = 19205,
    ID_MISC_DEST_BORDER_WIDTH = 19206,
    ID_MISC_DEST_BORDER_HEIGHT = 19207,
};

class MiscPage : public PropertyPage {
public:
    MiscPage(wxWindow* parent, EditorDocument* document);

    // Enabled while a stage is selected; shows its 2D border values.
    // Changes nothing in the stage.
    void ShowSelection() override;

    // The largest width and height among the loaded textures of a stage
    // (0 x 0 without any): what "Auto Generate Stage Texture Size" enters.
    static void LoadedTextureSize(CShaderStage* stage, int size[2]);

private:
    // One slider and the stage field it edits: (stage->*field)[index].
    struct sliderField_t {
        wxSlider* slider;
        wxStaticText* emptyRange;  // "0", shown instead of the slider while its range is empty
        float (CShaderStage::*field)[2];
        int index;  // 0 width, 1 height
    };

    void BuildControls();
    // Both sliders of a direction (0 width, 1 height) go up to size / 2.
    void SetSliderMaximums(int index, int size);
    void OnSizeText(wxCommandEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnAutoSize(wxCommandEvent& event);

    wxTextCtrl* m_sizeFields[2] = {};  // image width, height
    sliderField_t m_sliders[4] = {};   // source width, height, dest width, height
    int m_sliderMaximums[2] = {};      // of the width and height sliders, as set (0 allowed)
    bool m_built = false;              // the controls exist; text events before are ignored
};
