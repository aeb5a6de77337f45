// CASCIIShaderLoader: the reader of the line-oriented ASCII ".shader" format.
// Builds shaders with fixed-function stages through CShaderManager, reports
// every problem with file and line through CConsole and goes on with the
// next line. Never writes files. No GL calls, no GL context needed. No wx.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CFileObject;
class CShader;
class CShaderStageFixed;

// Tokens of one line kept for the commands; further tokens are only counted.
constexpr size_t ASCII_MAX_LINE_TOKENS = 16;
// Bytes read from the file at a time.
constexpr size_t ASCII_READ_BLOCK_SIZE = 64 * 1024;

class CASCIIShaderLoader {
public:
    // Builds the character class table and clears the current shader and
    // stage. LoadFile runs it when it has not run.
    static void Init();
    // Reads the shader file at path (a plain file on disk). False only when
    // the file cannot be opened or read; bad lines are reported and skipped.
    static bool LoadFile(const char* path);
    // Makes CShaderManager::LoadFile hand ".shader" files to LoadFile.
    static void Register();

    // Character classes of the format.
    enum eCharClass : unsigned char {
        eCharClass_Ignored = 0,
        eCharClass_Token = 1,
        eCharClass_Blank = 2,      // space, TAB, CR
        eCharClass_EndOfLine = 3,  // LF
        eCharClass_Numeric = 4,    // "0" to "9", "-", "."
        eCharClass_Comment = 5,    // "#"
    };

private:
    // What reading a line does with a byte: the character classes, with "/"
    // (a comment when doubled) and the dropped bytes apart. Token and
    // numeric bytes are kept as themselves, lowered: every one of them is
    // at least eLineByte_FirstKept, above the codes below.
    enum eLineByte : unsigned char {
        eLineByte_Ignore = 0,   // other bytes below 0x80: end a held "/"
        eLineByte_Drop,         // 0x80 to 0xFF: as if not there at all
        eLineByte_Blank,
        eLineByte_EndOfLine,
        eLineByte_Comment,
        eLineByte_Slash,
        eLineByte_FirstKept = 0x21,
    };
    // A token of the current line: points into the line buffer, NUL-terminated.
    struct token_t {
        const char* text;
        size_t length;
    };
    // Shader-level settings given to every fixed stage when the body closes.
    struct overrides_t {
        bool cullSet = false;
        unsigned cullFace = 0;  // GL_BACK or GL_FRONT
        bool cull = true;
        bool depthTestSet = false;
        bool depthTest = true;
        bool depthWriteSet = false;
        bool depthWrite = true;
        bool lightingSet = false;
        bool lighting = true;
    };
    // A stage command: its name, the tokens it needs (itself included) and
    // what it does to the current stage.
    struct stageCommand_t {
        std::string_view name;
        size_t minTokens;
        void (CASCIIShaderLoader::*run)(CShaderStageFixed& stage);
    };
    // A word of a tcmod or rgbgen form: the kind it adds, whether a wave name
    // comes first, and how many numbers follow.
    struct form_t {
        std::string_view word;
        int kind;
        bool wave;
        size_t numValues;
    };

    // Messages; each is followed by the file name and the line counter.
    static constexpr const char* MSG_BRACKET = "Incorrect bracket placement ^13(%s, line: %i).\n";
    static constexpr const char* MSG_STAGE =
        "Unable to create shader stage (too many stages?) ^13(%s, line: %i).\n";
    static constexpr const char* MSG_UNKNOWN = "Unknown Command ^13(%s, line: %i).\n";
    static constexpr const char* MSG_PARAMETERS =
        "Incorrect number of parameters ^13(%s, line: %i).\n";
    static constexpr const char* MSG_INVALID = "Invalid parameter ^13(%s, line: %i).\n";
    static constexpr const char* MSG_DATATYPE =
        "Incorrect datatype for parameter ^13(%s, line: %i).\n";
    static constexpr const char* MSG_END_OF_FILE =
        "Unexpected end of file, stage and/or shader not closed ^13(%s, line: %i).\n";

    static CASCIIShaderLoader& Instance();

