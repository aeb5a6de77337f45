// Reading and writing the window layout XML. Every value is an element whose
// only content is its text; numbers are decimal. No engine; no windows.
#include "shell/layoutfile.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <new>

// Written as stream_version and compared exactly on reading: a file with any other value is
// rejected as a whole.
const char* const LAYOUT_STREAM_VERSION = "wxDocking-Stream-v1.0";
// A bare file name, so it is found in the process's working folder.
const char* const LAYOUT_FILE_NAME = "vantrelLayout.cfg";

namespace {
// Limits a valid file keeps to; anything outside is a damaged file.
constexpr long LAYOUT_MAX_COORDINATE = 1000000;  // pixels, either sign
constexpr long LAYOUT_MAX_SIZE = 100000;         // pixels
// Bounds the dockarea value of each window.
constexpr long LAYOUT_MAX_ROW = 255;

// ---- writing ---------------------------------------------------------------

wxXmlNode* AddElement(wxXmlNode* parent, const wxString& name) {
    // AddChild hands the node to its parent, and the document deletes the whole tree when it goes
    // out of scope.
    wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(node);
    return node;
}

void AddValue(wxXmlNode* parent, const wxString& name, const wxString& value) {
    // The value sits in a text node under the element; reading takes it back with GetNodeContent.
    AddElement(parent, name)->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", value));
}

void AddValue(wxXmlNode* parent, const wxString& name, long value) {
    // Decimal text, which ElementReader::Number parses back with ToLong.
    AddValue(parent, name, wxString::Format("%ld", value));
}

void WriteWindow(wxXmlNode* windows, size_t index, const layoutWindow_t& window) {
    // Windows are named window_0, window_1 and so on in vector order; the reader expects exactly
    // that order with no gaps.
    wxXmlNode* node = AddElement(windows, wxString::Format("window_%zu", index));
    AddValue(node, "name", window.name);
    AddValue(node, "corner_x", window.rect.x);
    AddValue(node, "corner_y", window.rect.y);
    AddValue(node, "width", window.rect.width);
    AddValue(node, "height", window.rect.height);
    // Booleans are written as 0 or 1, the only range ReadWindow accepts.
    AddValue(node, "shown", window.shown ? 1 : 0);
    AddValue(node, "docked", window.docked ? 1 : 0);
    AddValue(node, "dockarea", window.dockArea);
    AddValue(node, "dockhost", window.host);
}

void WriteHost(wxXmlNode* hosts, size_t index, const layoutHost_t& host) {
    wxXmlNode* node = AddElement(hosts, wxString::Format("host_%zu", index));
    AddValue(node, "name", host.name);
    AddValue(node, "host_area", host.hostArea);
    AddValue(node, "panel_area", host.panelArea);
    // The count comes before the dockwin_N entries so the reader knows how many to expect.
    AddValue(node, "window_count", static_cast<long>(host.windows.size()));
    for (size_t i = 0; i < host.windows.size(); ++i)
        AddValue(node, wxString::Format("dockwin_%zu", i), host.windows[i]);
}

// ---- reading ---------------------------------------------------------------

// Walks the element children of one node in order, each expected by name.
class ElementReader {
public:
    // Starts at the first element child, passing over whitespace text and other non-element nodes.
    explicit ElementReader(const wxXmlNode* parent) : m_next(FirstElement(parent->GetChildren())) {}

    // The next element if it has this name, else null (and the reader fails).
    const wxXmlNode* Next(const wxString& name) {
        const wxXmlNode* node = m_next;
        // Once the reader has failed it stays failed and never advances, so a caller can make a
        // run of reads and check Ok once at the end.
        if (!m_ok || !node || node->GetName() != name) {
            m_ok = false;
            return nullptr;
        }
        m_next = FirstElement(node->GetNext());
        return node;
    }

    bool Text(const wxString& name, wxString& value) {
        const wxXmlNode* node = Next(name);
        if (node) value = node->GetNodeContent();
        return node != nullptr;
    }

    bool Number(const wxString& name, long low, long high, long& value) {
        wxString text;
        if (!Text(name, text)) return false;
        // Surrounding whitespace is trimmed, so text such as " 12 " still reads as 12.
        text.Trim(true).Trim(false);
        // Empty text, text that is not a whole number, or a value outside low to high fails the
        // reader; for example width 200000 is above LAYOUT_MAX_SIZE and rejects the file.
        if (text.empty() || !text.ToLong(&value) || value < low || value > high) m_ok = false;
        return m_ok;
    }

    bool Number(const wxString& name, long low, long high, int& value) {
        long number = 0;
        if (!Number(name, low, high, number)) return false;
        value = static_cast<int>(number);
        return true;
    }

    bool Ok() const { return m_ok; }

private:
    static const wxXmlNode* FirstElement(const wxXmlNode* node) {
        while (node && node->GetType() != wxXML_ELEMENT_NODE) node = node->GetNext();
        return node;
    }

