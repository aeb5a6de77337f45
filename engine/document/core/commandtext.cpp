// Word splitting for command lines and the line reader for command files.
// No GL. No wx. No VFS.
#include "document/core/commandtext.h"

#include "document/system/asciifold.h"

namespace {

// Character classes of command-file bytes.
enum eCharClass {
    eCharClass_Ignored = 0,  // control characters, the tilde and above
    eCharClass_Text = 1,     // printable characters from space to '}'
    eCharClass_Blank = 2,    // space and tab
    eCharClass_LineEnd = 3,  // line feed and carriage return
    eCharClass_Number = 4,   // '-', '.', '0' to '8'; read like text
    eCharClass_Comment = 5,  // '#'
};

struct charClassTable_t {
    unsigned char classes[256];
    charClassTable_t() {
        for (int c = 0; c < 256; ++c)
            classes[c] = (c >= ' ' && c <= '}') ? eCharClass_Text : eCharClass_Ignored;
        classes[static_cast<unsigned char>(' ')] = eCharClass_Blank;
        classes[static_cast<unsigned char>('\t')] = eCharClass_Blank;
        classes[static_cast<unsigned char>('\n')] = eCharClass_LineEnd;
        classes[static_cast<unsigned char>('\r')] = eCharClass_LineEnd;
        classes[static_cast<unsigned char>('-')] = eCharClass_Number;
        classes[static_cast<unsigned char>('.')] = eCharClass_Number;
        for (char c = '0'; c <= '8'; ++c) classes[static_cast<unsigned char>(c)] = eCharClass_Number;
        classes[static_cast<unsigned char>('#')] = eCharClass_Comment;
    }
};

const charClassTable_t g_charClasses;

// Reads a quoted section starting just after its opening quote and appends
// its text to word. Returns the position after the closing quote, or the end
// of the line when the quote is never closed (closed is then false).
const char* ReadQuoted(const char* p, std::string& word, bool& closed) {
    while (*p && *p != '"') {
        if (*p == '\\' && p[1] == '"') {
            word += '"';
            p += 2;
        } else {
            word += *p++;
        }
    }
    closed = *p == '"';
    return closed ? p + 1 : p;
}

}  // namespace

std::vector<std::string> Command_SplitWords(const char* line) {
    std::vector<std::string> words;
    if (!line) return words;
    const char* p = line;
    std::string word;
    while (*p) {
        if (*p == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            ++p;
        } else if (*p == '"') {
            // A closed quoted section ends its word, which is kept even when
            // empty; an unclosed one runs to the end of the line.
            bool closed = false;
            p = ReadQuoted(p + 1, word, closed);
            if (closed) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += *p++;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string Command_ToKey(const char* name) {
    return Ascii_Lowered(name ? name : "");
}

bool CCommandFileReader::Feed(unsigned char byte) {
    switch (g_charClasses.classes[byte]) {
    case eCharClass_Blank:
        if (!m_line.empty() && !m_comment) Append(static_cast<char>(byte));
        return false;
    case eCharClass_LineEnd: {
        const bool finished = EndLine();
        m_comment = false;
        return finished;
    }
    case eCharClass_Comment:
        m_comment = true;
        return false;
    case eCharClass_Text:
    case eCharClass_Number:
        if (!m_comment) Append(static_cast<char>(byte));
        return false;
    default:
        return false;
    }
}

bool CCommandFileReader::Finish() {
    m_comment = false;
    return EndLine();
}

void CCommandFileReader::Append(char c) {
    // One character past the limit is enough for the line to be refused as
    // too long; keeping more would only grow memory on a runaway line.
    if (m_line.size() <= COMMAND_MAX_LENGTH) m_line += c;
}

bool CCommandFileReader::EndLine() {
    if (m_line.empty()) return false;
    m_finished.swap(m_line);
    m_line.clear();
    return true;
}
