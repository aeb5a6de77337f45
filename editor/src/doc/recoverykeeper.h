// RecoveryKeeper: keeps this process's recovery copy of the open document
// while it has unsaved changes. Each change restarts a 2-second timer; when
// it fires, the document is turned into .lshader text on the event loop, a
// slice of SLICE_MS at a time with the loop's other work in between, and a
// worker thread writes the copy atomically. A change while the text is
// being made starts the wait again. The copy goes when the
// document is unmodified again (Save, Save As, New, Open, undo to the save
// point) and at a clean exit. A copy that cannot be written is reported
// once in the console. No GL.
#pragma once
#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "common/scopedconnection.h"

class CLShaderTextMaker;
class EditorDocument;

class RecoveryKeeper : public wxEvtHandler {
public:
    static constexpr int DEBOUNCE_MS = 2000;  // after the last edit
    static constexpr int SLICE_MS = 10;       // the text made in one turn of the loop

    // document outlives the keeper.
    explicit RecoveryKeeper(EditorDocument* document);
    // Waits for a write in progress, then removes this process's copy.
    ~RecoveryKeeper() override;

    // This process's copy (written or not).
    const std::string& GetFile() const { return m_file; }
    // The document file's modification time when it was read or saved.
    void SetDiskTime(long long time) { m_diskTime = time; }
    // Removes this process's copy (waiting for a write in progress).
    void RemoveOwnCopy();
    // Shaders of the copy being made that are in its text so far; 0 when
    // no text is being made.
    unsigned GetShadersMade() const;
    // Copies written so far (completed writes).
    unsigned GetWrites() const { return m_writes.load(); }
    // Writes that failed so far.
    unsigned GetFailures() const { return m_failures.load(); }

private:
    void OnDataChanged();
    void OnTimer(wxTimerEvent& event);
    void OnSliceTimer(wxTimerEvent& event);
    void StartWrite(std::string body);
    void Join();
    void Written(bool ok);

    EditorDocument* m_document;   // not owned
    ScopedConnection m_connection;  // the document's dataChanged
    wxTimer m_timer;              // one shot, DEBOUNCE_MS after the last change
    wxTimer m_sliceTimer;         // the next slice of the text
    std::unique_ptr<CLShaderTextMaker> m_maker;  // the text being made, if any
    std::thread m_worker;         // the write in progress, if any
    std::atomic<bool> m_busy{false};
    std::atomic<unsigned> m_writes{0};
    std::atomic<unsigned> m_failures{0};
    std::string m_file;           // <folder>/<pid>-<start time>.lshader
    long long m_diskTime = 0;
    bool m_reported = false;      // a failed write was reported
};
