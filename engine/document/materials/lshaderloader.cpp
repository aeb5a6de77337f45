// The .lshader reader: cuts a file into "#shader" / "#endshader" blocks,
// runs each block's body in the script host's sandbox over the constants
// table of g_shaderKeyTable, and hands the tables it built to the stage
// table reader. No GL calls. No wx.
//
// Sections: constants table and registration; lines; blocks; LoadFile.
#include "document/materials/lshaderloader.h"

#include <lua.hpp>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <string>
#include <string_view>

#include "document/core/console.h"
#include "document/core/fileobject.h"
#include "document/materials/lshadertablereader.h"
#include "document/materials/shadermanager.h"
#include "document/materials/tablebounds.h"
#include "document/script/scriptmanager.h"
#include "document/shader/shaderkeys.h"
#include "document/system/asciifold.h"

namespace {

// Registry key of the constants table (its address is the key).
char s_constantsKey;

// Bytes read from the file at a time.
constexpr size_t READ_CHUNK = 64 * 1024;

// Runs protected: builds the constants table and stores it in the registry.
int BuildConstants(lua_State* L) {
    int rows = 0;
    while (g_shaderKeyTable[rows].key) ++rows;
    lua_createtable(L, 0, rows);
    for (const shaderKey_t* row = g_shaderKeyTable; row->key; ++row) {
        lua_pushinteger(L, row->value);
        lua_setfield(L, -2, row->key);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_constantsKey);
    return 0;
}

}  // namespace

// ---- Constants table and registration -------------------------------------

bool CLShaderLoader::Init() { return Loader_BuildConstants(&BuildConstants, "the .lshader constants"); }

bool CLShaderLoader::PushConstants(lua_State* L) {
    if (!lua_checkstack(L, 2)) return false;
    // A restarted script host has a new state without the table.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &s_constantsKey) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    if (!Init()) return false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &s_constantsKey);
    return true;
}

void CLShaderLoader::Register() {
    CShaderManager::GetInstance()->SetLoader("lshader", &CLShaderLoader::LoadFile);
}

