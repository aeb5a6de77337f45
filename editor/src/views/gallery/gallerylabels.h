// GalleryLabels: the tiles' names as textures. Each name is drawn once with
// the toolkit's text drawing (any letter the font has; a name wider than a
// tile ends in an ellipsis) and kept as an alpha texture a tile wide and a
// line high; drawn again only when the name changes. A label lives while
// its tile is in view or holds a picture (see Trim). Holds shader pointers
// only as keys, never dereferenced. GL calls need a context of the main
// canvas's share group current.
#pragma once
#include <GL/glew.h>  // before any GL header the toolkit brings
#include <wx/font.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CShader;

class GalleryLabels {
public:
    // width: the tiles' side in pixels; font: the names' font.
    GalleryLabels(const wxFont& font, int width);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }  // pixels: the font's line

    // The name's coverage, one byte a pixel, top row first, GetWidth() by
    // GetHeight(): the engine's bytes shown as the toolkit shows them,
    // centred, ellipsised to the width. No GL.
    std::vector<unsigned char> Render(const std::string& name) const;

    // The label texture of a tile whose shader is named name: made now when
    // the tile has none or it showed another name. 0 when GL refused it.
    GLuint Get(const CShader* shader, const std::string& name);
    // Deletes the labels of tiles keep refuses.
    void Trim(const std::function<bool(const CShader*)>& keep);
    // Deletes every label. The owner calls it with a context current before
    // the labels go; textures left then stay with the share group.
    void Release();

    size_t GetCount() const { return m_labels.size(); }
    // A label's texture memory; each is small next to a tile's picture (the
    // tile budget leaves it out): a tile's side by a line, one byte a pixel.
    size_t GetLabelBytes() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height); }

private:
    struct label_t {
        std::string name;     // what the texture shows, as the engine stores it
        GLuint texture = 0;   // owned
    };
    GLuint Upload(const std::string& name) const;
    static void Delete(GLuint texture);

    wxFont m_font;
    int m_width;   // pixels
    int m_height;  // pixels
    std::unordered_map<const CShader*, label_t> m_labels;
};
