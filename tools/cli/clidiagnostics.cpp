// Reading the file and line back out of reader messages, and writing them
// for other tools. No GL. No wx.
#include "clidiagnostics.h"

#include <cstdlib>
#include <cstring>

#include "document/core/console.h"
#include "document/core/jsonwriter.h"

namespace {
// The readers' place is taken to start at the last occurrence of this text; the text between it
// and the last ')' is read as the place.
constexpr char PLACE_OPEN[] = "^13(";  // where the readers' place begins
constexpr char LINE_KEY[] = ", line: ";
constexpr char COMMAND_KEY[] = ", cmd: ";

// Strips blanks at the start, and blanks and full stops at the end, so "  bad value.\n" becomes
// "bad value"; all-blank text gives an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n.");
    return text.substr(first, last + 1 - first);
}

// Reads "FILE, line: N" or "FILE, cmd: ..." (the text inside the brackets).
void ReadPlace(const std::string& place, cliDiagnostic_t& out) {
    const size_t line = place.rfind(LINE_KEY);
    const size_t command = place.find(COMMAND_KEY);
    if (line != std::string::npos) {
        out.file = place.substr(0, line);
        const long number = std::strtol(place.c_str() + line + std::strlen(LINE_KEY), nullptr, 10);
        out.line = number > 0 && number <= 0x7fffffff ? static_cast<int>(number) : 0;
    } else if (command != std::string::npos) {
        // The cmd form names a file but no line, so line stays 0.
        out.file = place.substr(0, command);
    }
}
}  // namespace

cliDiagnostic_t Cli_ParseDiagnostic(const char* text, const std::string& file) {
    cliDiagnostic_t out;
    out.file = file;
    std::string body = text ? text : "";
    // Anything not reported as a warning counts as an error, plain messages included.
    out.error = CConsole::ReportOf(body.c_str()) != CConsole::eReport_Warning;
    const size_t open = body.rfind(PLACE_OPEN);
    const size_t close = body.rfind(')');
    // Both searches take the last match; the place is read only when a ')' follows its opening
    // text.
    if (open != std::string::npos && close != std::string::npos && close > open) {
        // For "Error: bad^13(a.shader, line: 4)." the inner text is "a.shader, line: 4"; erase
        // then drops the place and the closing ")." from the message.
        ReadPlace(CConsole::StripColorCodes(body.substr(open + std::strlen(PLACE_OPEN), close - open - std::strlen(PLACE_OPEN))), out);
        body.erase(open);
    }
    std::string message = Trim(CConsole::StripColorCodes(body));
    // rfind(prefix, 0) only matches at position 0, so it is a starts-with test.
    for (const char* prefix : {"Error: ", "Warning: "})
        if (message.rfind(prefix, 0) == 0) message.erase(0, std::strlen(prefix));
    for (char& c : message)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';  // one line per problem
    // Trimmed again because removing the prefix or replacing line breaks can leave blanks at
    // either end.
    out.message = Trim(message);
    return out;
}

void Cli_WriteGccDiagnostics(const std::vector<cliDiagnostic_t>& diagnostics, std::FILE* out) {
    for (const cliDiagnostic_t& d : diagnostics) {
        const char* severity = d.error ? "error" : "warning";
        if (d.line > 0)
            std::fprintf(out, "%s:%d: %s: %s\n", d.file.c_str(), d.line, severity, d.message.c_str());
        else
            std::fprintf(out, "%s: %s: %s\n", d.file.c_str(), severity, d.message.c_str());
    }
}

void Cli_WriteJsonDiagnostics(const std::vector<cliDiagnostic_t>& diagnostics, std::FILE* out) {
    CJsonWriter json;
    json.BeginArray(false);
    for (const cliDiagnostic_t& d : diagnostics) {
        json.BeginObject();
        json.Key("file");
        json.String(d.file);
        json.Key("line");
        if (d.line > 0)
            json.Int(d.line);
        else
            json.Null();
        json.Key("severity");
        json.String(d.error ? "error" : "warning");
        json.Key("message");
        json.String(d.message);
        json.EndObject();
    }
    json.EndArray();
    // The whole array is built first and written once, after every diagnostic is known.
    std::fputs(json.GetText().c_str(), out);
}
