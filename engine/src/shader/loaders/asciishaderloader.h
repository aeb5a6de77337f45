// CASCIIShaderLoader: the reader of the line-oriented ASCII ".shader" format.
// Builds shaders with fixed-function stages through CShaderManager, reports
// every problem with file and line through CConsole and goes on with the
// next line. Never writes files. No GL calls, no GL context needed. No wx.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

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
        const char* name;
        size_t minTokens;
        void (CASCIIShaderLoader::*run)(CShaderStageFixed& stage);
    };
    // A word of a tcmod or rgbgen form: the kind it adds, whether a wave name
    // comes first, and how many numbers follow.
    struct form_t {
        const char* word;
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
    int NextByte();
    // Builds the next line with content; false at the end of the file when
    // nothing is left.
    bool ReadLine();
    void SplitTokens();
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
    static bool Is(const token_t& token, const char* word);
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
    static bool s_initialized;

    std::string m_fileName;                    // for messages
    int m_lineNumber = 1;                      // counts lines with content, from 1
    CShader* m_shader = nullptr;               // target of shader commands; not owned
    CShaderStageFixed* m_stage = nullptr;      // target of stage commands; not owned
    bool m_inBody = false;
    bool m_inStage = false;
    int m_shaderCount = 0;                     // shaders begun in this file
    overrides_t m_overrides;

    std::string m_lineText;                    // the current line, lower case
    token_t m_tokens[ASCII_MAX_LINE_TOKENS] = {};
    size_t m_numTokens = 0;                    // all tokens of the line, kept or not

    CFileObject* m_file = nullptr;             // set while Load runs
    std::vector<char> m_block;                 // bytes read ahead from m_file
    size_t m_blockPos = 0;
    size_t m_blockEnd = 0;
    bool m_readFailed = false;                 // the file reported a read error
};
