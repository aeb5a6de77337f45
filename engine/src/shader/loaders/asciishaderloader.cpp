// CASCIIShaderLoader: reading lines, splitting tokens, brackets, beginning
// and closing shaders, shader commands and messages. Stage commands are in
// asciishaderloader_stage.cpp. No GL calls. No wx.
//
// Sections: start-up and registration; loading a file; lines and tokens;
// brackets and shaders; shader commands; tokens, numbers and messages.
#include "shader/loaders/asciishaderloader.h"

#include <climits>
#include <cstring>

#include "core/console.h"
#include "core/fileobject.h"
#include "shader/loaders/textnumber.h"
#include "shader/shadermanager.h"

// This holds the class of every byte value, indexed by the byte as unsigned; Init fills it.
unsigned char CASCIIShaderLoader::s_classes[256];
bool CASCIIShaderLoader::s_initialized = false;

// ---- start-up and registration ---------------------------------------------

CASCIIShaderLoader& CASCIIShaderLoader::Instance() {
    // LoadFile always goes through this one object, so all parse state is shared between loads.
    static CASCIIShaderLoader loader;
    return loader;
}

void CASCIIShaderLoader::Init() {
    // Bytes from space to '}' start as tokens, and '~', DEL, control bytes and bytes from 0x80 up
    // are ignored. The lines below then set the blanks, line end, numerics and comment sign. '/'
    // keeps the token class because ReadLine handles it before the table.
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
    Instance().m_shader = nullptr;
    Instance().m_stage = nullptr;
    s_initialized = true;
}

void CASCIIShaderLoader::Register() {
    CShaderManager::GetInstance()->SetLoader("shader", &CASCIIShaderLoader::LoadFile);
}

// ---- loading a file --------------------------------------------------------

bool CASCIIShaderLoader::LoadFile(const char* path) {
    // Init runs on the first load that finds it not yet run.
    if (!s_initialized) Init();
    return Instance().Load(path ? path : "");
}

void CASCIIShaderLoader::ResetState(const char* path) {
    // This is per-file state; the overrides are reset by each BeginShader instead.
    m_shaderCount = 0;
    m_shader = nullptr;
    m_stage = nullptr;
    m_inBody = false;
    m_inStage = false;
    m_fileName = path;
    m_lineNumber = 1;
    m_blockPos = m_blockEnd = 0;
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
    m_block.resize(ASCII_READ_BLOCK_SIZE);
    // Each line with content is read, split and handled in turn. The counter stops at INT_MAX so
    // it cannot overflow.
    while (ReadLine()) {
        SplitTokens();
        ProcessLine();
        if (m_lineNumber < INT_MAX) ++m_lineNumber;
    }
    // An open body or stage is reported once, with the counter one past the last line.
    if (m_inBody || m_inStage) Report(MSG_END_OF_FILE);
    file.Close();
    // The file object lives in this frame, so the pointer must not outlive it.
    m_file = nullptr;
    // A long line or a large block must not stay allocated between files.
    std::string().swap(m_lineText);
    std::vector<char>().swap(m_block);
    // A read error fails the load even though the lines read so far were already handled and their
    // shaders created.
    if (m_readFailed) {
        CConsole::GetInstance()->PrintError("Unable to load shader file %s.\n", path);
        return false;
    }
    // The summary is printed only when at least one shader was created.
    if (m_shaderCount != 0)
        CConsole::GetInstance()->Print(" ^5- ^15Shader: ^13%s^15, %i shader(s) parsed.^15\n", path,
                                       m_shaderCount);
    return true;
}

// ---- lines and tokens ------------------------------------------------------

bool CASCIIShaderLoader::FillBlock() {
    const int count = m_file->Read(m_block.data(), m_block.size());
    // A count of zero or less ends reading; IsEOF tells a true end from a failure.
    if (count <= 0) {
        // A read that fails before the end (a folder, an I/O error) is not
        // the end of the file.
        if (!m_file->IsEOF()) m_readFailed = true;
        return false;
    }
    m_blockPos = 0;
    m_blockEnd = static_cast<size_t>(count);
    return true;
}

// The next byte of the file (0 to 255), or -1 at the end.
int CASCIIShaderLoader::NextByte() {
    // After a read failure, no further read is tried and every call returns -1.
    if (m_blockPos == m_blockEnd && (m_readFailed || !FillBlock())) return -1;
    return static_cast<unsigned char>(m_block[m_blockPos++]);
}

