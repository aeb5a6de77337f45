// CCliLog: the console listener of vantrel-cli. It counts the errors and
// warnings the engine reports (by their colour code, CConsole::ReportOf) and
// copies every other message, colour codes removed, to the stream the
// command chooses (errors, warnings and their details reach the standard
// error through the console itself). The command's results are
// buffered; the listener flushes them before anything reaches another
// stream, so both keep their order when they share one terminal or file.
// No GL. No wx.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "document/core/sigslot.h"

class CCliLog : public CSlot {
public:
    // messages: where plain messages go; null drops them. results: the
    // buffered stream of the command's results, flushed before a message
    // goes elsewhere; null when there is none.
    explicit CCliLog(std::FILE* messages, std::FILE* results = nullptr)
        : m_messages(messages), m_results(results) {}

    void Invoke(const char* text) override;
    void SetMessageStream(std::FILE* messages) { m_messages = messages; }
    // Keeps a copy of every error and warning (colour codes included) in
    // reports from now on; null stops it.
    void CollectReports(std::vector<std::string>* reports) { m_reports = reports; }

    unsigned GetErrorCount() const { return m_errors; }      // messages in the error colour
    unsigned GetWarningCount() const { return m_warnings; }  // messages in the warning colour

private:
    std::FILE* m_messages;  // not owned
    std::FILE* m_results;   // not owned; may be null
    std::vector<std::string>* m_reports = nullptr;  // not owned; may be null
    unsigned m_errors = 0;
    unsigned m_warnings = 0;
};
