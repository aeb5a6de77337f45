// GalleryCanvas: the gallery's GL window. Lays the shaders out as a grid of
// tiles (picture above, name below), scrolls it with the wheel and its
// scroll bar, shows each tile's texture from GalleryTiles (a grey square
// until it is drawn), frames the tile of the shader being edited and turns
// a click on a tile into a pick. Draws only when asked (a change, a scroll,
// a paint). Shares the main canvas's GL objects and keeps render-state
// record 2. Draws no shader itself.
#pragma once
#include <GL/glew.h>  // before any GL header the toolkit brings
#include <wx/glcanvas.h>

#include <functional>
#include <memory>
#include <vector>

class CShader;
class GalleryTiles;
class IMainGLContext;
class wxScrollBar;

class GalleryCanvas : public wxGLCanvas {
public:
    // tiles outlives the canvas; scrollBar (may be null) is kept in step.
    GalleryCanvas(wxWindow* parent, GalleryTiles* tiles, wxScrollBar* scrollBar, IMainGLContext* mainContext);
    ~GalleryCanvas() override;

    // The tiles, in order; the pointers stay valid until the next call.
    void SetShaders(const std::vector<CShader*>& shaders);
    const std::vector<CShader*>& GetShaders() const { return m_shaders; }
    // Pixels from the top of the grid to the top of the window; clamped.
    void ScrollTo(int y);
    int GetScrollY() const { return m_scrollY; }
    int GetContentHeight() const;
    // The shaders whose tiles the window shows now, in order.
    std::vector<CShader*> VisibleShaders() const;
    // The tile's rectangle in window pixels (scrolled), or an empty one.
    wxRect TileRect(const CShader* shader) const;
    // The shader under a window point, or null.
    CShader* ShaderAt(const wxPoint& point) const;

    // Called after the view moved or was resized or the list changed, and
    // after each paint; VisibleShaders says what is in view.
    void SetViewListener(std::function<void()> listener) { m_viewListener = std::move(listener); }
    // Called with the shader of a clicked tile.
    void SetPickListener(std::function<void(CShader*)> listener) { m_pickListener = std::move(listener); }

    // Draws now when the canvas can be seen; false otherwise.
    bool Draw();
    bool CanDraw() const;
    unsigned long GetFrameCount() const { return m_frames; }
    // Called after each frame is drawn, before the buffers are swapped,
    // with this canvas's context current (tests read the pixels there).
    void SetAfterDraw(std::function<void()> afterDraw) { m_afterDraw = std::move(afterDraw); }
    // Pixels a wheel notch scrolls.
    int GetWheelStep() const;

    static constexpr int TILE_SPACING = 8;  // pixels around each tile

private:
    int CellWidth() const;
    int CellHeight() const;
    int Columns() const;
    bool MakeContext();
    void PrepareContext();
    void MakeGlyphs();
    void DrawTile(const CShader* shader, const wxRect& rect, bool edited);
    void DrawName(const char* name, int centreX, int top, int width);
    void UpdateScrollBar();
    void ViewChanged();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    GalleryTiles* m_tiles;                 // not owned
    wxScrollBar* m_scrollBar;              // not owned; may be null
    IMainGLContext* m_mainContext;  // shares its objects; null without OpenGL
    std::vector<CShader*> m_shaders;       // not owned
    int m_scrollY = 0;                     // pixels
    std::unique_ptr<wxGLContext> m_context;  // shares the main canvas's objects; made at the first draw
    bool m_contextFailed = false;
    bool m_glInitialized = false;          // render-state record 2 set up
    GLuint m_glyphTexture = 0;             // the names' glyphs, ASCII 32 to 126, one row
    int m_glyphAdvance[95] = {};           // pixels
    int m_glyphLeft[95] = {};              // pixels from the texture's left edge
    int m_glyphTextureWidth = 0, m_glyphHeight = 0;  // pixels
    unsigned long m_frames = 0;
    std::function<void()> m_viewListener;
    std::function<void(CShader*)> m_pickListener;
    std::function<void()> m_afterDraw;
};
