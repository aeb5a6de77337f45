// GalleryCanvas: the gallery's GL window. Shows the shaders as a grid of
// tiles (GalleryGrid), each tile's texture from GalleryTiles (a grey square
// until it is drawn) with its name from GalleryLabels below, frames the tile
// of the shader being edited, scrolls with the wheel and its scroll bar and
// turns a click on a tile into a pick. Draws only when asked (a change, a
// scroll, a paint). Shares the main canvas's GL objects and keeps
// render-state record 2. Draws no shader itself.
#pragma once
#include <GL/glew.h>  // before any GL header the toolkit brings
#include <wx/glcanvas.h>

#include <functional>
#include <memory>
#include <vector>

#include "views/gallery/gallerygrid.h"
#include "views/gallery/gallerylabels.h"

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
    int GetScrollY() const { return m_grid.GetScrollY(); }
    int GetContentHeight() const { return m_grid.GetContentHeight(); }
    // The shaders whose tiles the window shows now, in order.
    std::vector<CShader*> VisibleShaders() const;
    // The tile's picture and its name's line in window pixels (scrolled), or
    // an empty rectangle.
    wxRect TileRect(const CShader* shader) const;
    wxRect LabelRect(const CShader* shader) const;
    // The shader under a window point, or null.
    CShader* ShaderAt(const wxPoint& point) const;
    const GalleryGrid& GetGrid() const { return m_grid; }
    const GalleryLabels& GetLabels() const { return m_labels; }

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
    int GetWheelStep() const { return m_grid.GetWheelStep(); }

    static constexpr int TILE_SPACING = GalleryGrid::TILE_SPACING;  // pixels around each tile

private:
    bool MakeContext();
    void PrepareContext();
    // The grid follows the window's client size.
    void SyncViewSize() { m_grid.SetViewSize(GetClientSize()); }
    size_t IndexOf(const CShader* shader) const;
    void DrawTile(const CShader* shader, size_t index);
    void DrawLabel(const CShader* shader, const wxRect& rect);
    // Labels of tiles neither in view nor holding a picture go.
    void TrimLabels(const std::vector<CShader*>& visible);
    void UpdateScrollBar();
    void ViewChanged();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    GalleryTiles* m_tiles;                 // not owned
    wxScrollBar* m_scrollBar;              // not owned; may be null
    IMainGLContext* m_mainContext;         // shares its objects; null without OpenGL
    std::vector<CShader*> m_shaders;       // not owned
    GalleryLabels m_labels;                // textures in the main canvas's share group
    GalleryGrid m_grid;                    // m_shaders' cells; its label line is m_labels' height
    std::unique_ptr<wxGLContext> m_context;  // shares the main canvas's objects; made at the first draw
    bool m_contextFailed = false;
    bool m_glInitialized = false;          // render-state record 2 set up
    unsigned long m_frames = 0;
    std::function<void()> m_viewListener;
    std::function<void(CShader*)> m_pickListener;
    std::function<void()> m_afterDraw;
};
