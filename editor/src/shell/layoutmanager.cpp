// Dock hosts and dock windows on wxAUI. A host is one edge of the frame
// (an AUI dock direction, innermost layer); a host's area is the AUI dock
// size, and a window's dock area is its row inside the host. No engine.
//
// Sections: set-up; hosts and windows; capture; restore.
#include "shell/layoutmanager.h"

#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <algorithm>

#include "common/dockwindow.h"

namespace {
// A left host of 330 pixels must fit a frame of the minimum width 640.
constexpr double DOCK_SIZE_CONSTRAINT = 0.75;

// A saved floating rectangle made to fit the screen it was on (or the
// frame's screen): a layout saved on a larger or another monitor, or a
// damaged size, must not make a window the display cannot show (GTK stalls
// on windows of tens of thousands of pixels).
wxRect FitOnScreen(wxRect rect, const wxWindow* frame) {
    // The display is chosen by the saved top-left corner. When that point is on no display, the
    // frame's display is used, and display 0 when neither is found.
    int display = wxDisplay::GetFromPoint(rect.GetTopLeft());
    if (display == wxNOT_FOUND) display = wxDisplay::GetFromWindow(frame);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    // The size is cut to the client area first, so the clamp bounds below are never crossed. For
    // example, on a 1920x1040 area at 0,0, a 400x300 window saved at x 1800 keeps its size and
    // moves to x 1520.
    rect.width = std::min(rect.width, screen.width);
    rect.height = std::min(rect.height, screen.height);
    // GetRight() + 1 - width is the largest x that still keeps the right edge on the screen.
    rect.x = std::clamp(rect.x, screen.x, screen.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, screen.y, screen.GetBottom() + 1 - rect.height);
    return rect;
}
}  // namespace

// ---- set-up ----------------------------------------------------------------

LayoutManager::LayoutManager(wxFrame* frame) : wxAuiManager(frame) {
    // The same factor is used for width and height. RestoreHost uses it again to cap restored host
    // areas.
    SetDockSizeConstraint(DOCK_SIZE_CONSTRAINT, DOCK_SIZE_CONSTRAINT);
}

wxAuiFloatingFrame* LayoutManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
    wxAuiFloatingFrame* floating = wxAuiManager::CreateFloatingFrame(parent, pane);
    floating->SetExtraStyle(floating->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    return floating;
}

void LayoutManager::AddDefaultHosts() {
    // A host's index in this list is what FindHost, GetWindowHost and the captured hosts use.
    // Assigning the list again resets every host's area and panelArea to 0.
    m_hosts = {{"LeftHost", wxAUI_DOCK_LEFT},
               {"RightHost", wxAUI_DOCK_RIGHT},
               {"TopHost", wxAUI_DOCK_TOP},
               {"BottomHost", wxAUI_DOCK_BOTTOM}};
}

void LayoutManager::AddDockWindow(DockWindow* window) {
    wxAuiPaneInfo info;
    // The pane's name is the window name. FindDockWindow, Capture and Restore match windows by it,
    // so with two equal names the first registered one wins.
    info.Name(window->GetName())
        .Caption(window->GetTitle())
        .Float()
        .FloatingPosition(window->GetPosition())
        .FloatingSize(window->GetSize())
        .BestSize(window->GetSize())
        .MinSize(window->GetMinSize())
        .CloseButton(true)
        .MaximizeButton(false)
        .Show(window->IsShown());
    // m_windows keeps registration order, which is the order Capture writes windows in.
    AddPane(window, info);
    m_windows.push_back(window);
}

void LayoutManager::SetCentralPane(wxWindow* pane, const wxString& title) {
    // The central pane is not put in m_windows, so Capture and Restore never see it.
    AddPane(pane, wxAuiPaneInfo().Name(title).Caption(title).CenterPane().CaptionVisible(false));
}

// ---- hosts and windows -----------------------------------------------------

