// The window layout file format: an XML document (root "wxDockit", stream
// version "wxDocking-Stream-v1.0") listing the dock windows with their
// rectangles and dock places, and the dock hosts with their sizes and
// windows. Reading validates the whole document before anything is used.
// No engine; no windows.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxInputStream;
class wxOutputStream;

struct layoutWindow_t {
    wxString name;   // the dock window's window name
    wxRect rect;     // frame rectangle in screen pixels; may be empty when hidden
    bool shown = false;
    bool docked = false;
    int dockArea = 0;  // the row inside its host (0 nearest the frame's edge)
    wxString host;     // host name, "none" when floating
};

struct layoutHost_t {
    wxString name;
    int hostArea = 0;   // pixels across the host (width of a left or right host)
    int panelArea = 0;  // pixels along the host taken by its windows
    std::vector<wxString> windows;  // docked window names, in order
};

struct layout_t {
    std::vector<layoutWindow_t> windows;
    std::vector<layoutHost_t> hosts;
};

extern const char* const LAYOUT_STREAM_VERSION;  // "wxDocking-Stream-v1.0"
extern const char* const LAYOUT_FILE_NAME;       // "vantrelLayout.cfg"

// Writes the layout as UTF-8 XML; false when the stream fails.
bool Layout_Write(const layout_t& layout, wxOutputStream& stream);

// Reads a layout; false (layout untouched) when the text is not XML, the
// root or stream version is foreign, an element is missing, or a number is
// not a whole decimal number in its range.
bool Layout_Read(wxInputStream& stream, layout_t& layout);

// True when the layout file could be written here: an existing file opens
// for writing (left as it is), or a new one can be made in its folder (made
// and removed again).
bool Layout_CanWrite(const wxString& fileName);
