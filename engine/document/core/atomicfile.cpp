// CAtomicFile: a temporary file beside the target, written, synced as asked
// and renamed over the target. No GL. No SDL. No wx.
#include "document/core/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The folder part of path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A name for the temporary file in the folder of path, unique in this
// process (writes may run on several threads); O_EXCL refuses one that
// exists. It does not grow with the target's name, so a long name fits.
std::string TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> s_counter{0};
    return FolderOf(path) + "/.vantrel-save-" + std::to_string(getpid()) + "-" + std::to_string(++s_counter) + ".tmp";
}

}  // namespace

CAtomicFile::~CAtomicFile() { Abandon(); }

bool CAtomicFile::Open(const std::string& path) {
    Abandon();
    m_error = 0;
    if (path.empty()) return Fail(ENOENT);
    m_path = path;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = TemporaryPath(m_path);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_options.mode & 07777);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd >= 0) return true;
    const int error = errno;
    m_temporary.clear();
    return Fail(error);
}

bool CAtomicFile::Write(const void* data, size_t size) {
    if (m_fd < 0 || m_error != 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written < 0 && errno != 0 ? errno : ENOSPC);  // a write of 0 bytes sets none
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CAtomicFile::Commit() { return Close() && Replace(); }

bool CAtomicFile::Close() {
    if (m_fd < 0) return false;
    struct stat info;
    if (m_options.keepTargetMode && ::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(m_fd, info.st_mode & 07777);
    bool closed = m_error == 0;
    if (closed && m_options.sync != eAtomicSync_None) closed = ::fsync(m_fd) == 0 || Fail(errno);
    // Unsynced files are synced together later: their writing starts now.
    if (closed && m_options.sync == eAtomicSync_None) ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    closed = (::close(m_fd) == 0 || Fail(errno)) && closed;
    m_fd = -1;
    if (!closed) Abandon();
    return closed;
}

bool CAtomicFile::Replace() {
    if (m_fd >= 0 || m_temporary.empty()) return false;
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        Fail(errno);
        Abandon();
        return false;
    }
    m_temporary.clear();
    // The new name lives in the folder: it survives a crash once the folder
    // is on disk too.
    return m_options.sync != eAtomicSync_FileAndFolder || SyncFolder();
}

void CAtomicFile::Abandon() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool CAtomicFile::SyncFolder() {
    const int fd = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    // File systems that cannot sync a folder say EINVAL: nothing more to do there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || Fail(errno);
    ::close(fd);
    return synced;
}

bool CAtomicFile::Fail(int error) {
    if (m_error == 0) m_error = error;
    return false;
}

std::string CAtomicFile::GetErrorText() const {
    return m_error != 0 ? std::strerror(m_error) : std::string("Unknown error");
}

bool AtomicFile_Write(const std::string& path, const void* data, size_t size, const atomicFileOptions_t& options,
                      std::string* error) {
    CAtomicFile file(options);
    if (file.Open(path) && file.Write(data, size) && file.Commit()) return true;
    if (error) *error = file.GetErrorText();
    return false;
}

bool AtomicFile_SyncFileSystem(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::syncfs(fd) == 0) {
        ::close(fd);
        return true;
    }
    if (error) *error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
}
