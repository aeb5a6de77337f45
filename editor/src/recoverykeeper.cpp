// RecoveryKeeper: the debounce timer, the text made on the event loop and
// the write on a worker thread. No GL.
#include "recoverykeeper.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "document.h"
#include "document/core/console.h"
#include "document/materials/lshaderloader.h"
#include "recoveryfile.h"

namespace {
constexpr int BUSY_RETRY_MS = 250;  // a write is still in progress
}  // namespace

RecoveryKeeper::RecoveryKeeper(EditorDocument* document) : m_document(document), m_timer(this) {
    // The file name joins the process id and the start time in milliseconds: pid 812 started at
    // 5000 ms gives <folder>/812-5000.lshader.
    const long long started = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    m_file = Recovery_Folder() + "/" + std::to_string(::getpid()) + "-" + std::to_string(started) +
             ".lshader";
    Bind(wxEVT_TIMER, &RecoveryKeeper::OnTimer, this);
    m_document->dataChanged.Connect([this] { OnDataChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    m_timer.Stop();
    RemoveOwnCopy();
}

void RecoveryKeeper::OnDataChanged() {
    // Back at the save point, no copy is kept; RemoveOwnCopy also stops a pending timer.
    if (!m_document->IsModified()) {
        RemoveOwnCopy();
        return;
    }
    // Restarting the one-shot timer on each change means a burst of edits gives one write, 2
    // seconds after the last of them.
    m_timer.StartOnce(DEBOUNCE_MS);
}

void RecoveryKeeper::OnTimer(wxTimerEvent&) {
    if (!m_document->IsModified()) return;
    // The event loop does not wait for the worker: it looks again every 250 ms.
    if (m_busy.load()) {
        m_timer.StartOnce(BUSY_RETRY_MS);
        return;
    }
    // The worker has already cleared m_busy, so this only reaps a finished thread; a std::thread
    // that is still joinable must not be assigned to.
    Join();
    recoveryCopy_t copy;
    copy.documentPath = std::string(m_document->GetPath().utf8_str().data());
    copy.ascii = m_document->GetFormat() == eDocumentFormat_Ascii;
    copy.time = static_cast<long long>(std::time(nullptr));
    copy.diskTime = m_diskTime;
    copy.pid = static_cast<int>(::getpid());
    // The text is made here, where nothing edits the shaders meanwhile; only
    // the disk work goes to the worker.
    std::string text = Recovery_Text(copy, CLShaderLoader::SaveText(copy.documentPath.c_str()));
    // Set before the thread starts, so the next timer cannot start a second write.
    m_busy = true;
    m_worker = std::thread([this, text = std::move(text)] {
        const bool ok = Recovery_MakeFolder() && Recovery_WriteFile(m_file, text);
        // Each finished write counts once, as a success or as a failure.
        ++(ok ? m_writes : m_failures);
        m_busy = false;
        // Written runs on the event loop, not on the worker.
        CallAfter([this, ok] { Written(ok); });
    });
}

void RecoveryKeeper::Written(bool ok) {
    // Only the first failure is reported; a later success does not re-arm the report.
    if (ok || m_reported) return;
    m_reported = true;
    CConsole::GetInstance()->PrintWarning(
        "Unable to write the recovery copy %s: unsaved changes cannot be recovered after a crash. "
        "Editing goes on.\n",
        m_file.c_str());
}

void RecoveryKeeper::Join() {
    if (m_worker.joinable()) m_worker.join();
}

void RecoveryKeeper::RemoveOwnCopy() {
    // The timer is stopped first so that no new write starts, then any write in progress ends
    // before the file is removed; the result of std::remove is ignored, so a copy never written
    // does no harm.
    m_timer.Stop();
    Join();
    std::remove(m_file.c_str());
}
