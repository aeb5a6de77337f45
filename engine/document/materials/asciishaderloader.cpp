// CASCIIShaderLoader: reading lines, splitting tokens, brackets, beginning
// and closing shaders, shader commands and messages. Stage commands are in
// asciishaderloader_stage.cpp. No GL calls. No wx.
//
// Sections: start-up and registration; loading a file; lines and tokens;
// brackets and shaders; shader commands; tokens, numbers and messages.
#include "document/materials/asciishaderloader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "document/core/console.h"
#include "document/core/fileobject.h"
#include "document/materials/shadermanager.h"
#include "document/materials/textnumber.h"
#include "document/system/asciifold.h"

unsigned char CASCIIShaderLoader::s_classes[256];
unsigned char CASCIIShaderLoader::s_lineBytes[256];
bool CASCIIShaderLoader::s_initialized = false;

// ---- start-up and registration ---------------------------------------------

CASCIIShaderLoader& CASCIIShaderLoader::Instance() {
    static CASCIIShaderLoader loader;
    return loader;
}

void CASCIIShaderLoader::Init() {
    for (int byte = 0; byte < 256; ++byte)
        s_classes[byte] = byte >= 0x20 && byte <= 0x7D ? eCharClass_Token : eCharClass_Ignored;
    s_classes[static_cast<unsigned char>(' ')] = eCharClass_Blank;
    s_classes[static_cast<unsigned char>('\t')] = eCharClass_Blank;
    s_classes[static_cast<unsigned char>('\r')] = eCharClass_Blank;
    s_classes[static_cast<unsigned char>('\n')] = eCharClass_EndOfLine;
    for (int digit = '0'; digit <= '9'; ++digit) s_classes[digit] = eCharClass_Numeric;
    s_classes[static_cast<unsigned char>('-')] = eCharClass_Numeric;
    s_classes[static_cast<unsigned char>('.')] = eCharClass_Numeric;
    s_classes[static_cast<unsigned char>('#')] = eCharClass_Comment;
    for (int byte = 0; byte < 256; ++byte) {
        static const unsigned char LINE_CODES[] = {eLineByte_Ignore,    0, eLineByte_Blank,
                                                   eLineByte_EndOfLine, 0, eLineByte_Comment};
        const unsigned char kind = s_classes[byte];
        if (byte >= 0x80)
            s_lineBytes[byte] = eLineByte_Drop;
        else if (kind == eCharClass_Token || kind == eCharClass_Numeric)
            s_lineBytes[byte] = static_cast<unsigned char>(Ascii_Lower(static_cast<char>(byte)));
        else
            s_lineBytes[byte] = LINE_CODES[kind];
    }
    s_lineBytes[static_cast<unsigned char>('/')] = eLineByte_Slash;
    Instance().m_shader = nullptr;
    Instance().m_stage = nullptr;
    s_initialized = true;
}

void CASCIIShaderLoader::Register() {
    CShaderManager::GetInstance()->SetLoader("shader", &CASCIIShaderLoader::LoadFile);
}

// ---- loading a file --------------------------------------------------------

bool CASCIIShaderLoader::LoadFile(const char* path) {
    if (!s_initialized) Init();
    return Instance().Load(path ? path : "");
}

void CASCIIShaderLoader::ResetState(const char* path) {
    m_shaderCount = 0;
    m_shader = nullptr;
    m_shaderRefused = false;
    m_stage = nullptr;
    m_inBody = false;
    m_inStage = false;
    m_fileName = path;
    m_lineNumber = 1;
    m_lineLength = 0;
    m_numTokens = 0;
    m_blockEnd = 0;
    m_readFailed = false;
}