// The AUI arrays as plain lists (they hold their items by pointer).
template <class T, class A>
static std::vector<T*> Items(A& array) {
    std::vector<T*> items;
    // Pointers into the AUI array, for reading or changing its items in place.
    for (size_t i = 0; i < array.GetCount(); ++i) items.push_back(&array.Item(i));
    return items;
}

std::vector<wxAuiPaneInfo*> LayoutManager::Panes() { return Items<wxAuiPaneInfo>(m_panes); }
std::vector<wxAuiDockInfo*> LayoutManager::Docks() { return Items<wxAuiDockInfo>(m_docks); }

int LayoutManager::FindHost(const wxString& name) const {
    for (size_t i = 0; i < m_hosts.size(); ++i)
        if (name == m_hosts[i].name) return static_cast<int>(i);
    return -1;
}

int LayoutManager::HostOfDirection(int direction) const {
    for (size_t i = 0; i < m_hosts.size(); ++i)
        if (m_hosts[i].direction == direction) return static_cast<int>(i);
    return -1;
}

DockWindow* LayoutManager::FindDockWindow(const wxString& name) const {
    for (DockWindow* window : m_windows)
        if (window->GetName() == name) return window;
    return nullptr;
}

// The window goes one past the highest position used on that host, row and layer 0. For example,
// other panes at positions 0 and 2 give position 3. The window itself is left out, so docking it
// again does not count its old place. Nothing is laid out until Apply.
void LayoutManager::DockInto(DockWindow* window, int host, int row) {
    wxAuiPaneInfo& pane = GetPane(window);
    if (!pane.IsOk() || host < 0 || host >= static_cast<int>(m_hosts.size())) return;
    const int direction = m_hosts[host].direction;
    int position = 0;
    for (const wxAuiPaneInfo* other : Panes())
        if (other->window != window && other->IsDocked() && other->dock_direction == direction &&
            other->dock_layer == 0 && other->dock_row == row)
            position = std::max(position, other->dock_pos + 1);
    pane.Dock().Direction(direction).Layer(0).Row(row).Position(position);
}

void LayoutManager::FloatWindow(DockWindow* window, const wxPoint& position) {
    wxAuiPaneInfo& pane = GetPane(window);
    // Only the position changes; the floating size is kept. Like DockInto, this waits for Apply.
    if (pane.IsOk()) pane.Float().FloatingPosition(position);
}

int LayoutManager::GetHostArea(int host) {
    if (host < 0 || host >= static_cast<int>(m_hosts.size())) return 0;
    // With several rows in the host, the first dock found with a size wins.
    for (const wxAuiDockInfo* dock : Docks())
        if (dock->dock_direction == m_hosts[host].direction && dock->dock_layer == 0 && dock->size > 0)
            return dock->size;
    return m_hosts[host].area;
}

void LayoutManager::SetHostArea(int host, int pixels) {
    if (host < 0 || host >= static_cast<int>(m_hosts.size())) return;
    m_hosts[host].area = pixels;
    // Every existing dock of the host at layer 0, in any row, gets the size. Rows without a dock
    // get it later from CreateMissingDocks.
    for (wxAuiDockInfo* dock : Docks())
        if (dock->dock_direction == m_hosts[host].direction && dock->dock_layer == 0)
            dock->size = pixels;
}

void LayoutManager::ShowWindow(DockWindow* window, bool show) {
    wxAuiPaneInfo& pane = GetPane(window);
    if (!pane.IsOk()) return;
    // Unlike DockInto and FloatWindow, showing or hiding lays the frame out at once.
    pane.Show(show);
    Apply();
}

bool LayoutManager::IsWindowShown(DockWindow* window) {
    const wxAuiPaneInfo& pane = GetPane(window);
    return pane.IsOk() && pane.IsShown();
}

bool LayoutManager::IsWindowDocked(DockWindow* window) { return GetWindowHost(window) >= 0; }

