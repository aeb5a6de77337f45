// The problems "vantrel-cli check --format gcc|json" prints: each error or
// warning the readers reported, with the file and line the message ends
// with, in the form editors and CI systems read. No GL. No wx.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct cliDiagnostic_t {
    std::string file;     // from the message's place; else the file being checked
    int line = 0;         // 0: the message names no line
    bool error = true;    // false: a warning
    std::string message;  // colour codes, the "Error: " or "Warning: " prefix and the place removed
};

// One reported message (with its colour codes) of the check of file.
// Readers end their messages with "^13(FILE, line: N)." or
// "^13(FILE, cmd: ..., shader: ...)."; a message without such a place
// belongs to file.
cliDiagnostic_t Cli_ParseDiagnostic(const char* text, const std::string& file);

// "FILE:LINE: error: MESSAGE" (or "FILE: warning: MESSAGE" without a line),
// one line each.
void Cli_WriteGccDiagnostics(const std::vector<cliDiagnostic_t>& diagnostics, std::FILE* out);
// One JSON array of {"file", "line" (null without one), "severity" ("error"
// or "warning"), "message"} objects.
void Cli_WriteJsonDiagnostics(const std::vector<cliDiagnostic_t>& diagnostics, std::FILE* out);
