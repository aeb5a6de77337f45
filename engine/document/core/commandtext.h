// Reading command text: splitting one command line into words, and cutting
// the bytes of a command file into command lines. No GL. No wx. No VFS.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The longest command line in characters (without the terminator).
constexpr size_t COMMAND_MAX_LENGTH = 1024;

// Splits a line into words. Spaces separate words (runs of spaces count as
// one; tabs are ordinary characters). A double quote opens a quoted section
// that runs to the next double quote, may hold spaces and, inside it only,
// \" stands for a double quote; the word ends at the closing quote and is
// kept even when empty. A quote in the middle of a word continues that word.
std::vector<std::string> Command_SplitWords(const char* line);

// The lookup key of a command or variable name: ASCII letters lower-cased.
std::string Command_ToKey(const char* name);

// Cuts command-file bytes into lines: control characters, the tilde and bytes
// from 128 up are dropped, blanks are kept only after the line has text, a
// number sign hides the rest of its line, and empty lines are skipped.
class CCommandFileReader {
public:
    // Feeds one byte; true when it finished a line, which Line() then holds
    // until the next Feed.
    bool Feed(unsigned char byte);
    // Ends the text; true when a last unfinished line is now in Line().
    bool Finish();
    const std::string& Line() const { return m_finished; }

private:
    void Append(char c);
    bool EndLine();

    std::string m_line;      // the line being read
    std::string m_finished;  // the last finished line
    bool m_comment = false;  // inside a comment until the line ends
};