int LayoutManager::GetWindowHost(DockWindow* window) {
    const wxAuiPaneInfo& pane = GetPane(window);
    // A pane docked in a layer other than 0, or in a direction without a host, counts as not in a
    // host.
    if (!pane.IsOk() || !pane.IsDocked() || pane.dock_layer != 0) return -1;
    return HostOfDirection(pane.dock_direction);
}

// AUI sizes a dock it creates itself from its windows; a host with a set
// area gets its dock made beforehand with that size.
void LayoutManager::CreateMissingDocks() {
    for (const wxAuiPaneInfo* paneItem : Panes()) {
        const wxAuiPaneInfo& pane = *paneItem;
        const int host =
            pane.IsDocked() && pane.dock_layer == 0 ? HostOfDirection(pane.dock_direction) : -1;
        // Hosts whose area was never set are left to AUI's own sizing.
        if (host < 0 || m_hosts[host].area <= 0) continue;
        // Docks are listed again for each pane, so a second pane on the same row finds the dock
        // made for the first, and each row gets one dock only.
        const std::vector<wxAuiDockInfo*> docks = Docks();
        const bool exists = std::any_of(docks.begin(), docks.end(), [&](const wxAuiDockInfo* dock) {
            return dock->dock_direction == pane.dock_direction && dock->dock_layer == 0 &&
                   dock->dock_row == pane.dock_row;
        });
        if (exists) continue;
        wxAuiDockInfo dock;
        dock.dock_direction = pane.dock_direction;
        dock.dock_layer = 0;
        dock.dock_row = pane.dock_row;
        dock.size = m_hosts[host].area;
        m_docks.Add(dock);
    }
}

void LayoutManager::Apply() {
    // The docks must exist before Update, or AUI would create them with its own sizes.
    CreateMissingDocks();
    Update();
}

// ---- capture ---------------------------------------------------------------

layoutWindow_t LayoutManager::CaptureWindow(DockWindow* window) {
    const wxAuiPaneInfo& pane = GetPane(window);
    layoutWindow_t saved;
    saved.name = window->GetName();
    saved.shown = pane.IsShown();
    const int host = GetWindowHost(window);
    saved.docked = host >= 0;
    // Floating windows save row 0 and the host "none".
    saved.dockArea = saved.docked ? pane.dock_row : 0;
    saved.host = saved.docked ? wxString(m_hosts[host].name) : wxString("none");
    if (saved.docked) {
        // The pane as AUI sizes it, caption and border included: restored as
        // its share of the host, it comes back the same size.
        saved.rect = pane.rect.IsEmpty() ? window->GetScreenRect()
                                         : wxRect(m_frame->ClientToScreen(pane.rect.GetPosition()),
                                                  pane.rect.GetSize());
    } else {
        // The floating size set on the pane comes first, then the floating frame's size, then the
        // window's size.
        const wxSize size = pane.floating_size != wxDefaultSize
                                ? pane.floating_size
                                : (pane.frame ? pane.frame->GetSize() : window->GetSize());
        saved.rect = wxRect(pane.floating_pos, size);
    }
    return saved;
}

layout_t LayoutManager::Capture() {
    layout_t layout;
    // Windows are captured in registration order, and hosts in m_hosts order.
    for (DockWindow* window : m_windows) layout.windows.push_back(CaptureWindow(window));
    for (size_t i = 0; i < m_hosts.size(); ++i) {
        layoutHost_t saved;
        saved.name = m_hosts[i].name;
        saved.hostArea = GetHostArea(static_cast<int>(i));
        // The value stored last is kept unless a dock of this host exists. In that case the dock's
        // measured length replaces it, and with several rows the last dock listed wins.
        saved.panelArea = m_hosts[i].panelArea;
        std::vector<const wxAuiPaneInfo*> docked;
        for (const wxAuiPaneInfo* pane : Panes())
            if (pane->IsDocked() && pane->dock_layer == 0 &&
                pane->dock_direction == m_hosts[i].direction && FindDockWindow(pane->name))
                docked.push_back(pane);
        // Windows are ordered by row, then by position. For example, (row 0, pos 1), (row 1, pos
        // 0) and (row 0, pos 0) sort to (0,0), (0,1), (1,0).
        std::sort(docked.begin(), docked.end(), [](const wxAuiPaneInfo* a, const wxAuiPaneInfo* b) {
            return a->dock_row != b->dock_row ? a->dock_row < b->dock_row : a->dock_pos < b->dock_pos;
        });
        for (const wxAuiDockInfo* dock : Docks())
            if (dock->dock_direction == m_hosts[i].direction && dock->dock_layer == 0)
                saved.panelArea = dock->IsVertical() ? dock->rect.height : dock->rect.width;
        for (const wxAuiPaneInfo* pane : docked) saved.windows.push_back(pane->name);
        layout.hosts.push_back(saved);
    }
    return layout;
}