namespace {

// ---- Lines -------------------------------------------------------------------

// Character classes of the line builder.
enum eCharClass : unsigned char {
    eCharClass_Ignored = 0,  // other control bytes, "~", DEL, bytes 0x80 to 0xFF
    eCharClass_Text = 1,     // "!" to "}"
    eCharClass_Blank = 2,    // space, TAB, CR
    eCharClass_EndOfLine = 3,
};

struct charClassTable_t {
    unsigned char classes[256];
    bool runPart[256];  // Text or Blank, but not "/", which may start a comment
    constexpr charClassTable_t() : classes(), runPart() {
        for (int c = 0x21; c <= 0x7D; ++c) classes[c] = eCharClass_Text;
        classes[' '] = classes['\t'] = classes['\r'] = eCharClass_Blank;
        classes['\n'] = eCharClass_EndOfLine;
        for (int c = 0; c < 256; ++c)
            runPart[c] = c != '/' && (classes[c] == eCharClass_Text || classes[c] == eCharClass_Blank);
    }
};
constexpr charClassTable_t CHAR_CLASSES;

// Builds the lines of a file from its bytes: letters keep their case;
// ignored bytes are dropped; "//" starts a comment that runs to the end of
// the line (inside Lua strings too); blanks at the start of a line are
// dropped; lines left empty are skipped. Lines are numbered as in the file,
// from 1.
class CLineBuilder {
public:
    // Calls sink(line, line number) for every line with content.
    template <class Sink>
    void Feed(const unsigned char* bytes, size_t count, Sink&& sink) {
        const unsigned char* const end = bytes + count;
        for (const unsigned char* p = bytes; p < end; ++p) {
            if (m_comment) {
                p = SkipComment(p, end);
                if (p == end) break;
            }
            const unsigned char c = *p;
            if (!m_heldSlash && m_line.empty() && CHAR_CLASSES.classes[c] == eCharClass_Blank) {
                // Blanks that start a line are dropped.
                while (p + 1 < end && CHAR_CLASSES.classes[p[1]] == eCharClass_Blank) ++p;
                m_lineStarted = true;
                continue;
            }
            if (!m_heldSlash && CHAR_CLASSES.runPart[c]) {
                // A run of characters that are added as they are.
                const unsigned char* runEnd = RunEnd(p + 1, end);
                m_line.append(reinterpret_cast<const char*>(p), static_cast<size_t>(runEnd - p));
                m_lineStarted = true;
                p = runEnd - 1;
                continue;
            }
            if (c != '\n') m_lineStarted = true;
            if (m_heldSlash) {
                m_heldSlash = false;
                if (c == '/') {
                    m_comment = true;
                    continue;
                }
                m_line.push_back('/');
            }
            if (c == '/') {
                m_heldSlash = true;
                continue;
            }
            switch (CHAR_CLASSES.classes[c]) {
                case eCharClass_Text:
                    m_line.push_back(static_cast<char>(c));
                    break;
                case eCharClass_Blank:
                    if (!m_line.empty()) m_line.push_back(static_cast<char>(c));
                    break;
                case eCharClass_EndOfLine:
                    EndLine(sink);
                    break;
                default:
                    break;
            }
        }
    }
    // Ends the last line at the end of the file.
    template <class Sink>
    void Finish(Sink&& sink) {
        if (m_heldSlash && !m_comment) m_line.push_back('/');
        m_heldSlash = false;
        if (!m_line.empty()) sink(m_line, m_lineNumber);
    }
    // The last line of the file read so far (1 for an empty file).
    int LastLine() const {
        return m_lineStarted || m_lineNumber == 1 ? m_lineNumber : m_lineNumber - 1;
    }

private:
    // The first byte from p on that is not part of a run (or end).
    static const unsigned char* RunEnd(const unsigned char* p, const unsigned char* end) {
#ifdef __SSE2__
        // Sixteen bytes at a time: a run part is "!" to "}" other than "/",
        // or a blank.
        const __m128i first = _mm_set1_epi8(0x21), span = _mm_set1_epi8(0x7D - 0x21);
        const __m128i slash = _mm_set1_epi8('/'), space = _mm_set1_epi8(' ');
        const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r');
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i offset = _mm_sub_epi8(bytes, first);
            const __m128i text = _mm_andnot_si128(
                _mm_cmpeq_epi8(bytes, slash),
                _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset));
            const __m128i blank = _mm_or_si128(
                _mm_cmpeq_epi8(bytes, space),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, cr)));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(text, blank)));
            if (mask != 0xFFFF) return p + __builtin_ctz(~mask);
        }
#endif
        while (p < end && CHAR_CLASSES.runPart[*p]) ++p;
        return p;
    }

    // Inside a comment every byte up to the line break is dropped. Returns
    // the line break, or end when the comment goes on past these bytes.
    const unsigned char* SkipComment(const unsigned char* p, const unsigned char* end) {
        const void* lineBreak = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const unsigned char* stop = lineBreak ? static_cast<const unsigned char*>(lineBreak) : end;
        if (stop != p) m_lineStarted = true;
        m_heldSlash = false;
        return stop;
    }

    template <class Sink>
    void EndLine(Sink&& sink) {
        if (!m_line.empty()) sink(m_line, m_lineNumber);
        m_line.clear();
        m_comment = false;
        ++m_lineNumber;
        m_lineStarted = false;
    }

    std::string m_line;
    bool m_comment = false;    // in a "//" comment
    bool m_heldSlash = false;  // a "/" waits for the next byte
    int m_lineNumber = 1;      // line of the file being read
    bool m_lineStarted = false;  // a byte of m_lineNumber has been read
};

bool IsBlank(char c) {
    return CHAR_CLASSES.classes[static_cast<unsigned char>(c)] == eCharClass_Blank;
}

// The first two words of a line (runs of non-blank characters); the result
// is the number of words, 3 meaning three or more.
int SplitWords(std::string_view line, std::string_view* words) {
    int count = 0;
    size_t i = 0;
    while (count < 3) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (count < 2) words[count] = line.substr(start, i - start);
        ++count;
    }
    return count;
}

// Whether word equals lower (lower case) when its letters are lowered.
bool IsWord(std::string_view word, std::string_view lower) { return Ascii_EqualIgnoringCase(word, lower); }

