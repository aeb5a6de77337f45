// Console log: store, trimming, listeners and the standard streams.
// No GL. No wx.
#include "document/core/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/core/colorcode.h"
#include "document/core/commandregistry.h"

namespace {
// The scratch buffer's first size: room for every usual message.
constexpr size_t SCRATCH_START_BYTES = 1024;
}  // namespace

// Created during static initialisation, before anything can log.
static CConsole* const s_consoleAtStart = CConsole::GetInstance();

void CConsole::Init(unsigned capacity, unsigned /*inputLineSize*/, unsigned /*displayLines*/,
                    unsigned /*lineWidth*/, unsigned historySize) {
    m_capacity = capacity;
    // Both buffers grow to capacity + 1 as messages need it; most runs
    // never log that much.
    m_text.assign(1, '\0');
    m_scratch.assign(std::min<size_t>(SCRATCH_START_BYTES, capacity + 1u), '\0');
    m_length = 0;
    m_historySize = historySize;
    m_history.clear();
    m_initialized = true;
}

void CConsole::Release() {
    m_text.clear();
    m_text.shrink_to_fit();
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    m_length = 0;
    m_capacity = 0;
    m_history.clear();
    m_initialized = false;
    m_output.Release();
}

void CConsole::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(eStream_Out, "", format, args);
    va_end(args);
}

void CConsole::PrintV(const char* format, va_list args) { Log(eStream_Out, "", format, args); }

void CConsole::PrintError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(eStream_Err, "^1Error: ", format, args);
    va_end(args);
}

void CConsole::PrintWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(eStream_Err, "^14Warning: ", format, args);
    va_end(args);
}

void CConsole::PrintErrorDetail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(eStream_Err, "", format, args);
    va_end(args);
}

CConsole::eReport CConsole::ReportOf(const char* text) {
    if (!text) return eReport_None;
    while (*text == '\n') ++text;
    if (text[0] != '^' || text[1] != '1') return eReport_None;
    if (text[2] == '4') return eReport_Warning;
    return text[2] >= '0' && text[2] <= '9' ? eReport_None : eReport_Error;
}

void CConsole::ConnectOutput(CSlot* slot) { m_output.Connect(slot); }

void CConsole::SubmitLine(const char* line, bool echo) {
    if (!line) return;
    if (echo) {
        Print("^6>^15%s\n", line);
        AddToHistory(line);
    }
    CCommandRegistry::GetInstance()->Execute(line, echo);
}

// The newest line goes first; the oldest falls off once the history is full.
void CConsole::AddToHistory(const char* line) {
    if (m_historySize == 0) return;
    m_history.insert(m_history.begin(), line);
    if (m_history.size() > m_historySize) m_history.resize(m_historySize);
}

namespace {
// Formats prefix and message and writes them without colour codes.
void WriteStripped(std::FILE* out, const char* prefix, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    std::fputs(CConsole::StripColorCodes(prefix + text).c_str(), out);
    std::fflush(out);
}
}  // namespace

void CConsole::Log(eStream stream, const char* prefix, const char* format, va_list args) {
    if (!m_initialized) return;
    if (m_logging) {
        // A listener logging while it is called: storing or handing out its
        // message would overwrite the one being handed out, so it is dropped;
        // errors (fatal errors and assertion reports among them) and
        // warnings still reach the standard error.
        if (stream == eStream_Err) WriteStripped(stderr, prefix, format, args);
        return;
    }
    m_logging = true;
    Format(prefix, format, args);
    char* scratch = m_scratch.data();
    if (ReportOf(scratch) != eReport_None) stream = eStream_Err;
    m_messageStream = stream;
    m_output.Emit(scratch);

    const unsigned length = static_cast<unsigned>(std::strlen(scratch));
    MakeRoom(length);
    if (m_text.size() < m_length + length + 1u) m_text.resize(m_length + length + 1u);
    std::memcpy(m_text.data() + m_length, scratch, length + 1);
    m_length += length;

    StripColorCodes(scratch);
    std::FILE* out = stream == eStream_Out ? stdout : stderr;
    std::fputs(scratch, out);
    std::fflush(out);
    scratch[0] = '\0';
    m_logging = false;
}

// The scratch buffer holds at most capacity characters; longer messages are
// cut there. It starts small and grows the first time a message needs more.
void CConsole::Format(const char* prefix, const char* format, va_list args) {
    const size_t room = m_capacity + 1u;
    for (;;) {
        char* scratch = m_scratch.data();
        const size_t size = m_scratch.size();
        int prefixLength = std::snprintf(scratch, size, "%s", prefix);
        if (prefixLength < 0) prefixLength = 0;
        int messageLength = 0;
        if (static_cast<size_t>(prefixLength) < size) {
            va_list copy;
            va_copy(copy, args);
            messageLength = std::vsnprintf(scratch + prefixLength, size - prefixLength, format, copy);
            va_end(copy);
            if (messageLength < 0) messageLength = 0;
        }
        const size_t needed = static_cast<size_t>(prefixLength) + static_cast<size_t>(messageLength) + 1u;
        if (needed <= size || size >= room) return;
        m_scratch.resize(std::min(needed, room));
    }
}

// Discards whole old lines from the front so that a message of the given
// length fits behind the stored text.
void CConsole::MakeRoom(unsigned messageLength) {
    char* text = m_text.data();
    if (m_length + messageLength + 1 > m_capacity) {
        if (messageLength + 1 < m_length) {
            unsigned cut = 0;
            bool found = false;
            for (unsigned i = messageLength + 1; i + 2 <= m_length; ++i) {
                if (text[i] == '\n') {
                    cut = i + 1;
                    found = true;
                    break;
                }
            }
            if (!found) cut = m_length - 1;  // keep only the last character
            std::memmove(text, text + cut, m_length - cut + 1);
            m_length -= cut;
        }
    }
    // A message too long to fit even after trimming clears the store.
    if (m_length + messageLength > m_capacity) {
        m_length = 0;
        text[0] = '\0';
    }
}

void CConsole::StripColorCodes(char* text) {
    char* out = text;
    for (const char* in = text; *in;) {
        if (*in != '^') {
            *out++ = *in++;
            continue;
        }
        const colorToken_t token = ParseColorCode(in);
        if (token.type == eColorToken_Caret || token.type == eColorToken_Text) *out++ = '^';
        in += token.length;
    }
    *out = '\0';
}

std::string CConsole::StripColorCodes(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    StripColorCodes(buffer.data());
    return std::string(buffer.data());
}