// ---- restore ---------------------------------------------------------------

void LayoutManager::RestoreWindow(const layoutWindow_t& saved) {
    DockWindow* window = FindDockWindow(saved.name);
    // Names without a registered window are skipped.
    if (!window) return;
    wxAuiPaneInfo& pane = GetPane(window);
    // An empty saved rect leaves the pane's floating position and size as they were.
    if (!saved.rect.IsEmpty()) {
        const wxRect rect = FitOnScreen(saved.rect, m_frame);
        pane.FloatingPosition(rect.GetPosition()).FloatingSize(rect.GetSize());
    }
    pane.Show(saved.shown);
    const int host = FindHost(saved.host);
    // A window saved as docked in a host that is not known here floats instead.
    if (saved.docked && host >= 0) {
        DockInto(window, host, saved.dockArea);
        const int direction = m_hosts[host].direction;
        const bool vertical = direction == wxAUI_DOCK_LEFT || direction == wxAUI_DOCK_RIGHT;
        // The extent comes from the saved rectangle before it is fitted to the screen.
        const int extent = vertical ? saved.rect.height : saved.rect.width;
        // AUI divides a row's length among its panes by dock_proportion. For example, saved
        // heights of 300 and 100 in the left host restore a 3:1 split.
        if (extent > 0) pane.dock_proportion = extent;  // windows of a host split it as they did
    } else {
        pane.Float();
    }
}

void LayoutManager::RestoreHost(const layoutHost_t& saved) {
    const int host = FindHost(saved.name);
    if (host < 0) return;
    // No host takes more of the frame than AUI gives a host by itself.
    const wxSize client = m_frame->GetClientSize();
    const int direction = m_hosts[host].direction;
    const int across =
        direction == wxAUI_DOCK_LEFT || direction == wxAUI_DOCK_RIGHT ? client.x : client.y;
    // For example, with a client area 1280 wide, a left host is capped at 960, so a saved 1000
    // becomes 960.
    SetHostArea(host, std::min(saved.hostArea, static_cast<int>(across * DOCK_SIZE_CONSTRAINT)));
    m_hosts[host].panelArea = saved.panelArea;
    int position = 0;
    // Windows are positioned 0, 1, 2 in the saved order, replacing the positions DockInto gave. A
    // window listed here is docked in this host even if its window entry said floating.
    for (const wxString& name : saved.windows) {
        DockWindow* window = FindDockWindow(name);
        if (!window) continue;
        wxAuiPaneInfo& pane = GetPane(window);
        // The row set by RestoreWindow is kept when the window is already docked in this
        // direction; otherwise row 0 is used.
        const int row = pane.IsDocked() && pane.dock_direction == direction ? pane.dock_row : 0;
        pane.Dock().Direction(direction).Layer(0).Row(row).Position(position++);
    }
}

void LayoutManager::Restore(const layout_t& layout) {
    // Windows are restored first, so RestoreHost can read the rows they were docked in and then
    // fix their order. Nothing is laid out until Apply.
    for (const layoutWindow_t& window : layout.windows) RestoreWindow(window);
    for (const layoutHost_t& host : layout.hosts) RestoreHost(host);

}
