// CLShaderOutput: the text of an .lshader file being written: lines with
// TAB indentation from a small printf-like format whose numbers do not
// depend on the process locale, names as Lua strings that read back
// unchanged, and the save that never destroys the file it replaces.
// No GL. No wx.
#pragma once
#include <cstdarg>
#include <string>

#include "core/console.h"  // VANTREL_PRINTF

class CLShaderOutput {
public:
    // Formats with "%s" (text as given), "%i" / "%d" (int), "%f" (six
    // decimals and a '.', whatever the locale; infinities and NaN as the Lua
    // expressions "(1/0)", "(-1/0)" and "(0/0)") and "%%". There is no
    // length limit.
    // Line: the current indentation, then the text. Raw: the text alone.
    void Line(const char* format, ...) VANTREL_PRINTF(2, 3);
    void Raw(const char* format, ...) VANTREL_PRINTF(2, 3);

    void SetIndent(int level) { m_indent = level < 0 ? 0 : level; }
    void Indent() { ++m_indent; }
    void Outdent() { SetIndent(m_indent - 1); }
    int GetIndent() const { return m_indent; }

    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

    // The text of a Lua string literal (without the quotes) that reads back
    // as text after the .lshader line reader: '"', '\\' and control
    // characters are escaped, and so are the bytes the line reader drops
    // ('~', DEL, bytes 0x80 to 0xFF) and the second '/' of "//". Text
    // without such characters is returned as it is.
    static std::string Escaped(const std::string& text);
    // Whether text survives the line reader as one word: not empty, only
    // characters from '!' to '}', and no "//".
    static bool IsReadableWord(const char* text);

    // Writes text to path through a temporary file beside it, which is
    // flushed, closed and renamed over path; on any failure the temporary
    // file is removed, path keeps its old content and false is returned.
    // An existing file's permissions are kept.
    static bool SaveText(const char* path, const std::string& text);

private:
    void AppendFormatted(const char* format, va_list args);
    void AppendFloat(double value);
    void AppendInt(int value);

    std::string m_text;
    int m_indent = 0;  // TAB characters before each Line
};