bool CASCIIShaderLoader::Load(const char* path) {
    CFileObject file(eFileType_STD);
    if (!file.Open(path, "rt")) {
        CConsole::GetInstance()->PrintError("Unable to load shader file %s.\n", path);
        return false;
    }
    ResetState(path);
    m_file = &file;
    m_block.reset(new char[ASCII_READ_BLOCK_SIZE + 1]);
    lineState_t state;
    while (FillBlock()) ScanBlock(state);
    // The end of the file ends the last line; a "/" held there is dropped.
    if (state.inToken) {
        lineCursor_t cursor = {m_line.get(), m_line.get() + m_lineLength, state};
        EndToken(cursor);
        ++m_lineLength;
    }
    if (m_lineLength != 0) FinishLine();
    if (m_inBody || m_inStage) Report(MSG_END_OF_FILE);
    file.Close();
    m_file = nullptr;
    // A long line or a large block must not stay allocated between files.
    m_line.reset();
    m_lineCapacity = m_lineLength = 0;
    m_block.reset();
    if (m_readFailed) {
        CConsole::GetInstance()->PrintError("Unable to load shader file %s.\n", path);
        return false;
    }
    if (m_shaderCount != 0)
        CConsole::GetInstance()->Print(" ^5- ^15Shader: ^13%s^15, %i shader(s) parsed.^15\n", path,
                                       m_shaderCount);
    return true;
}

// ---- lines and tokens ------------------------------------------------------

bool CASCIIShaderLoader::FillBlock() {
    const int count = m_file->Read(m_block.get(), ASCII_READ_BLOCK_SIZE);
    if (count <= 0) {
        // A read that fails before the end (a folder, an I/O error) is not
        // the end of the file.
        if (!m_file->IsEOF()) m_readFailed = true;
        return false;
    }
    m_blockEnd = static_cast<size_t>(count);
    m_block[m_blockEnd] = '\0';  // the sentinel ScanBlock stops at
    return true;
}

void CASCIIShaderLoader::FinishLine() {
    for (size_t i = 0; i < m_numTokens && i < ASCII_MAX_LINE_TOKENS; ++i)
        m_tokens[i].text = m_line.get() + m_tokenStarts[i];
    ProcessLine();
    if (m_lineNumber < INT_MAX) ++m_lineNumber;
    m_lineLength = 0;
    m_numTokens = 0;
}

void CASCIIShaderLoader::ReserveLine(size_t count) {
    const size_t needed = m_lineLength + count + 1;
    if (needed <= m_lineCapacity) return;
    const size_t capacity = std::max(needed, m_lineCapacity * 2);
    std::unique_ptr<char[]> line(new char[capacity]);
    if (m_lineLength != 0) std::memcpy(line.get(), m_line.get(), m_lineLength);
    m_line = std::move(line);
    m_lineCapacity = capacity;
}

inline void CASCIIShaderLoader::BeginToken(lineCursor_t& cursor) {
    if (cursor.inToken) return;
    cursor.inToken = true;
    if (m_numTokens < ASCII_MAX_LINE_TOKENS)
        m_tokenStarts[m_numTokens] = static_cast<size_t>(cursor.out - cursor.line);
}

inline void CASCIIShaderLoader::EndToken(lineCursor_t& cursor) {
    if (!cursor.inToken) return;
    cursor.inToken = false;
    if (m_numTokens < ASCII_MAX_LINE_TOKENS)
        m_tokens[m_numTokens].length = static_cast<size_t>(cursor.out - cursor.line) - m_tokenStarts[m_numTokens];
    ++m_numTokens;
    *cursor.out++ = '\0';
}

inline void CASCIIShaderLoader::Keep(lineCursor_t& cursor, char character) {
    BeginToken(cursor);
    *cursor.out++ = character;
}

// A byte that does not continue a run of kept bytes; next is the byte after
// it (or the sentinel).
inline void CASCIIShaderLoader::ScanByte(lineCursor_t& cursor, unsigned char kind, unsigned char next) {
    if (kind == eLineByte_Drop) return;
    if (cursor.heldSlash) {
        cursor.heldSlash = false;
        if (kind == eLineByte_Slash) {
            cursor.comment = true;
            return;
        }
        Keep(cursor, '/');
    }
    switch (kind) {
    case eLineByte_Blank: EndToken(cursor); break;
    case eLineByte_EndOfLine:
        cursor.comment = false;
        if (cursor.out == cursor.line) break;
        EndToken(cursor);
        m_lineLength = static_cast<size_t>(cursor.out - cursor.line);
        FinishLine();
        cursor.out = cursor.line;
        break;
    case eLineByte_Comment: cursor.comment = true; break;
    case eLineByte_Slash:
        // A "/" before a kept byte is a character at once.
        if (s_lineBytes[next] >= eLineByte_FirstKept)
            Keep(cursor, '/');
        else
            cursor.heldSlash = true;
        break;
    case eLineByte_Ignore: break;
    default: Keep(cursor, static_cast<char>(kind)); break;  // kept after a held "/"
    }
}

