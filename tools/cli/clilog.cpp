// Console listener of vantrel-cli: counts and copies messages. No GL. No wx.
#include "clilog.h"

#include <cstring>
#include <string>

#include "document/core/console.h"

namespace {
// The prefixes CConsole::PrintError and CConsole::PrintWarning put first.
const char ERROR_PREFIX[] = "^1Error: ";
const char WARNING_PREFIX[] = "^14Warning: ";

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
}  // namespace

// The console calls its listeners before it writes the message to its own
// stream (errors and warnings: the standard error), so flushing the results
// here keeps them ahead of the message.
void CCliLog::Invoke(const char* text) {
    if (!text) return;
    const bool error = StartsWith(text, ERROR_PREFIX);
    const bool warning = !error && StartsWith(text, WARNING_PREFIX);
    if (m_results && (error || warning || m_messages != m_results)) std::fflush(m_results);
    if (error) {
        ++m_errors;
    } else if (warning) {
        ++m_warnings;
    } else if (m_messages) {
        std::fputs(CConsole::StripColorCodes(std::string(text)).c_str(), m_messages);
    }
}
