// Shared set-up for the command registry and console variable tests: a fresh
// console and a registry holding only the built-in commands, and a recorder
// whose member functions serve as command, toggle and variable callbacks.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/core/commandregistry.h"
#include "document/core/console.h"

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry()->Clear();
        Slot_FreeDeferred();
        console()->Release();
        console()->Init(65535, 255, 24, 64, 32);
        registry()->RegisterBuiltInCommands();
        ClearText();
    }
    void TearDown() override {
        registry()->Clear();
        console()->Release();
        Slot_FreeDeferred();
    }
    // Empties the stored console text (the history survives only until Init).
    static void ClearText() {
        console()->Release();
        console()->Init(65535, 255, 24, 64, 32);
    }
    static std::string Text() { return console()->GetText(); }
    static CConsole* console() { return CConsole::GetInstance(); }
    static CCommandRegistry* registry() { return CCommandRegistry::GetInstance(); }
};

// Records what the registry hands to callbacks.
struct Recorder {
    std::vector<std::vector<std::string>> runs;  // the words of each run
    std::vector<bool> toggles;
    std::vector<std::string> changes;  // "name=value" seen by variable callbacks
    int* watchedInt = nullptr;         // read back by OnChange

    void OnRun() {
        std::vector<std::string> words;
        CCommandRegistry* registry = CCommandRegistry::GetInstance();
        for (int i = 0; i < registry->GetArgCount(); ++i) words.push_back(registry->GetArg(i));
        runs.push_back(words);
    }
    void OnToggle(bool value) { toggles.push_back(value); }
    void OnChange(const char* name, void* value) {
        changes.push_back(std::string(name) + "=" + std::to_string(*static_cast<int*>(value)));
    }

    // Registers a plain command calling OnRun.
    CConsoleCommand* AddPlain(const char* name, std::vector<commandArg_t> args = {}) {
        commandInfo_t info;
        info.name = name;
        info.callback = new CMemberVoidSlot<Recorder>(this, &Recorder::OnRun);
        info.numArgs = static_cast<int>(args.size());
        for (size_t i = 0; i < args.size(); ++i) info.args[i] = args[i];
        return CCommandRegistry::GetInstance()->AddCommand(info);
    }
    // Registers a toggle command calling OnToggle.
    CConsoleCommand* AddToggle(const char* name) {
        commandInfo_t info;
        info.name = name;
        info.toggleCallback = new CMemberBoolSlot<Recorder>(this, &Recorder::OnToggle);
        return CCommandRegistry::GetInstance()->AddCommand(info);
    }
};
