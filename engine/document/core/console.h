// The process-wide log: formats messages, keeps the newest text in one
// bounded buffer, hands each message to listeners and writes it without
// colour codes to standard output or standard error. No GL. No wx.
#pragma once
#include <cstdarg>
#include <string>
#include <vector>

#include "document/core/sigslot.h"
#include "document/core/singleton.h"

#if defined(__GNUC__)
#define VANTREL_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define VANTREL_PRINTF(fmt, first)
#endif

class CConsole : public CSingleton<CConsole> {
    friend class CSingleton<CConsole>;

public:
    // Starts storing messages (buffers grow up to capacity characters as
    // messages need them).
    // inputLineSize, displayLines and lineWidth have no visible use here.
    void Init(unsigned capacity, unsigned inputLineSize, unsigned displayLines,
              unsigned lineWidth, unsigned historySize);
    // Frees the buffers and disconnects every listener; later messages are lost.
    void Release();
    bool IsInitialized() const { return m_initialized; }

    void Print(const char* format, ...) VANTREL_PRINTF(2, 3);
    void PrintError(const char* format, ...) VANTREL_PRINTF(2, 3);
    void PrintWarning(const char* format, ...) VANTREL_PRINTF(2, 3);
    void PrintV(const char* format, va_list args);
    // Lines that belong to the error just reported (a driver's compile log):
    // written to the standard error like it, with no prefix of their own.
    void PrintErrorDetail(const char* format, ...) VANTREL_PRINTF(2, 3);

    // What a message reports, by its first colour code after any leading
    // line ends: "^1" (red) an error, "^14" (yellow) a warning. Print sends
    // such a message to the standard error, as PrintError and PrintWarning
    // do with the prefixes they add.
    enum eReport { eReport_None, eReport_Error, eReport_Warning };
    static eReport ReportOf(const char* text);
    // True while listeners are handed a message the console writes to the
    // standard error itself (so they need not copy it there).
    bool IsMessageForStandardError() const { return m_logging && m_messageStream == eStream_Err; }

    // Removes colour codes from a zero-terminated text in place.
    static void StripColorCodes(char* text);
    static std::string StripColorCodes(const std::string& text);

    // Listeners receive every message with its colour codes.
    void ConnectOutput(CSlot* slot);

    // All stored text (colour codes included), empty when not initialised.
    const char* GetText() const { return m_text.empty() ? "" : m_text.data(); }
    unsigned GetLength() const { return m_length; }
    unsigned GetCapacity() const { return m_capacity; }

    // Runs one typed line through the command registry. With echo the line
    // is logged and kept in the history first.
    void SubmitLine(const char* line, bool echo);
    // Typed lines, newest first; at most the history size given to Init.
    const std::vector<std::string>& GetHistory() const { return m_history; }

private:
    CConsole() = default;
    ~CConsole() { Release(); }

    enum eStream { eStream_Out, eStream_Err };
    void Log(eStream stream, const char* prefix, const char* format, va_list args);
    // Formats prefix and message into m_scratch, cut to m_capacity characters.
    void Format(const char* prefix, const char* format, va_list args);
    void MakeRoom(unsigned messageLength);
    void AddToHistory(const char* line);

    std::vector<char> m_text;     // at most capacity + 1; zero-terminated at m_length
    std::vector<char> m_scratch;  // at most capacity + 1; one message being formatted
    unsigned m_capacity = 0;      // characters
    unsigned m_length = 0;        // characters stored in m_text
    unsigned m_historySize = 0;   // lines kept in m_history
    std::vector<std::string> m_history;
    bool m_initialized = false;
    bool m_logging = false;       // guards against a listener logging re-entrantly
    eStream m_messageStream = eStream_Out;  // of the message being handed out
    CSignal m_output;
};

// Capacity of the scratch buffer: the longest single message.
constexpr unsigned CONSOLE_MAX_MESSAGE = 65535;
