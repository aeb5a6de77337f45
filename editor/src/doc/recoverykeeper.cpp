// RecoveryKeeper: the debounce timer, the text made in slices on the event
// loop and the write on a worker thread. No GL.
#include "doc/recoverykeeper.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "doc/document.h"
#include "document/core/console.h"
#include "document/materials/lshaderloader.h"
#include "doc/recoveryfile.h"

namespace {
constexpr int BUSY_RETRY_MS = 250;  // a write is still in progress
}  // namespace

RecoveryKeeper::RecoveryKeeper(EditorDocument* document)
    : m_document(document), m_timer(this), m_sliceTimer(this) {
    const long long started = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    m_file = Recovery_Folder() + "/" + std::to_string(::getpid()) + "-" + std::to_string(started) +
             ".lshader";
    Bind(wxEVT_TIMER, &RecoveryKeeper::OnTimer, this, m_timer.GetId());
    Bind(wxEVT_TIMER, &RecoveryKeeper::OnSliceTimer, this, m_sliceTimer.GetId());
    m_connection = m_document->dataChanged.Connect([this] { OnDataChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    m_timer.Stop();
    m_sliceTimer.Stop();
    RemoveOwnCopy();
}

void RecoveryKeeper::OnDataChanged() {
    // The text made so far may name shaders that changed or went.
    m_sliceTimer.Stop();
    m_maker.reset();
    if (!m_document->IsModified()) {
        RemoveOwnCopy();
        return;
    }
    m_timer.StartOnce(DEBOUNCE_MS);
}

void RecoveryKeeper::OnTimer(wxTimerEvent&) {
    if (!m_document->IsModified() || m_maker) return;
    m_maker = std::make_unique<CLShaderTextMaker>(m_document->GetPath().utf8_str().data());
    m_sliceTimer.StartOnce(1);
}

// One slice of the text; nothing edits the shaders while it runs. The next
// slice waits for the loop's pending input and drawing.
void RecoveryKeeper::OnSliceTimer(wxTimerEvent&) {
    if (!m_maker) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SLICE_MS);
    if (!m_maker->Continue(deadline)) {
        m_sliceTimer.StartOnce(1);
        return;
    }
    if (m_busy.load()) {  // the previous copy is still being written
        m_sliceTimer.StartOnce(BUSY_RETRY_MS);
        return;
    }
    std::string body = m_maker->TakeText();
    m_maker.reset();
    StartWrite(std::move(body));
}

void RecoveryKeeper::StartWrite(std::string body) {
    Join();
    recoveryCopy_t copy;
    copy.documentPath = std::string(m_document->GetPath().utf8_str().data());
    copy.ascii = m_document->GetFormat() == eDocumentFormat_Ascii;
    copy.time = static_cast<long long>(std::time(nullptr));
    copy.diskTime = m_diskTime;
    copy.pid = static_cast<int>(::getpid());
    m_busy = true;
    m_worker = std::thread([this, copy = std::move(copy), body = std::move(body)] {
        const bool ok = Recovery_MakeFolder() && Recovery_WriteFile(m_file, Recovery_Text(copy, body));
        ++(ok ? m_writes : m_failures);
        m_busy = false;
        CallAfter([this, ok] { Written(ok); });
    });
}

unsigned RecoveryKeeper::GetShadersMade() const { return m_maker ? m_maker->GetShadersMade() : 0; }

void RecoveryKeeper::Written(bool ok) {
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
    m_timer.Stop();
    m_sliceTimer.Stop();
    m_maker.reset();
    Join();
    std::remove(m_file.c_str());
}
