// RecoveryKeeper: keeps this process's recovery copy of the open document
// while it has unsaved changes. Each change restarts a 2-second timer; when
// it fires, the document is turned into .lshader text on the event loop and
// a worker thread writes the copy atomically. The copy goes when the
// document is unmodified again (Save, Save As, New, Open, undo to the save
// point) and at a clean exit. A copy that cannot be written is reported
// once in the console. No GL.
#pragma once
#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <string>
#include <thread>

class EditorDocument;

class RecoveryKeeper : public wxEvtHandler {
public:
    static constexpr int DEBOUNCE_MS = 2000;  // after the last edit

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
    // Copies written so far (completed writes).
    unsigned GetWrites() const { return m_writes.load(); }
    // Writes that failed so far.
    unsigned GetFailures() const { return m_failures.load(); }

private:
    void OnDataChanged();
    void OnTimer(wxTimerEvent& event);
    void Join();
    void Written(bool ok);

    EditorDocument* m_document;   // not owned
    wxTimer m_timer;              // one shot, DEBOUNCE_MS after the last change
    std::thread m_worker;         // the write in progress, if any
    std::atomic<bool> m_busy{false};
    std::atomic<unsigned> m_writes{0};
    std::atomic<unsigned> m_failures{0};
    std::string m_file;           // <folder>/<pid>-<start time>.lshader
    long long m_diskTime = 0;
    bool m_reported = false;      // a failed write was reported
};
