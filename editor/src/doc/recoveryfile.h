// Recovery copies on disk: where they live ($XDG_STATE_HOME/vantrel/recovery,
// by default ~/.local/state/vantrel/recovery), the header lines that say
// whose copy of which document each is, atomic writes (temporary file,
// fsync, rename) and the search for copies of processes no longer running.
// No wx. No GL.
#pragma once
#include <string>
#include <vector>

// What a copy's header records.
struct recoveryCopy_t {
    std::string file;          // the copy itself (set when read)
    std::string documentPath;  // empty: an untitled document
    bool ascii = false;        // the document was read as an ASCII .shader file
    long long time = 0;        // written, seconds since the epoch
    long long diskTime = 0;    // the document file's modification time (ns) when read; 0: none
    int pid = 0;               // the process that wrote it
};

// The folder of the copies (not created).
std::string Recovery_Folder();
// Creates the folder and its parents; false when it cannot.
bool Recovery_MakeFolder();
// The header lines (.lshader comments) followed by body.
std::string Recovery_Text(const recoveryCopy_t& copy, const std::string& body);
// Reads a copy's header; false when file is no recovery copy.
bool Recovery_ReadHeader(const std::string& file, recoveryCopy_t* copy);
// Writes text to path through the atomic file writer (readable by its owner
// only, file and folder synced); false (nothing left behind) when any step fails.
bool Recovery_WriteFile(const std::string& path, const std::string& text);
// Whether a process with this id runs (this process counts).
bool Recovery_IsProcessRunning(int pid);
// Copies in the folder whose writer no longer runs, newest first.
std::vector<recoveryCopy_t> Recovery_FindOrphans();
// The modification time of a file, nanoseconds since the epoch; 0 when none.
long long Recovery_FileTime(const std::string& path);