// ---- Blocks ------------------------------------------------------------------

// The reader's state for one file.
class CBlockReader {
public:
    CBlockReader(const char* path, int constantsIndex)
        : m_path(path),
          m_constantsIndex(constantsIndex),
          m_chunkName("@" + std::string(path) + " (#shader at line "),
          m_chunkPrefix(m_chunkName.size()) {}

    void HandleLine(const std::string& line, int lineNumber);
    // Reports a block still open at the end of the file.
    void Finish(int lineNumber) const;
    int Count() const { return m_count; }

private:
    void BeginBlock(const std::string& name, int lineNumber);
    void AppendBody(const std::string& line, int lineNumber);
    void RunBlock(int lineNumber);
    void ReadTables(lua_State* L, int environment, int lineNumber);

    const char* m_path;
    int m_constantsIndex;       // stack index of the constants table
    bool m_inBlock = false;
    CShader* m_shader = nullptr;  // null in a block that is skipped
    std::string m_chunkName;    // the chunk name of the current block
    size_t m_chunkPrefix;       // length of m_chunkName's part naming the file
    std::string m_body;         // Lua text of the current block
    int m_blockLine = 0;        // line of the current block's "#shader"
    int m_bodyLines = 0;        // line breaks in m_body
    int m_count = 0;            // shaders begun
    CValueBudget m_values{LSHADER_MAX_FILE_VALUES};  // uniform values the file may still hold
};

void CBlockReader::HandleLine(const std::string& line, int lineNumber) {
    // Lines start with a non-blank; only "#" lines can open or close a block.
    if (line[0] != '#') {
        if (m_inBlock) AppendBody(line, lineNumber);
        return;
    }
    std::string_view words[2];
    const int count = SplitWords(line, words);
    if (!m_inBlock) {
        if (count == 2 && IsWord(words[0], "#shader")) BeginBlock(Ascii_Lowered(std::string(words[1])), lineNumber);
        return;
    }
    if (count == 1 && IsWord(words[0], "#endshader"))
        RunBlock(lineNumber);
    else
        AppendBody(line, lineNumber);
}

void CBlockReader::BeginBlock(const std::string& name, int lineNumber) {
    m_inBlock = true;
    m_blockLine = lineNumber;
    m_bodyLines = 0;
    m_body.clear();
    CShaderManager* manager = CShaderManager::GetInstance();
    if (!CShaderManager::FileNameFits(name.c_str())) {
        CConsole::GetInstance()->PrintError("%s ^13(%s, line: %i).\n",
                                            CShaderManager::DescribeLongName(name.c_str()).c_str(), m_path,
                                            lineNumber);
        m_shader = nullptr;
        return;
    }
    const CShader* existing = manager->FindShader(name.c_str());
    if (existing && (existing->m_numFixedStages > 0 || existing->m_numGLSLStages > 0)) {
        CConsole::GetInstance()->PrintError(
            "A shader with this name already exists ^13(%s, line: %i).\n", m_path, lineNumber);
        m_shader = nullptr;
        return;
    }
    m_shader = manager->CreateShader(name.c_str());
    if (!m_shader) return;
    m_shader->Reset();
    ++m_count;
}

// Appends a body line so that line n of the body is line n of the file
// after the "#shader" line: skipped lines become empty ones.
void CBlockReader::AppendBody(const std::string& line, int lineNumber) {
    if (!m_shader) return;
    const int wanted = lineNumber - m_blockLine - 1;
    if (wanted > m_bodyLines) {
        m_body.append(static_cast<size_t>(wanted - m_bodyLines), '\n');
        m_bodyLines = wanted;
    }
    m_body += line;
    m_body += '\n';
    ++m_bodyLines;
}