// Comments are dropped, A to Z are lowered, and blanks are kept only after the first kept
// character. Lines left empty are skipped and do not advance the counter. For example, 'Map
// Textures/A.tga // x' gives 'map textures/a.tga ', with a trailing blank. The first '/' is held
// and put back when 'A' follows; the second pair starts a comment.
bool CASCIIShaderLoader::ReadLine() {
    m_lineText.clear();
    bool comment = false;
    bool heldSlash = false;  // a "/" waiting for the byte after it
    for (;;) {
        const int byte = NextByte();
        // A last line without an LF is still returned.
        if (byte < 0) return !m_lineText.empty();
        if (byte >= 0x80) continue;  // dropped as it is read
        if (heldSlash) {
            heldSlash = false;
            if (byte == '/') {
                comment = true;
                continue;
            }
            // The held '/' did not start a comment, so it is kept (outside a comment) before the
            // byte after it is handled.
            if (!comment) m_lineText.push_back('/');
        }
        if (byte == '/') {
            heldSlash = true;
            continue;
        }
        switch (s_classes[byte]) {
        case eCharClass_Token:
        case eCharClass_Numeric:
            if (!comment)
                m_lineText.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
            break;
        case eCharClass_Blank:
            if (!comment && !m_lineText.empty()) m_lineText.push_back(static_cast<char>(byte));
            break;
        case eCharClass_EndOfLine:
            // A comment ends at LF. A line that had only a comment or blanks is skipped and
            // reading goes on.
            if (!m_lineText.empty()) return true;
            comment = false;
            break;
        case eCharClass_Comment:
            // '#' starts a comment anywhere in the line.
            comment = true;
            break;
        default:
            break;
        }
    }
}

// Splits the line at blanks, ending every token with a NUL in place. Keeps
// the first ASCII_MAX_LINE_TOKENS tokens and counts them all.
void CASCIIShaderLoader::SplitTokens() {
    // For example, 'map  a.tga' gives 'map' (3) and 'a.tga' (5): the first blank becomes NUL and
    // the second is skipped. Token indexes of ASCII_MAX_LINE_TOKENS or more must not be read, even
    // when m_numTokens counts that many.
    m_numTokens = 0;
    char* p = m_lineText.data();
    char* const end = p + m_lineText.size();
    while (p != end) {
        if (s_classes[static_cast<unsigned char>(*p)] == eCharClass_Blank) {
            ++p;
            continue;
        }
        char* const start = p;
        while (p != end && s_classes[static_cast<unsigned char>(*p)] != eCharClass_Blank) ++p;
        if (m_numTokens < ASCII_MAX_LINE_TOKENS)
            m_tokens[m_numTokens] = {start, static_cast<size_t>(p - start)};
        ++m_numTokens;
        if (p != end) *p++ = '\0';  // the string's own terminator ends the last one
    }
}

// ---- brackets and shaders --------------------------------------------------

void CASCIIShaderLoader::ProcessLine() {
    // A lone one-character token is treated as a bracket or ignored, so a one-letter shader name
    // never begins a shader. Other lines go by nesting: a stage command, a shader command, or a
    // shader name.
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

// '{' opens the body when outside one and a stage when inside one; '}' closes the innermost. A
// name and '{' on one line are two tokens, so that line only begins the shader and its body stays
// closed.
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
    // Any other line outside a body begins a shader named by its first token; the rest of the line
    // is not read.
    m_shader = CShaderManager::GetInstance()->CreateShader(Token(0).text);
    m_stage = nullptr;
    // The stage and overrides are cleared even when creation fails, so nothing carries over from
    // the previous shader.
    m_overrides = overrides_t();
    if (!m_shader) return;  // the manager has reported why
    m_shader->Reset();
    // Only created shaders are counted, capped at INT_MAX.
    if (m_shaderCount < INT_MAX) ++m_shaderCount;
}

// The stage is open even when it could not be created; its commands are
// then ignored.
void CASCIIShaderLoader::OpenStage() {
    m_stage = m_shader ? m_shader->AddFixedStage() : nullptr;
    if (!m_stage) Report(MSG_STAGE);
    m_inStage = true;
}

void CASCIIShaderLoader::CloseBody() {
    m_inBody = false;
    // Overrides go to every fixed stage. A cull or override surfaceparm anywhere in the body,
    // before or after the stages, reaches them all and replaces what the stages set for those
    // fields. Fields that were not set keep each stage's own value.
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
    // Editor commands in any case are skipped without a message, because the line is already
    // lower-cased.
    if (std::strncmp(command.text, "editor_", 7) == 0 || std::strncmp(command.text, "qer_", 4) == 0)
        return;
    // 'none' and 'disable' turn culling off but keep GL_BACK as the face. Tokens after the second
    // are ignored.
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
    // Some words set shader flags at once; the depth and lighting words become overrides that are
    // applied when the body closes.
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
        // The two words share this branch; only 'depthwrite' turns writing on.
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

bool CASCIIShaderLoader::Is(const token_t& token, const char* word) {
    // This is an exact match. Tokens are lower case, so the lower-case words used here match any
    // case in the file.
    return std::strcmp(token.text, word) == 0;
}

bool CASCIIShaderLoader::IsNumber(const token_t& token) {
    // Any mix of digits, '-' and '.' passes, such as '1.-2'; its conversion is left to
    // Text_ToFloat.
    for (size_t i = 0; i < token.length; ++i)
        if (s_classes[static_cast<unsigned char>(token.text[i])] != eCharClass_Numeric) return false;
    return true;
}

float CASCIIShaderLoader::Value(size_t index) const {
    const token_t& token = Token(index);
    return Text_ToFloat(token.text, token.text + token.length);
}

bool CASCIIShaderLoader::ReadNumbers(size_t first, size_t count, float* values) const {
    // The loop stops at the first non-number, and values before it are already written. Index
    // first + count - 1 must be a kept token of the line.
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
    // Each message gets the file name and the counter of lines with content, not the physical line
    // number.
    CConsole::GetInstance()->PrintError(message, m_fileName.c_str(), m_lineNumber);
}
