// The "Textures" page of the property notebook: the texture maps of the
// selected stage (one for a fixed stage, up to 16 for a GLSL stage), their
// wrap and filter modes, their tcMods, and a preview of the chosen image.
// No GL of its own: the preview canvas draws.
#pragma once
#include <GL/glew.h>

#include <initializer_list>
#include <string>

#include "views/pages/propertypage.h"
#include "widgets/enginenames.h"

class CTexture;
class EditorDocument;
class IMainGLContext;
class TexturePreviewCanvas;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoicebook;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxBookCtrlEvent;
class wxStaticText;
class wxTextCtrl;
struct tcMod_t;

// Pages of the modifier choice book, in their order.
enum eModifierPage {
    eModifierPage_Translate,
    eModifierPage_Scale,
    eModifierPage_Rotate,
    eModifierPage_Scroll,
    eModifierPage_Transform,
    eModifierPage_Count
};
constexpr int MODIFIER_PAGE_MAX_FIELDS = 4;

class TexturePage : public PropertyPage {
public:
    // Follows the document's resource signals: the preview lets go of its
    // texture before resources are freed and draws again after they were
    // replaced; the choices are listed again after Reload Resources.
    // mainContext: the preview's GL context, shared by the page's canvas
    // (null without OpenGL).
    TexturePage(wxWindow* parent, EditorDocument* document, IMainGLContext* mainContext);

    // With a selected stage: enabled, the texture list rebuilt (its first
    // texture shown); without: the list emptied and the page disabled.
    void ShowSelection() override;
    // Lists the texture choices again (the data folder may have changed)
    // and shows the selected texture again.
    void ReloadTextureChoices();

    int GetSelectedTexture() const { return m_selectedTexture; }
    int GetSelectedModifier() const { return m_selectedModifier; }
    TexturePreviewCanvas* GetPreviewCanvas() const { return m_preview; }

private:
    // One texture of the selected stage, whichever kind of stage holds it:
    // pointers into the fixed stage's fields or into a GLSL texture record.
    struct textureFields_t {
        std::string* name = nullptr;
        CTexture** texture = nullptr;  // held by the stage while its resources are loaded
        GLenum* wrapS = nullptr;
        GLenum* wrapT = nullptr;
        GLenum* minFilter = nullptr;
        GLenum* magFilter = nullptr;
        tcMod_t* tcMods = nullptr;     // STAGE_MAX_TCMODS entries
        unsigned* numTCMod = nullptr;
    };
    // The selected texture of the selected stage; all null when none is.
    textureFields_t SelectedTexture() const;
    unsigned NumModifiers() const;  // of the selected texture, at most STAGE_MAX_TCMODS

    // Construction (texturepage.cpp).
    void CreateTextureListGroup();
    void CreatePropertiesGroup();
    void CreateMapGroup();
    void CreateModifierGroup();
    void CreateModifierPage(eModifierPage page, const wxString& caption,
                            const std::initializer_list<const char*>& labels);
    void FollowDocument(EditorDocument* document);

    // Texture list, properties and map (texturepage.cpp).
    void RebuildTextureList();
    void ClearTextureList();
    void ShowTexture();
    void ShowInChoices(const wxString& name);
    void ShowChosenTexture();
    void OnTextureSelected(wxListEvent& event);
    void OnTextureDeselected(wxListEvent& event);
    void OnWrap(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnTextureChoice(wxCommandEvent& event);
    void OnApplyTextureMap(wxCommandEvent& event);
    void OnAddTexture(wxCommandEvent& event);
    void OnRemoveTexture(wxCommandEvent& event);

    // Modifiers (texturepage_modifiers.cpp).
    void RebuildModifierList();
    void ShowModifier();
    void ShowModifierValues(int page, const float raw[6]);
    void ShowModifierDefaults(int page);
    void UpdateAddModifier();
    void OnModifierSelected(wxListEvent& event);
    void OnModifierDeselected(wxListEvent& event);
    void OnModifierPageChanged(wxBookCtrlEvent& event);
    void OnAddModifier(wxCommandEvent& event);
    void OnRemoveModifier(wxCommandEvent& event);
    void OnApplyModifier(wxCommandEvent& event);
    // Reads the selected page's fields into a kind and p0..p5; false (with
    // the console message) when a transform has no usable texture.
    bool ReadModifier(int* kind, float params[6]);

    int m_selectedTexture = -1;   // row in the texture list = texture index; -1: none
    int m_selectedModifier = -1;  // row in the modifier list = tcMod index; -1: none
    bool m_rebuilding = false;    // the lists are being refilled: their selection events are ours
    EngineNames m_names;          // texture names as the list and the choice box show them

    // Controls: children of the page, owned by the toolkit.
    wxListCtrl* m_textureList = nullptr;
    wxButton* m_addTexture = nullptr;
    wxButton* m_removeTexture = nullptr;
    wxPanel* m_propertiesGroup = nullptr;
    wxComboBox* m_wrapS = nullptr;
    wxComboBox* m_wrapT = nullptr;
    wxComboBox* m_filter = nullptr;
    wxCheckBox* m_mipmaps = nullptr;
    wxPanel* m_mapGroup = nullptr;
    wxComboBox* m_textureChoice = nullptr;
    wxButton* m_editImage = nullptr;  // enabled while the texture is a plain image file
    wxStaticText* m_sizeLabel = nullptr;
    wxStaticText* m_bitsLabel = nullptr;
    IMainGLContext* m_mainContext;             // the preview's; null without OpenGL
    TexturePreviewCanvas* m_preview = nullptr;
    wxPanel* m_modifierGroup = nullptr;
    wxListCtrl* m_modifierList = nullptr;
    wxButton* m_addModifier = nullptr;
    wxButton* m_removeModifier = nullptr;
    wxChoicebook* m_cbModifiers = nullptr;
    wxButton* m_applyModifier = nullptr;
    // The text fields of each book page; unused slots are null.
    wxTextCtrl* m_fields[eModifierPage_Count][MODIFIER_PAGE_MAX_FIELDS] = {};
};
