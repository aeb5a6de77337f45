// GalleryGrid: where the gallery's tiles sit. Cells of a square tile with
// its name below, as many to a row as the view is wide; the scroll offset,
// kept inside the grid; the tiles the view shows and the tile under a
// point. Pixels and indices only: no GL, no window, no shaders.
#pragma once
#include <wx/gdicmn.h>

#include <cstddef>

class GalleryGrid {
public:
    static constexpr int TILE_SPACING = 8;  // pixels around each tile and below its name
    static constexpr size_t NONE = static_cast<size_t>(-1);

    // tileSize: the tiles' side; labelHeight: the name's line; pixels.
    GalleryGrid(int tileSize, int labelHeight) : m_tileSize(tileSize), m_labelHeight(labelHeight) {}

    // The view's size in pixels; the scroll offset is clamped at the next
    // ScrollTo, not here.
    void SetViewSize(const wxSize& size) { m_view = size; }
    const wxSize& GetViewSize() const { return m_view; }
    void SetCount(size_t count) { m_count = count; }
    size_t GetCount() const { return m_count; }

    int CellWidth() const { return m_tileSize + 2 * TILE_SPACING; }
    int CellHeight() const { return m_tileSize + m_labelHeight + 3 * TILE_SPACING; }
    int Columns() const;
    int GetContentHeight() const;
    // Pixels a wheel notch scrolls.
    int GetWheelStep() const { return CellHeight() / 2; }

    // Pixels from the top of the grid to the top of the view, clamped so the
    // view stays on the grid; true when the offset changed.
    bool ScrollTo(int y);
    int GetScrollY() const { return m_scrollY; }

    // The cells the view shows, whole or in part: [first, last), in order.
    void VisibleRange(size_t* first, size_t* last) const;
    // A tile's picture and its name's line, in view pixels (scrolled).
    wxRect TileRect(size_t index) const;
    wxRect LabelRect(size_t index) const;
    // The tile whose picture or name is under a view point, or NONE (the
    // spacing between cells belongs to no tile).
    size_t IndexAt(const wxPoint& point) const;

private:
    int m_tileSize;     // pixels
    int m_labelHeight;  // pixels
    wxSize m_view;      // pixels
    size_t m_count = 0;
    int m_scrollY = 0;  // pixels
};