    // Reading (asciishaderloader.cpp).
    bool Load(const char* path);
    void ResetState(const char* path);
    bool FillBlock();
    // Where a line stands when a block ends inside it.
    struct lineState_t {
        bool comment = false;    // in a comment: the rest of the line is dropped
        bool heldSlash = false;  // a "/" waiting for the byte after it
        bool inToken = false;    // the last character kept belongs to a token
    };
    // The line being built while a block is scanned.
    struct lineCursor_t : lineState_t {
        char* line;  // m_line
        char* out;   // where the next character goes
        lineCursor_t(char* lineStart, char* next, const lineState_t& state)
            : lineState_t(state), line(lineStart), out(next) {}
    };
    // Moves the bytes of the current block into the line, splitting tokens
    // and processing every line with content that ends in the block.
    void ScanBlock(lineState_t& state);
    void ScanByte(lineCursor_t& cursor, unsigned char kind, unsigned char next);
    // Makes room for count more characters and the terminator in the line.
    void ReserveLine(size_t count);
    // Tokens: a kept character opens one unless one is open; a blank or the
    // end of the line ends it with a NUL.
    void BeginToken(lineCursor_t& cursor);
    void Keep(lineCursor_t& cursor, char character);
    void EndToken(lineCursor_t& cursor);
    // Points the kept tokens into the line, processes it and counts it.
    void FinishLine();
    void ProcessLine();
    void ProcessBracket(char bracket);
    void BeginShader();
    void OpenStage();
    void CloseBody();
    void ShaderCommand();
    void SurfaceParm(const token_t& word);
    void SetShaderFlag(bool CShader::*flag, bool value);

    // Tokens and messages.
    const token_t& Token(size_t index) const { return m_tokens[index]; }
    std::string_view Word(size_t index) const {
        return std::string_view(m_tokens[index].text, m_tokens[index].length);
    }
    static bool Is(const token_t& token, std::string_view word) {
        return std::string_view(token.text, token.length) == word;
    }
    static bool IsNumber(const token_t& token);
    // The token converted without the number check.
    float Value(size_t index) const;
    // Converts count tokens from index first into values; reports the
    // datatype message and returns false when one is not a number.
    bool ReadNumbers(size_t first, size_t count, float* values) const;
    void Report(const char* message) const;

    // Stage commands (asciishaderloader_stage.cpp).
    void StageCommand();
    void StageMap(CShaderStageFixed& stage);
    void StageTCMod(CShaderStageFixed& stage);
    void StageSpecular(CShaderStageFixed& stage);
    void StageTCGen(CShaderStageFixed& stage);
    void StageRGBGen(CShaderStageFixed& stage);
    void StageBlendFunc(CShaderStageFixed& stage);
    void StageDepthFunc(CShaderStageFixed& stage);
    void StageAlphaFunc(CShaderStageFixed& stage);
    void StageNoMipMap(CShaderStageFixed& stage);
    void StageFlare(CShaderStageFixed& stage);
    void StageGUISize(CShaderStageFixed& stage);
    // Finds the form named by token 1 among count forms and reads its wave
    // name and numbers into params (the wave index first); null after a
    // report.
    const form_t* ReadForm(const form_t* forms, size_t count, float* params) const;

    static const stageCommand_t s_stageCommands[];
    static const form_t s_tcModForms[];
    static const form_t s_rgbGenForms[];  // kind -1: accepted, nothing changes
    static unsigned char s_classes[256];  // set by Init
    // How ScanBlock treats each byte: an eLineByte code, or the lowered byte
    // itself when it is kept; set by Init.
    static unsigned char s_lineBytes[256];
    static bool s_initialized;

    std::string m_fileName;                    // for messages
    int m_lineNumber = 1;                      // counts lines with content, from 1
    CShader* m_shader = nullptr;               // target of shader commands; not owned
    bool m_shaderRefused = false;              // the current shader's name was refused (reported once)
    CShaderStageFixed* m_stage = nullptr;      // target of stage commands; not owned
    bool m_inBody = false;
    bool m_inStage = false;
    int m_shaderCount = 0;                     // shaders begun in this file
    overrides_t m_overrides;

    // The current line's tokens, lower case, each ended by a NUL: m_lineLength
    // characters of m_lineCapacity; grown as lines need, freed after a file.
    std::unique_ptr<char[]> m_line;
    size_t m_lineLength = 0;
    size_t m_lineCapacity = 0;
    token_t m_tokens[ASCII_MAX_LINE_TOKENS] = {};
    // Offsets in m_line of the kept tokens while the line is read (the line
    // may move as it grows); FinishLine turns them into m_tokens[].text.
    size_t m_tokenStarts[ASCII_MAX_LINE_TOKENS] = {};
    size_t m_numTokens = 0;                    // all tokens of the line, kept or not

    CFileObject* m_file = nullptr;             // set while Load runs
    // Bytes read from m_file: ASCII_READ_BLOCK_SIZE and a sentinel byte
    // while Load runs, of which m_blockEnd were read; m_block[m_blockEnd] is
    // a NUL.
    std::unique_ptr<char[]> m_block;
    size_t m_blockEnd = 0;
    bool m_readFailed = false;                 // the file reported a read error
};
