// The gallery's grid geometry: cells, rows, the scroll offset and hit
// testing. No GL.
#include "views/gallery/gallerygrid.h"

#include <algorithm>

// Integer division drops a part cell, and the floor of one keeps the later divisions by Columns()
// valid when the view is narrower than a cell. Example: tile 64 gives a cell width of 80, so a
// view 250 wide has 3 columns.
int GalleryGrid::Columns() const { return std::max(1, m_view.x / CellWidth()); }

int GalleryGrid::GetContentHeight() const {
    const int count = static_cast<int>(m_count);
    // Rounds up, so a part row still counts: 7 tiles in 3 columns make 3 rows. No tiles make a
    // height of 0.
    const int rows = (count + Columns() - 1) / Columns();
    return rows * CellHeight();
}

bool GalleryGrid::ScrollTo(int y) {
    // When the content is shorter than the view, the largest offset is 0. Example: content 600
    // high in a view 400 high allows offsets 0 to 200.
    const int most = std::max(0, GetContentHeight() - m_view.y);
    const int clamped = std::clamp(y, 0, most);
    // False lets the caller skip a redraw when the clamped offset is unchanged.
    if (clamped == m_scrollY) return false;
    m_scrollY = clamped;
    return true;
}

void GalleryGrid::VisibleRange(size_t* first, size_t* last) const {
    const size_t columns = static_cast<size_t>(Columns());
    const int cellHeight = CellHeight();
    const int firstRow = m_scrollY / cellHeight;
    // The view's last pixel row is m_scrollY + height - 1. Example: cell height 100, offset 150,
    // view 200 gives rows 1 to 3; with 3 columns the range is [3, 12), cut to m_count.
    const int lastRow = (m_scrollY + m_view.y - 1) / cellHeight;
    *first = std::min(m_count, static_cast<size_t>(firstRow) * columns);
    *last = lastRow < firstRow ? *first : std::min(m_count, static_cast<size_t>(lastRow + 1) * columns);
}

wxRect GalleryGrid::TileRect(size_t index) const {
    // An empty rect for an index past the end, which LabelRect passes on.
    if (index >= m_count) return wxRect();
    const int at = static_cast<int>(index), columns = Columns();
    const int x = (at % columns) * CellWidth() + TILE_SPACING;
    const int y = (at / columns) * CellHeight() + TILE_SPACING - m_scrollY;
    return wxRect(x, y, m_tileSize, m_tileSize);
}

wxRect GalleryGrid::LabelRect(size_t index) const {
    const wxRect tile = TileRect(index);
    if (tile.IsEmpty()) return tile;
    // GetBottom is the tile's last pixel row, so + 1 + TILE_SPACING leaves one spacing between the
    // picture and its name.
    return wxRect(tile.x, tile.GetBottom() + 1 + TILE_SPACING, tile.width, m_labelHeight);
}

size_t GalleryGrid::IndexAt(const wxPoint& point) const {
    // Checked before dividing: integer division truncates toward zero, so -5 / 80 would give
    // column 0.
    if (point.x < 0 || point.y < 0) return NONE;
    const int column = point.x / CellWidth();
    if (column >= Columns()) return NONE;
    const int y = point.y + m_scrollY;
    const size_t index = static_cast<size_t>(y / CellHeight()) * static_cast<size_t>(Columns()) +
                         static_cast<size_t>(column);
    if (index >= m_count) return NONE;
    // Within the picture or its name, not the spacing between cells.
    const int inX = point.x % CellWidth(), inY = y % CellHeight();
    // Vertically only the top spacing is excluded, so the gap between picture and name and the
    // spacing below the name still return the tile.
    if (inX < TILE_SPACING || inX >= CellWidth() - TILE_SPACING || inY < TILE_SPACING) return NONE;
    return index;
}
