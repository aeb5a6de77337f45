// Console listener of vantrel-cli: counts and copies messages. No GL. No wx.
#include "clilog.h"

#include <cstring>
#include <string>

#include "document/core/console.h"

// The console calls its listeners before it writes the message to its own
// stream (errors, warnings and their details: the standard error), so
// flushing the results here keeps them ahead of the message.
void CCliLog::Invoke(const char* text) {
    if (!text) return;
    CConsole* console = CConsole::GetInstance();
    const CConsole::eReport report = CConsole::ReportOf(text);
    const bool toStandardError = console->IsMessageForStandardError();
    if (m_results && (toStandardError || m_messages != m_results)) std::fflush(m_results);
    if (report != CConsole::eReport_None && m_reports) m_reports->emplace_back(text);
    if (report == CConsole::eReport_Error) {
        ++m_errors;
    } else if (report == CConsole::eReport_Warning) {
        ++m_warnings;
    } else if (m_messages && !toStandardError) {
        std::fputs(CConsole::StripColorCodes(std::string(text)).c_str(), m_messages);
    }
}