// Lowers letters, drops comments, and drops bytes 0x80 to 0xFF as if they
// were not there (a "/" held before one still starts a comment with the "/"
// after it). Blanks end tokens: the line holds each token followed by a NUL
// and counts tokens beyond the kept ones. Each line with content is
// processed as soon as it ends; one that goes on past the block stays in
// the line buffer with its state.
void CASCIIShaderLoader::ScanBlock(lineState_t& state) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_block.get());
    const unsigned char* const end = p + m_blockEnd;  // *end: a sentinel, never kept
    // Each byte adds at most one character; a held "/" and the NUL that ends
    // the last token at the end of the file may add one more each.
    ReserveLine(m_blockEnd + 2);
    lineCursor_t cursor = {m_line.get(), m_line.get() + m_lineLength, state};
    while (p != end) {
        if (cursor.comment) {
            // Nothing but the end of the line matters in a comment.
            p = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!p) break;
            cursor.heldSlash = false;
        }
        if (!cursor.heldSlash && s_lineBytes[*p] >= eLineByte_FirstKept) {
            // Runs of kept bytes are most of a file; the sentinel ends one.
            BeginToken(cursor);
            for (unsigned char kept; (kept = s_lineBytes[*p]) >= eLineByte_FirstKept; ++p)
                *cursor.out++ = static_cast<char>(kept);
            if (p == end) break;
        }
        const unsigned char kind = s_lineBytes[*p++];
        ScanByte(cursor, kind, *p);
    }
    state = cursor;
    m_lineLength = static_cast<size_t>(cursor.out - cursor.line);
}

// ---- brackets and shaders --------------------------------------------------

void CASCIIShaderLoader::ProcessLine() {
    if (m_numTokens == 0) return;
    if (m_numTokens == 1 && Token(0).length == 1)
        ProcessBracket(Token(0).text[0]);
    else if (m_inStage)
        StageCommand();
    else if (m_inBody)
        ShaderCommand();
    else
        BeginShader();
}

void CASCIIShaderLoader::ProcessBracket(char bracket) {
    if (bracket == '{') {
        if (m_inStage)
            Report(MSG_BRACKET);
        else if (m_inBody)
            OpenStage();
        else
            m_inBody = true;
    } else if (bracket == '}') {
        if (m_inStage)
            m_inStage = false;
        else if (m_inBody)
            CloseBody();
        else
            Report(MSG_BRACKET);
    }
    // Any other single character is ignored.
}

void CASCIIShaderLoader::BeginShader() {
    m_stage = nullptr;
    m_overrides = overrides_t();
    m_shaderRefused = !CShaderManager::FileNameFits(Token(0).text);
    if (m_shaderRefused) {
        // The shader is left out; its body is read and ignored.
        m_shader = nullptr;
        CConsole::GetInstance()->PrintError("%s ^13(%s, line: %i).\n",
                                            CShaderManager::DescribeLongName(Token(0).text).c_str(),
                                            m_fileName.c_str(), m_lineNumber);
        return;
    }
    m_shader = CShaderManager::GetInstance()->CreateShader(Token(0).text);
    if (!m_shader) return;  // the manager has reported why
    m_shader->Reset();
    if (m_shaderCount < INT_MAX) ++m_shaderCount;
}

// The stage is open even when it could not be created; its commands are
// then ignored.
void CASCIIShaderLoader::OpenStage() {
    m_stage = m_shader ? m_shader->AddFixedStage() : nullptr;
    if (!m_stage && !m_shaderRefused) Report(MSG_STAGE);  // a shader left out was reported already
    m_inStage = true;
}

