// The results stream of the command-line programs. No GL. No wx.
#include "cliresults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* Cli_TakeResultsStream(const char* program, size_t bufferBytes) {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool moved = kept >= 0 && sink >= 0 && dup2(sink, STDOUT_FILENO) >= 0;
    if (sink >= 0) close(sink);
    std::FILE* results = moved ? fdopen(kept, "w") : nullptr;
    if (!results) {
        if (kept >= 0) close(kept);
        std::fprintf(stderr, "%s: unable to set up the standard output.\n", program);
        return nullptr;
    }
    if (bufferBytes > 0) setvbuf(results, nullptr, _IOFBF, bufferBytes);
    return results;
}

bool Cli_CloseResultsStream(std::FILE* results, const char* program) {
    errno = 0;
    const bool flushed = std::fflush(results) == 0;
    int reason = flushed ? 0 : errno;
    const bool failedBefore = std::ferror(results) != 0;
    errno = 0;
    const bool closed = std::fclose(results) == 0;
    if (closed && flushed && !failedBefore) return true;
    if (reason == 0) reason = errno;
    std::fprintf(stderr, "%s: unable to write the results to the standard output: %s.\n", program,
                 reason != 0 ? std::strerror(reason) : "a write failed");
    return false;
}
