// CLShaderLoader: reads and writes .lshader material files, text files of
// "#shader" / "#endshader" blocks whose bodies are Lua code building the
// tables of a shader's fixed and GLSL stages. Bodies run in the script
// host's sandbox. No GL calls, no GL context needed. No wx.
#pragma once
#include <chrono>
#include <memory>
#include <string>

class CLShaderOutput;
struct lua_State;

class CLShaderLoader {
public:
    // Builds the constants table (every key of g_shaderKeyTable as
    // key -> number) once per Lua state and keeps it in the registry.
    // Requires an initialised script manager; false when it is not.
    static bool Init();
    // Registers LoadFile with the shader manager for the extension "lshader".
    static void Register();

    // Reads every block of the file at path (a plain file on disk) into
    // shaders of the shader manager. Problems are reported by file and line
    // and reading goes on. False only when the file could not be opened (or
    // the script host is not running).
    static bool LoadFile(const char* path);

    // Writes every shader of the shader manager whose name does not begin
    // with "$" into path. The file is written beside the target first and
    // renamed over it, so a failed save leaves the old file as it was.
    // False when nothing could be saved.
    static bool SaveFile(const char* path);
    // The text SaveFile would write for path (named in its first line), in
    // memory; shaders it would leave out are left out without a message.
    static std::string SaveText(const char* path);
    // Why SaveFile leaves a shader of this name out of the file, as a
    // sentence starting "Shader names cannot"; null when it writes it. Names
    // beginning with "$" are left out on purpose; the others could not be
    // read back under their own name (a blank, a control character, "~",
    // "//", a byte above 0x7E, or nothing at all).
    static const char* UnwritableNameReason(const char* name);

    // The key of the first g_shaderKeyTable row with this value and
    // category; an assertion report and null when there is none.
    static const char* ValueToKey(int value, int category);
    // The key of a constant uniform id; an assertion report and null when
    // there is none.
    static const char* UniformValueToKey(int id);

private:
    // Pushes the constants table of the current state, building it first
    // when needed; false (nothing pushed) when that fails.
    static bool PushConstants(lua_State* L);
};

// The text SaveText makes, made a slice at a time, so that an event loop
// can make the text of a large document between its other work. Shaders
// are taken by their place in the manager's list: a caller whose shaders
// changed between two slices starts again with a new maker.
class CLShaderTextMaker {
public:
    // Starts the text for path (named in its first line).
    explicit CLShaderTextMaker(const char* path);
    ~CLShaderTextMaker();
    CLShaderTextMaker(const CLShaderTextMaker&) = delete;
    CLShaderTextMaker& operator=(const CLShaderTextMaker&) = delete;

    // Writes the next shaders until the deadline has passed (at least one
    // shader a call) or none is left; true when none is left.
    bool Continue(std::chrono::steady_clock::time_point deadline);
    // The text made so far.
    std::string TakeText();
    // The shaders looked at so far (written or left out).
    unsigned GetShadersMade() const { return m_next; }

private:
    std::unique_ptr<CLShaderOutput> m_out;
    std::string m_path;
    unsigned m_next = 0;  // the manager's place of the next shader
};
