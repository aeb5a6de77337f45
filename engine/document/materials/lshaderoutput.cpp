// An .lshader file being written: formatting, escaping, and the save
// through a temporary file. No GL. No wx.
//
// Sections: formatting; names; the temporary file.
#include "document/materials/lshaderoutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/core/engine.h"
#include "document/core/numbertext.h"

namespace {
// Text is written to the file in pieces of about this size.
constexpr size_t OUTPUT_FLUSH_SIZE = 256 * 1024;
}  // namespace

// ---- Formatting ----------------------------------------------------------------

void CLShaderOutput::Line(const char* format, ...) {
    m_text.append(static_cast<size_t>(m_indent), '\t');
    va_list args;
    va_start(args, format);
    AppendFormatted(format, args);
    va_end(args);
    if (m_text.size() >= OUTPUT_FLUSH_SIZE) Flush();
}

void CLShaderOutput::Raw(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatted(format, args);
    va_end(args);
    if (m_text.size() >= OUTPUT_FLUSH_SIZE) Flush();
}

void CLShaderOutput::AppendFormatted(const char* format, va_list args) {
    const char* p = format;
    for (;;) {
        const char* run = p;
        while (*p && *p != '%') ++p;
        m_text.append(run, static_cast<size_t>(p - run));
        if (!*p) return;
        switch (*++p) {
            case 's': {
                const char* text = va_arg(args, const char*);
                m_text.append(text ? text : "");
                break;
            }
            case 'i':
            case 'd': AppendInt(va_arg(args, int)); break;
            case 'f': AppendFloat(va_arg(args, double)); break;
            case '%': m_text.push_back('%'); break;
            default:
                ENGINE_FAIL_MSG("CLShaderOutput: unsupported conversion in a format");
                return;
        }
        ++p;
    }
}

void CLShaderOutput::AppendFloat(double value) {
    if (std::isnan(value)) {
        m_text.append("(0/0)");
    } else if (std::isinf(value)) {
        m_text.append(value > 0 ? "(1/0)" : "(-1/0)");
    } else {
        char digits[400];  // the largest double has 309 digits before the point
        m_text.append(Number_FormatFixed(value, digits, sizeof(digits)));
    }
}

void CLShaderOutput::AppendInt(int value) {
    char digits[16];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    m_text.append(digits, result.ptr);
}

// ---- Names -----------------------------------------------------------------------

std::string CLShaderOutput::Escaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': escaped += "\\\""; break;
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7E || (c == '/' && !escaped.empty() && escaped.back() == '/')) {
                    char code[8];
                    std::snprintf(code, sizeof(code), "\\%03u", static_cast<unsigned>(c));
                    escaped += code;
                } else {
                    escaped.push_back(ch);
                }
        }
    }
    return escaped;
}

bool CLShaderOutput::IsReadableWord(const char* text) {
    if (!text || !*text) return false;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x21 || c > 0x7D || (c == '/' && p[1] == '/')) return false;
    }
    return true;
}

// ---- The temporary file ----------------------------------------------------------

namespace {

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A name for the temporary file in the folder of path, unique in this
// process; O_EXCL refuses one that exists.
std::string TemporaryPath(const std::string& path) {
    static unsigned s_counter = 0;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".vantrel-save-" + std::to_string(getpid()) + "-" +
           std::to_string(++s_counter) + ".tmp";
}

}  // namespace

CLShaderOutput::~CLShaderOutput() { Abandon(); }

bool CLShaderOutput::Open(const char* path) {
    Abandon();
    m_text.clear();
    m_failed = false;
    m_error = 0;
    if (!path || !*path) return Fail(ENOENT);
    m_path = path;
    // A target that is a symbolic link is written through to the file it
    // names, as editors do; the link stays a link.
    struct stat link;
    if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char* target = ::realpath(path, nullptr);
        if (!target) return Fail(errno);
        m_path = target;
        std::free(target);
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = TemporaryPath(m_path);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) return Fail(errno);
    }
    return m_fd >= 0 || Fail(EEXIST);
}

void CLShaderOutput::Flush() {
    if (m_fd < 0 || m_failed || m_text.empty()) return;
    if (!WriteAll(m_fd, m_text)) {
        m_failed = true;
        m_error = errno != 0 ? errno : ENOSPC;  // a write of 0 bytes sets none
    }
    m_text.clear();
}

bool CLShaderOutput::Commit() {
    if (m_fd < 0) return false;
    Flush();
    // The saved file keeps the permissions of the one it replaces.
    struct stat info;
    if (::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(m_fd, info.st_mode & 07777);
    bool saved = !m_failed && (::fsync(m_fd) == 0 || Fail(errno));
    saved = (::close(m_fd) == 0 || Fail(errno)) && saved;
    m_fd = -1;
    saved = saved && (std::rename(m_temporary.c_str(), m_path.c_str()) == 0 || Fail(errno));
    if (!saved) ::unlink(m_temporary.c_str());
    m_temporary.clear();
    // The new name lives in the folder: it survives a crash once the folder
    // is on disk too.
    return saved && SyncFolder();
}

bool CLShaderOutput::SyncFolder() {
    const size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    // File systems that cannot sync a folder say EINVAL: nothing more to do there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || Fail(errno);
    ::close(fd);
    return synced;
}

bool CLShaderOutput::Fail(int error) {
    if (m_error == 0) m_error = error;
    return false;
}

std::string CLShaderOutput::GetErrorText() const {
    return m_error != 0 ? std::strerror(m_error) : std::string("Unknown error");
}

void CLShaderOutput::Abandon() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
