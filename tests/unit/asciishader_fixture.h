// Test fixture for the ASCII ".shader" reader: writes shader text made by
// the test to a temporary folder, loads it through CShaderManager::LoadFile
// and keeps every console message (with its colour codes) for checking.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/core/console.h"
#include "document/core/sigslot.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "fixtures/temp_folder.h"

class AsciiReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        console()->Release();
        console()->Init(65535, 255, 24, 64, 32);
        console()->ConnectOutput(new CMemberSlot<AsciiReaderTest>(this, &AsciiReaderTest::OnText));
        manager()->Shutdown();
        CTextureManager::GetInstance()->CreateDefaults();
        manager()->Init();
    }
    void TearDown() override {
        manager()->Shutdown();
        CTextureManager::GetInstance()->FreeAll();
        console()->Release();
        Slot_FreeDeferred();
    }
    static CConsole* console() { return CConsole::GetInstance(); }
    static CShaderManager* manager() { return CShaderManager::GetInstance(); }

    // Writes bytes to a file of the temporary folder and loads it; the
    // standard streams are captured so that the test log stays readable.
    bool Load(const std::string& bytes, const char* name = "test.shader") {
        m_path = m_folder.Write(name, bytes);
        return LoadPath(m_path);
    }
    bool LoadPath(const std::string& path) {
        m_messages.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool loaded = manager()->LoadFile(path.c_str());
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        return loaded;
    }

    // The console text of an error of the reader at a line of the last file.
    std::string Error(const char* message, int line) const {
        return "^1Error: " + std::string(message) + " ^13(" + m_path +
               ", line: " + std::to_string(line) + ").\n";
    }
    // The messages of the last load that are errors.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& message : m_messages)
            if (message.rfind("^1Error: ", 0) == 0) errors.push_back(message);
        return errors;
    }
    std::string CountLine(int count) const {
        return " ^5- ^15Shader: ^13" + m_path + "^15, " + std::to_string(count) +
               " shader(s) parsed.^15\n";
    }

    static CShader* Shader(const char* name) { return manager()->FindShader(name); }
    // Fixed stage index of a shader, null when either is missing.
    static CShaderStageFixed* Stage(const char* name, unsigned index = 0) {
        CShader* shader = Shader(name);
        return shader && index < shader->m_numFixedStages ? shader->m_fixedStages[index] : nullptr;
    }

    void OnText(const char* text) { m_messages.push_back(text); }

    TempFolder m_folder;
    std::string m_path;                   // the file loaded last
    std::vector<std::string> m_messages;  // console messages of the last load
};

// Reader messages, as the console shows them after "Error: ".
constexpr const char* MSG_BRACKET = "Incorrect bracket placement";
constexpr const char* MSG_STAGE = "Unable to create shader stage (too many stages?)";
constexpr const char* MSG_UNKNOWN = "Unknown Command";
constexpr const char* MSG_PARAMETERS = "Incorrect number of parameters";
constexpr const char* MSG_INVALID = "Invalid parameter";
constexpr const char* MSG_DATATYPE = "Incorrect datatype for parameter";
constexpr const char* MSG_END_OF_FILE = "Unexpected end of file, stage and/or shader not closed";
