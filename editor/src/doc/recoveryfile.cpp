// Recovery copies on disk: folder (GLib's state folder), header, write,
// orphan search. No wx. No GL.
#include "doc/recoveryfile.h"

#include <dirent.h>
#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "document/core/atomicfile.h"

namespace {
const char* const MAGIC = "// Vantrel recovery copy";
constexpr int HEADER_LINES = 6;  // the magic line and five fields

// A path on one line: backslash and line breaks escaped.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The value after "// key: " on line, or false.
bool Field(const std::string& line, const char* key, std::string* value) {
    const std::string prefix = std::string("// ") + key + ": ";
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    *value = line.substr(prefix.size());
    return true;
}
}  // namespace

std::string Recovery_Folder() {
    // GLib reads XDG_STATE_HOME once per process; the tests set it before
    // anything asks. A relative value, which the XDG rules say to ignore,
    // GLib takes as it is: the editor ignores it.
    std::string base = g_get_user_state_dir();
    if (base.empty() || base[0] != '/') base = std::string(g_get_home_dir()) + "/.local/state";
    return base + "/vantrel/recovery";
}

bool Recovery_MakeFolder() {
    const std::string folder = Recovery_Folder();
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Recovery_Text(const recoveryCopy_t& copy, const std::string& body) {
    return std::string(MAGIC) + "\n// path: " + Escape(copy.documentPath) +
           "\n// format: " + (copy.ascii ? "ascii" : "lshader") +
           "\n// time: " + std::to_string(copy.time) +
           "\n// disk-time: " + std::to_string(copy.diskTime) +
           "\n// pid: " + std::to_string(copy.pid) + "\n" + body;
}

bool Recovery_ReadHeader(const std::string& file, recoveryCopy_t* copy) {
    std::ifstream in(file, std::ios::binary);
    std::string lines[HEADER_LINES];
    for (std::string& line : lines)
        if (!std::getline(in, line)) return false;
    if (lines[0] != MAGIC) return false;
    std::string path, format, time, diskTime, pid;
    if (!Field(lines[1], "path", &path) || !Field(lines[2], "format", &format) ||
        !Field(lines[3], "time", &time) || !Field(lines[4], "disk-time", &diskTime) ||
        !Field(lines[5], "pid", &pid))
        return false;
    copy->file = file;
    copy->documentPath = Unescape(path);
    copy->ascii = format == "ascii";
    copy->time = std::atoll(time.c_str());
    copy->diskTime = std::atoll(diskTime.c_str());
    copy->pid = std::atoi(pid.c_str());
    return copy->pid > 0;
}

bool Recovery_WriteFile(const std::string& path, const std::string& text) {
    atomicFileOptions_t options;
    options.mode = 0600;  // a copy of unsaved work is its owner's alone
    return AtomicFile_Write(path, text.data(), text.size(), options);
}

bool Recovery_IsProcessRunning(int pid) {
    if (pid <= 0) return false;
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::vector<recoveryCopy_t> Recovery_FindOrphans() {
    std::vector<recoveryCopy_t> copies;
    const std::string folder = Recovery_Folder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return copies;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 8 || name.compare(name.size() - 8, 8, ".lshader") != 0) continue;
        recoveryCopy_t copy;
        if (Recovery_ReadHeader(folder + "/" + name, &copy) && !Recovery_IsProcessRunning(copy.pid))
            copies.push_back(copy);
    }
    ::closedir(dir);
    std::sort(copies.begin(), copies.end(),
              [](const recoveryCopy_t& a, const recoveryCopy_t& b) { return a.time > b.time; });
    return copies;
}

long long Recovery_FileTime(const std::string& path) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0;
    // Nanoseconds: a file read and changed again within one second must
    // still compare as changed.
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}
