// CAtomicFile: the one way a file is replaced on disk: the bytes go to a
// temporary file in the target's folder, which is renamed over the target
// only once complete (and synced, when asked), so a failed write never
// destroys the old file. No GL. No SDL. No wx.
#pragma once
#include <cstddef>
#include <string>

// How much of a write reaches the disk before Commit returns.
enum eAtomicSync {
    eAtomicSync_None,           // nothing synced: the caller syncs (AtomicFile_SyncFileSystem) before Replace
    eAtomicSync_File,           // the file is synced before the rename
    eAtomicSync_FileAndFolder,  // and the folder after it, so the new name survives a crash
};

struct atomicFileOptions_t {
    unsigned mode = 0666;        // permission bits of a new file; the umask applies
    bool keepTargetMode = false; // an existing target's permission bits win over mode
    eAtomicSync sync = eAtomicSync_FileAndFolder;
};

class CAtomicFile {
public:
    explicit CAtomicFile(const atomicFileOptions_t& options = atomicFileOptions_t()) : m_options(options) {}
    // Removes the temporary file of a write that was not committed.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file in path's folder; false when it cannot.
    bool Open(const std::string& path);
    // Appends bytes; after a failure every later call is refused and the
    // write cannot be committed.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // Close and Replace in one. False, with the temporary file removed and
    // the target as it was, when any step fails.
    bool Commit();

    // The two halves of Commit, for a caller that syncs many files at once:
    // Close sets the permission bits, syncs the file as the options say and
    // closes it (with eAtomicSync_None the kernel starts writing it out);
    // Replace renames it over the target (and syncs the folder when the
    // options say so). Each removes the temporary file when it fails.
    bool Close();
    bool Replace();
    // Drops the write: the temporary file is removed, the target untouched.
    void Abandon();

    // errno of the first failure; 0 when none.
    int GetError() const { return m_error; }
    // The system's text for that failure.
    std::string GetErrorText() const;

private:
    bool SyncFolder();
    // Keeps the first error number; always false.
    bool Fail(int error);

    atomicFileOptions_t m_options;
    int m_fd = -1;             // the open temporary file; -1 when none
    int m_error = 0;           // errno of the first failure
    std::string m_path;        // the target
    std::string m_temporary;   // the temporary file; empty when there is none on disk
};

// Writes bytes to path through a CAtomicFile; false with errno's text in
// error (when given) when any step fails.
bool AtomicFile_Write(const std::string& path, const void* data, size_t size, const atomicFileOptions_t& options,
                      std::string* error = nullptr);
// Puts everything written into the file system holding folder on the disk
// (one sync for many files closed with eAtomicSync_None); false with
// errno's text in error.
bool AtomicFile_SyncFileSystem(const std::string& folder, std::string* error);
