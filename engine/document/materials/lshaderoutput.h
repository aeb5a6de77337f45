// CLShaderOutput: an .lshader file being written: lines with TAB
// indentation from a small printf-like format whose numbers do not depend
// on the process locale, names as Lua strings that read back unchanged, and
// a save that never destroys the file it replaces: the text goes to a
// temporary file beside the target, which replaces the target only once it
// is complete and on disk. No GL. No wx.
#pragma once
#include <cstdarg>
#include <string>

#include "document/core/atomicfile.h"
#include "document/core/console.h"  // VANTREL_PRINTF

class CLShaderOutput {
public:
    // A save that is not committed leaves no temporary file.
    CLShaderOutput();
    CLShaderOutput(const CLShaderOutput&) = delete;
    CLShaderOutput& operator=(const CLShaderOutput&) = delete;

    // Creates the temporary file in the folder of path (of the file path
    // names when it is a symbolic link, which is written through); false
    // when it cannot be created. Without Open the text stays in memory
    // (TakeText).
    bool Open(const char* path);
    // The text written so far, when no file was opened.
    std::string TakeText() { return std::move(m_text); }
    // Writes what is left, syncs and closes the temporary file, renames it
    // over the target (keeping an existing target's permissions) and syncs
    // the folder, so the new name survives a crash. On a failure before the
    // rename the temporary file is removed, the target keeps its old content
    // and false is returned; a folder that cannot be synced gives false too.
    bool Commit();
    // The system's text for the first failure of Open or Commit.
    std::string GetErrorText() const;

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

    // The text of a Lua string literal (without the quotes) that reads back
    // as text after the .lshader line reader: '"', '\\' and control
    // characters are escaped, and so are the bytes the line reader drops
    // ('~', DEL, bytes 0x80 to 0xFF) and the second '/' of "//". Text
    // without such characters is returned as it is.
    static std::string Escaped(const std::string& text);
    // Whether text survives the line reader as one word: not empty, only
    // characters from '!' to '}', and no "//".
    static bool IsReadableWord(const char* text);

private:
    void AppendFormatted(const char* format, va_list args);
    void AppendFloat(double value);
    void AppendInt(int value);
    // Writes the buffered text to the temporary file.
    void Flush();
    static atomicFileOptions_t SaveOptions();
    // Keeps the first error number of Open; always false.
    bool Fail(int error);

    std::string m_text;         // text not yet written to the file
    int m_indent = 0;           // TAB characters before each Line
    CAtomicFile m_file;         // the temporary file and the target it replaces
    bool m_opened = false;      // Open made the temporary file; Commit not yet called
    int m_error = 0;            // errno of a failure before the file was made; 0 when none
};
