// The common shape of the four property pages: a window that scrolls
// vertically only, holding one panel for the page's groups (at least 200
// pixels wide, widening with the window), the mouse wheel that scrolls the
// page rather than the control under the pointer, and the one path through
// which every page edit reaches the document
// (EditorDocument::EditSelectedStage). No GL. Reaches the document only
// through the pointer it is made with.
#pragma once
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

#include "common/scopedconnection.h"

class EditorDocument;
class wxPanel;

class PropertyPage : public wxScrolledWindow {
public:
    // document: the one every edit goes to (not owned; null: edits are
    // written directly, with no undo step).
    PropertyPage(wxWindow* parent, const wxString& name, EditorDocument* document);

    // The panel the page's groups go into.
    wxPanel* GetPanel() const { return m_panel; }

    // Brings the controls in line with the selection globals and applies
    // the page's enable rule. Showing a stage never writes to it.
    virtual void ShowSelection() = 0;

    // Lays the panel out again after a control changed its size (a label
    // got longer, an editor was shown) and fits the scrolled height to it.
    void Relayout();

    // Pixels the page scrolls per notch of the mouse wheel.
    static constexpr int WHEEL_STEP = 20;

protected:
    // Called once a page has built its controls: from then on the wheel
    // over any control that does not have the keyboard focus scrolls the
    // page (a combo box or slider passing under the pointer keeps its
    // value); a focused control takes the wheel as usual.
    void FinishControls();

    EditorDocument* GetDocument() const { return m_document; }
    // Keeps a connection to one of the document's signals for the page's
    // lifetime.
    void Follow(ScopedConnection connection) { m_connections.push_back(std::move(connection)); }

    // Every edit a page makes goes through here: `write` changes the
    // selected stage (and perhaps the selected shader's flags) as one undo
    // step named label ("Blend Dst"); consecutive edits with the same
    // non-zero mergeId (the control's id: sliders, text fields) are one step.
    // Nothing happens while the page is showing the selection, so a
    // control's change event fired by ShowSelection never counts as an edit.
    void ApplyEdit(const wxString& label, int mergeId, const std::function<void()>& write);
    // ApplyEdit for a bound control: the label is the control's name (set
    // by PageGroup) or a check box's text; sliders and text fields merge.
    void ApplyControlEdit(wxWindow* control, const std::function<void()>& write);

    // ApplyEdit for one field: assigns value when it differs from the
    // field's current value; true when it did.
    template <class T>
    bool EditField(const wxString& label, int mergeId, T& field, const T& value) {
        if (field == value) return false;
        ApplyEdit(label, mergeId, [&field, &value] { field = value; });
        return true;
    }

    // Set by the pages' ShowSelection while they fill their controls
    // (see ShowingSelection below); ApplyEdit ignores edits meanwhile.
    bool IsShowingSelection() const { return m_showingSelection; }

    // Marks the page as filling its controls for the lifetime of the
    // object: `ShowingSelection showing(this);` at the top of ShowSelection.
    class ShowingSelection {
    public:
        explicit ShowingSelection(PropertyPage* page) : m_page(page), m_was(page->m_showingSelection) {
            page->m_showingSelection = true;
        }
        ~ShowingSelection() { m_page->m_showingSelection = m_was; }
        ShowingSelection(const ShowingSelection&) = delete;
        ShowingSelection& operator=(const ShowingSelection&) = delete;

    private:
        PropertyPage* m_page;
        bool m_was;
    };

private:
    void RouteWheel(wxWindow* window);
    void OnWheel(wxMouseEvent& event);
    // Scrolls the page WHEEL_STEP pixels a notch (positive: up).
    void ScrollByWheel(double notches);
    static bool HasFocusWithin(wxWindow* control);

    EditorDocument* m_document;       // not owned; outlives the page; may be null
    std::vector<ScopedConnection> m_connections;  // the signals the page follows
    wxPanel* m_panel;                 // a child of this window
    bool m_showingSelection = false;  // see ShowingSelection
};
