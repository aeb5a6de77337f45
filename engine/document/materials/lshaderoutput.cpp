// An .lshader file being written: formatting, escaping, and the save
// through the atomic file writer. No GL. No wx.
//
// Sections: formatting; names; the file.
#include "document/materials/lshaderoutput.h"

#include <sys/stat.h>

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
    // Every Line starts with m_indent TAB characters; Flush is called once the buffer reaches 256
    // KiB, but Flush does nothing without an open file, so in-memory text for TakeText keeps
    // growing.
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

// Copies each run of text up to a '%' unchanged, then handles exactly one conversion character;
// there are no flags, widths or precisions.
void CLShaderOutput::AppendFormatted(const char* format, va_list args) {
    const char* p = format;
    for (;;) {
        const char* run = p;
        while (*p && *p != '%') ++p;
        m_text.append(run, static_cast<size_t>(p - run));
        if (!*p) return;
        // A '%' ending the format reaches the default case through its terminating zero, as does
        // any other conversion character, and the rest of the format is dropped.
        switch (*++p) {
            case 's': {
                const char* text = va_arg(args, const char*);
                // A null "%s" argument writes nothing.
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

// NaN and infinities are written as Lua expressions that evaluate back to the same values, since
// Lua has no literal for them.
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

// 16 bytes hold the longest int, "-2147483648" (11 characters); std::to_chars ignores the locale.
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
                // The three-digit code keeps a following digit out of the escape: byte 1 then '2'
                // becomes "\0012", read as \001 and '2'. For "///" the second '/' becomes "\047",
                // so the third follows a '7' and stays as it is; the output never holds "//".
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
        // p[1] looks one byte ahead, so only the first '/' of a pair is rejected; the range
        // excludes the blank, '~', DEL and bytes above 0x7E.
        if (c < 0x21 || c > 0x7D || (c == '/' && p[1] == '/')) return false;
    }
    return true;
}

// ---- The file ---------------------------------------------------------------------

CLShaderOutput::CLShaderOutput() : m_file(SaveOptions()) {}

atomicFileOptions_t CLShaderOutput::SaveOptions() {
    atomicFileOptions_t options;
    options.keepTargetMode = true;  // the saved file keeps the permissions of the one it replaces
    return options;
}

bool CLShaderOutput::Open(const char* path) {
    // Resets everything, so reopening drops any earlier temporary file and buffered text.
    m_file.Abandon();
    m_text.clear();
    m_opened = false;
    m_error = 0;
    if (!path || !*path) return Fail(ENOENT);
    std::string target = path;
    // A target that is a symbolic link is written through to the file it
    // names, as editors do; the link stays a link.
    struct stat link;
    // lstat rather than stat, so the link itself is seen; realpath follows the whole chain, and a
    // link to a missing file fails with its errno.
    if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path, nullptr);
        if (!resolved) return Fail(errno);
        target = resolved;
        std::free(resolved);
    }
    // When m_file fails, m_error stays 0 and GetErrorText reports the file writer's text.
    m_opened = m_file.Open(target);
    return m_opened;
}

void CLShaderOutput::Flush() {
    if (!m_opened || m_text.empty()) return;
    m_file.Write(m_text);
    m_text.clear();
}

bool CLShaderOutput::Commit() {
    if (!m_opened) return false;
    Flush();
    // Cleared before committing, so a later Flush writes nothing and a second Commit returns
    // false.
    m_opened = false;
    return m_file.Commit();
}

bool CLShaderOutput::Fail(int error) {
    // Only the first error number is kept; later failures leave it.
    if (m_error == 0) m_error = error;
    return false;
}

std::string CLShaderOutput::GetErrorText() const {
    return m_error != 0 ? std::strerror(m_error) : m_file.GetErrorText();
}