void CBlockReader::RunBlock(int lineNumber) {
    m_inBlock = false;
    if (!m_shader) return;
    const std::string& body = m_body;  // emptied by the next BeginBlock

    CScriptManager* scripts = CScriptManager::GetInstance();
    lua_State* L = scripts->GetState();
    const int top = lua_gettop(L);
    // Lua's messages read "<file> (#shader at line N):<line in the block>:".
    m_chunkName.resize(m_chunkPrefix);
    m_chunkName += std::to_string(m_blockLine);
    m_chunkName += ')';
    if (!scripts->RunSandboxed(body.data(), body.size(), m_chunkName.c_str(), m_constantsIndex)) {
        if (scripts->GetLastSandboxFailure() == CScriptManager::eSandboxFailure_Compile)
            CConsole::GetInstance()->PrintError(
                "Scripting error occured during shader parsing ^13(%s, line: %i).\n", m_path,
                lineNumber);
        return;
    }
    ReadTables(L, lua_gettop(L), lineNumber);
    lua_settop(L, top);
}

// Reads "fixed" and "glsl" from the block's environment table. At most
// LOADER_MAX_BLOCK_MESSAGES errors are printed; one line counts the rest.
void CBlockReader::ReadTables(lua_State* L, int environment, int lineNumber) {
    lua_pushliteral(L, "fixed");
    if (lua_rawget(L, environment) != LUA_TTABLE) {
        CConsole::GetInstance()->PrintError(
            "No fixed path defined for shader ^13(%s, line: %i).\n", m_path, lineNumber);
        return;
    }
    CMessageLimiter messages;
    const CLShaderTableReader tables(L, m_path, m_shader->GetName(), messages, m_values);
    tables.ReadFixedList(-1, m_shader);
    lua_pushliteral(L, "glsl");
    if (lua_rawget(L, environment) == LUA_TTABLE) tables.ReadGLSLList(-1, m_shader);
    if (messages.Suppressed() > 0)
        messages.Finish((std::string(m_path) + ", shader: " + m_shader->GetName()).c_str());
}

void CBlockReader::Finish(int lineNumber) const {
    if (m_inBlock)
        CConsole::GetInstance()->PrintError(
            "Unexpected end of file, shader not closed ^13(%s, line: %i).\n", m_path, lineNumber);
}

// Feeds the whole file to the line builder; false on a read error.
bool ReadLines(CFileObject& file, CBlockReader& reader) {
    CLineBuilder lines;
    auto sink = [&](const std::string& line, int lineNumber) {
        reader.HandleLine(line, lineNumber);
    };
    std::string chunk(READ_CHUNK, '\0');
    for (;;) {
        const int count = file.Read(chunk.data(), chunk.size());
        if (count > 0)
            lines.Feed(reinterpret_cast<const unsigned char*>(chunk.data()),
                       static_cast<size_t>(count), sink);
        if (count < static_cast<int>(chunk.size())) {
            if (count < 0 || !file.IsEOF()) return false;
            break;
        }
    }
    lines.Finish(sink);
    reader.Finish(lines.LastLine());
    return true;
}

}  // namespace

// ---- LoadFile ----------------------------------------------------------------

bool CLShaderLoader::LoadFile(const char* path) {
    CConsole* console = CConsole::GetInstance();
    CScriptManager* scripts = CScriptManager::GetInstance();
    lua_State* L = scripts->GetState();  // reports a script host that is not running
    if (!L) return false;
    if (!path) path = "";
    CFileObject file(eFileType_STD);
    if (!file.Open(path, "rb")) {
        console->PrintError("Unable to open shader file %s.\n", path);
        return false;
    }
    if (!PushConstants(L)) return false;

    // Script errors are reported, not fatal, while the file is read. The
    // guard also puts the Lua stack and the flag back when an allocation
    // failure ends the reading early.
    struct restore_t {
        lua_State* L;
        int top;
        CScriptManager* scripts;
        bool errorsFatal;
        ~restore_t() {
            lua_settop(L, top);
            scripts->m_errorsFatal = errorsFatal;
        }
    } restore{L, lua_gettop(L) - 1, scripts, scripts->m_errorsFatal};
    scripts->m_errorsFatal = false;
    CBlockReader reader(path, lua_gettop(L));
    const bool read = ReadLines(file, reader);
    if (!read) console->PrintError("Unable to read shader file %s.\n", path);
    if (reader.Count() != 0)
        console->Print(" ^5- ^15Shader: ^13%s^15, %i shader(s) parsed.^15\n", path, reader.Count());
    return read;
}
