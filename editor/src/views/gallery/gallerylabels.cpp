// The gallery's name labels: drawing a name with the toolkit into a bitmap,
// its upload as an alpha texture, and the labels kept per tile.
#include "views/gallery/gallerylabels.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "common/enginetext.h"
#include "renderer/gl/renderstate.h"

GalleryLabels::GalleryLabels(const wxFont& font, int width)
    : m_font(font.IsOk() ? font : *wxNORMAL_FONT), m_width(std::max(1, width)) {
    // A 1x1 bitmap gives a DC that can measure the font's line height before any name is drawn.
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(m_font);
    m_height = std::max(1, dc.GetCharHeight());
}

std::vector<unsigned char> GalleryLabels::Render(const std::string& name) const {
    // A 24-bit bitmap, so the converted image below holds three bytes a pixel.
    wxBitmap bitmap(m_width, m_height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_font);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxWHITE);
    // No mnemonics: an "&" in a name is a letter like any other.
    const wxString text =
        wxControl::Ellipsize(EngineText_ToWx(name), dc, wxELLIPSIZE_END, m_width, wxELLIPSIZE_FLAGS_NONE);
    // Centred. When even the ellipsised text is wider than the label, the offset is clamped to 0
    // so the text starts at the left edge.
    dc.DrawText(text, std::max(0, (m_width - dc.GetTextExtent(text).x) / 2), 0);
    // Deselects the bitmap so it is no longer held by the DC before ConvertToImage reads it.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const unsigned char* rgb = image.GetData();
    std::vector<unsigned char> coverage(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    // wxImage data is RGB, three bytes a pixel, top row first, so i * 3 is pixel i's red byte.
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = rgb[i * 3];  // white on black: any channel
    return coverage;
}

GLuint GalleryLabels::Get(const CShader* shader, const std::string& name) {
    // operator[] makes an empty entry for a shader seen for the first time; its texture of 0
    // forces an upload.
    label_t& label = m_labels[shader];
    if (label.texture && label.name == name) return label.texture;
    // Delete ignores 0, so a first label or a failed upload needs no special case.
    Delete(label.texture);
    label.name = name;
    // When the upload fails, 0 is stored and the next Get tries again.
    label.texture = Upload(name);
    return label.texture;
}

GLuint GalleryLabels::Upload(const std::string& name) const {
    const std::vector<unsigned char> coverage = Render(name);
    CRenderState* rs = CRenderState::GetInstance();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    rs->BindTexture(GL_TEXTURE_2D, texture);
    // A row is m_width single bytes and need not be a multiple of 4, so unpack alignment must be
    // 1.
    rs->SetUnpackAlignment(1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, m_width, m_height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage.data());
    // No mipmaps are made, so the minifying filter must be one that needs none, or the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

void GalleryLabels::Delete(GLuint texture) {
    if (!texture) return;
    // The render state is told before the name is deleted, so its record of the texture goes with
    // it.
    CRenderState::GetInstance()->ForgetTexture(texture);
    glDeleteTextures(1, &texture);
}

void GalleryLabels::Trim(const std::function<bool(const CShader*)>& keep) {
    for (auto at = m_labels.begin(); at != m_labels.end();) {
        if (keep(at->first)) {
            ++at;
            continue;
        }
        Delete(at->second.texture);
        // erase returns the next element, so the loop only advances by hand when the label is
        // kept.
        at = m_labels.erase(at);
    }
}

void GalleryLabels::Release() {
    for (const auto& entry : m_labels) Delete(entry.second.texture);
    m_labels.clear();
}