    const wxXmlNode* m_next;
    bool m_ok = true;
};

bool ReadWindow(const wxXmlNode* node, layoutWindow_t& window) {
    ElementReader in(node);
    int shown = 0, docked = 0;
    // The elements must come in the order WriteWindow writes them; any elements after dockhost are
    // ignored.
    in.Text("name", window.name);
    in.Number("corner_x", -LAYOUT_MAX_COORDINATE, LAYOUT_MAX_COORDINATE, window.rect.x);
    in.Number("corner_y", -LAYOUT_MAX_COORDINATE, LAYOUT_MAX_COORDINATE, window.rect.y);
    in.Number("width", 0, LAYOUT_MAX_SIZE, window.rect.width);
    in.Number("height", 0, LAYOUT_MAX_SIZE, window.rect.height);
    in.Number("shown", 0, 1, shown);
    in.Number("docked", 0, 1, docked);
    in.Number("dockarea", 0, LAYOUT_MAX_ROW, window.dockArea);
    in.Text("dockhost", window.host);
    // Set from the parsed 0 or 1; if reading failed they stay false and the item is thrown away by
    // ReadList.
    window.shown = shown != 0;
    window.docked = docked != 0;
    return in.Ok();
}

bool ReadHost(const wxXmlNode* node, layoutHost_t& host) {
    ElementReader in(node);
    long count = 0;
    in.Text("name", host.name);
    in.Number("host_area", 0, LAYOUT_MAX_SIZE, host.hostArea);
    in.Number("panel_area", 0, LAYOUT_MAX_SIZE, host.panelArea);
    // The count is bounded by LAYOUT_MAX_SIZE, so a damaged count cannot drive a huge loop.
    in.Number("window_count", 0, LAYOUT_MAX_SIZE, count);
    // The loop stops at the first missing or misnamed dockwin entry.
    for (long i = 0; in.Ok() && i < count; ++i) {
        wxString name;
        if (in.Text(wxString::Format("dockwin_%ld", i), name)) host.windows.push_back(name);
    }
    return in.Ok();
}

// Reads "count" children named prefix_0, prefix_1 ... of one list element.
template <class T>
bool ReadList(const wxXmlNode* list, const char* prefix, long count, std::vector<T>& items,
              bool (*readItem)(const wxXmlNode*, T&)) {
    ElementReader in(list);
    // Expects prefix_0 up to prefix_(count-1) in order: with prefix "window" and count 2, window_0
    // then window_1. Fewer children fail the read, while extra ones are ignored.
    for (long i = 0; i < count; ++i) {
        const wxXmlNode* node = in.Next(wxString::Format("%s_%ld", prefix, i));
        T item;
        if (!node || !readItem(node, item)) return false;
        items.push_back(item);
    }
    return true;
}
}  // namespace

bool Layout_Write(const layout_t& layout, wxOutputStream& stream) {
    // The root's name is checked on reading; a file with another root is rejected.
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "wxDockit");
    wxXmlDocument document;
    document.SetRoot(root);
    AddValue(root, "stream_version", LAYOUT_STREAM_VERSION);
    AddValue(root, "window_count", static_cast<long>(layout.windows.size()));
    AddValue(root, "host_count", static_cast<long>(layout.hosts.size()));
    wxXmlNode* windows = AddElement(root, "windows");
    for (size_t i = 0; i < layout.windows.size(); ++i) WriteWindow(windows, i, layout.windows[i]);
    wxXmlNode* hosts = AddElement(root, "hosts");
    for (size_t i = 0; i < layout.hosts.size(); ++i) WriteHost(hosts, i, layout.hosts[i]);
    // Success needs both the save and the stream's state; SaveLayout also checks that the stream
    // closes.
    return document.Save(stream) && stream.IsOk();
}

namespace {
bool ReadLayout(wxInputStream& stream, layout_t& layout) {
    wxXmlDocument document;
    {
        wxLogNull quiet;  // a damaged file is reported by the caller, not in a dialog
        // The file is always parsed as UTF-8.
        if (!document.Load(stream, "UTF-8")) return false;
    }
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "wxDockit") return false;

    ElementReader in(root);
    wxString version;
    long windowCount = 0, hostCount = 0;
    if (!in.Text("stream_version", version) || version != LAYOUT_STREAM_VERSION) return false;
    in.Number("window_count", 0, LAYOUT_MAX_SIZE, windowCount);
    in.Number("host_count", 0, LAYOUT_MAX_SIZE, hostCount);
    // The windows list must directly follow the counts and the hosts list must follow it; anything
    // else fails the reader.
    const wxXmlNode* windows = in.Next("windows");
    const wxXmlNode* hosts = in.Next("hosts");
    if (!in.Ok()) return false;

    // Parsed into a local and moved in only when the whole file has read, so on any failure the
    // caller's layout is left unchanged.
    layout_t read;
    if (!ReadList(windows, "window", windowCount, read.windows, &ReadWindow) ||
        !ReadList(hosts, "host", hostCount, read.hosts, &ReadHost))
        return false;
    layout = std::move(read);
    return true;
}
}  // namespace

// A file too big for memory is a damaged file like any other: the caller
// falls back to the default layout and says so.
bool Layout_Read(wxInputStream& stream, layout_t& layout) {
    try {
        return ReadLayout(stream, layout);
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading gives false, like any other unreadable file.
        return false;
    }
}

bool Layout_CanWrite(const wxString& fileName) {
    wxLogNull quiet;  // the caller says what it means for the user
    wxFile file;
    // An existing file is only opened for appending, so checking leaves its contents as they were.
    if (wxFileExists(fileName)) return file.Open(fileName, wxFile::write_append);
    // With no file present, one is created without overwriting and then removed, so the check
    // leaves nothing behind; a failed removal also counts as not writable.
    if (!file.Create(fileName, false)) return false;
    file.Close();
    return wxRemoveFile(fileName);
}
