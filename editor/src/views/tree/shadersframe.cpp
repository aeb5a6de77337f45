// The "Shaders" dock window and its filter box. No engine.
#include "views/tree/shadersframe.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <utility>

#include "views/tree/shadertree.h"

// The filter box is added to the window's sizer before SetClient takes the tree, and the tree is
// given its context commands before it can open a menu.
ShadersFrame::ShadersFrame(wxWindow* parent, EditorDocument* document, wxImageList* images,
                           std::function<void(wxMenu*)> appendShaderCommands)
    : DockWindow(parent, "Shaders", wxPoint(64, 64), wxSize(300, 256), "Shaders Frame") {
    m_filter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER, wxDefaultValidator, "shaderFilter");
    m_filter->SetHint("Filter shaders");
    m_filter->SetToolTip(
        "Lists only the shaders whose names contain this text (letter case does not matter). "
        "Escape clears it. Nothing is saved.");
    m_tree = new ShaderTree(this, document, images);
    m_tree->SetContextCommands(std::move(appendShaderCommands));
    GetSizer()->Add(m_filter, 0, wxEXPAND | wxBOTTOM, 2);
    SetClient(m_tree);
    // Skipped on: the frame's other views follow the filter too.
    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        // Every edit of the box hands the tree its whole text; ShaderTree::SetFilter rebuilds the
        // list only when the filter's Set returns true.
        m_tree->SetFilter(m_filter->GetValue());
        event.Skip();
    });
    m_filter->Bind(wxEVT_KEY_DOWN, &ShadersFrame::OnFilterKey, this);
}

void ShadersFrame::OnFilterKey(wxKeyEvent& event) {
    // Escape on an empty box is skipped on to other handlers; on a box with text it is consumed,
    // so it only clears the filter.
    if (event.GetKeyCode() == WXK_ESCAPE && !m_filter->IsEmpty()) {
        m_filter->Clear();  // its text event lists every shader again
        return;
    }
    event.Skip();
}
