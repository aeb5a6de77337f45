// Console listener of vantrel-cli: counts and copies messages. No GL. No wx.
#include "clilog.h"

#include <cstring>
#include <string>

#include "core/console.h"

namespace {
// The prefixes CConsole::PrintError and CConsole::PrintWarning put first.
const char ERROR_PREFIX[] = "^1Error: ";
const char WARNING_PREFIX[] = "^14Warning: ";

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
}  // namespace

void CCliLog::Invoke(const char* text) {
    if (!text) return;
    if (StartsWith(text, ERROR_PREFIX)) {
        ++m_errors;
    } else if (StartsWith(text, WARNING_PREFIX)) {
        ++m_warnings;
    } else if (m_messages) {
        std::fputs(CConsole::StripColorCodes(std::string(text)).c_str(), m_messages);
        std::fflush(m_messages);
    }
}