void CASCIIShaderLoader::CloseBody() {
    m_inBody = false;
    if (!m_shader) return;
    const overrides_t& o = m_overrides;
    for (unsigned i = 0; i < m_shader->m_numFixedStages; ++i) {
        CShaderStageFixed* stage = m_shader->m_fixedStages[i];
        if (o.cullSet) {
            stage->m_cullFace = o.cullFace;
            stage->m_cull = o.cull;
        }
        if (o.depthTestSet) stage->m_depthTest = o.depthTest;
        if (o.depthWriteSet) stage->m_depthMask = o.depthWrite;
        if (o.lightingSet) stage->m_lighting = o.lighting;
    }
}

// ---- shader commands -------------------------------------------------------

void CASCIIShaderLoader::ShaderCommand() {
    const token_t& command = Token(0);
    if (std::strncmp(command.text, "editor_", 7) == 0 || std::strncmp(command.text, "qer_", 4) == 0)
        return;
    if (Is(command, "cull")) {
        if (m_numTokens < 2) {
            Report(MSG_PARAMETERS);
        } else if (Is(Token(1), "back")) {
            m_overrides.cullSet = true;
            m_overrides.cullFace = GL_BACK;
            m_overrides.cull = true;
        } else if (Is(Token(1), "front")) {
            m_overrides.cullSet = true;
            m_overrides.cullFace = GL_FRONT;
            m_overrides.cull = true;
        } else if (Is(Token(1), "none") || Is(Token(1), "disable")) {
            m_overrides.cullSet = true;
            m_overrides.cullFace = GL_BACK;
            m_overrides.cull = false;
        } else {
            Report(MSG_INVALID);
        }
    } else if (Is(command, "surfaceparm") && m_numTokens == 2) {
        SurfaceParm(Token(1));
    } else {
        Report(MSG_UNKNOWN);
    }
}

void CASCIIShaderLoader::SurfaceParm(const token_t& word) {
    overrides_t& o = m_overrides;
    if (Is(word, "noclip") || Is(word, "nonsolid")) {
        SetShaderFlag(&CShader::m_nonSolid, true);
    } else if (Is(word, "nodraw")) {
        SetShaderFlag(&CShader::m_noDraw, true);
    } else if (Is(word, "nodepthtest")) {
        o.depthTestSet = true;
        o.depthTest = false;
    } else if (Is(word, "nodepthwrite") || Is(word, "depthwrite")) {
        o.depthWriteSet = true;
        o.depthWrite = Is(word, "depthwrite");
    } else if (Is(word, "nolight")) {
        o.lightingSet = true;
        o.lighting = false;
    } else if (Is(word, "noocclude")) {
        SetShaderFlag(&CShader::m_occlude, false);
    } else if (Is(word, "nodepthpass") || Is(word, "trans")) {
        SetShaderFlag(&CShader::m_translucent, true);
    } else {
        Report(MSG_UNKNOWN);
    }
}

// A shader that could not be created has no flags to set.
void CASCIIShaderLoader::SetShaderFlag(bool CShader::*flag, bool value) {
    if (m_shader) m_shader->*flag = value;
}

// ---- tokens, numbers and messages ------------------------------------------

bool CASCIIShaderLoader::IsNumber(const token_t& token) {
    for (size_t i = 0; i < token.length; ++i)
        if (s_classes[static_cast<unsigned char>(token.text[i])] != eCharClass_Numeric) return false;
    return true;
}

float CASCIIShaderLoader::Value(size_t index) const {
    const token_t& token = Token(index);
    return Text_ToFloat(token.text, token.text + token.length);
}

bool CASCIIShaderLoader::ReadNumbers(size_t first, size_t count, float* values) const {
    for (size_t i = 0; i < count; ++i) {
        if (!IsNumber(Token(first + i))) {
            Report(MSG_DATATYPE);
            return false;
        }
        values[i] = Value(first + i);
    }
    return true;
}

void CASCIIShaderLoader::Report(const char* message) const {
    CConsole::GetInstance()->PrintError(message, m_fileName.c_str(), m_lineNumber);
}
