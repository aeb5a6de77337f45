// The results stream of the command-line programs: a stdio stream over the
// kept standard output whose writes remember the first error, so the close
// can say why the results were lost. No GL. No wx.
#include "cliresults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct resultsSink_t {
    int fd = -1;
    int error = 0;  // errno of the first failed write or close; 0 when none
};

// The one results stream of the process and where its bytes go.
resultsSink_t g_sink;

ssize_t SinkWrite(void* cookie, const char* bytes, size_t size) {
    resultsSink_t* sink = static_cast<resultsSink_t*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(sink->fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (sink->error == 0) sink->error = written < 0 ? errno : ENOSPC;
            return -1;
        }
        done += static_cast<size_t>(written);
    }
    return static_cast<ssize_t>(done);
}

int SinkClose(void* cookie) {
    resultsSink_t* sink = static_cast<resultsSink_t*>(cookie);
    const int closed = ::close(sink->fd);
    if (closed != 0 && sink->error == 0) sink->error = errno;
    sink->fd = -1;
    return closed;
}

}  // namespace

std::FILE* Cli_TakeResultsStream(const char* program, size_t bufferBytes) {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool moved = kept >= 0 && sink >= 0 && dup2(sink, STDOUT_FILENO) >= 0;
    if (sink >= 0) close(sink);
    std::FILE* results = nullptr;
    if (moved && g_sink.fd < 0) {
        g_sink = resultsSink_t{kept, 0};
        results = fopencookie(&g_sink, "w", cookie_io_functions_t{nullptr, &SinkWrite, nullptr, &SinkClose});
    }
    if (!results) {
        if (kept >= 0) close(kept);
        g_sink.fd = -1;
        std::fprintf(stderr, "%s: unable to set up the standard output.\n", program);
        return nullptr;
    }
    setvbuf(results, nullptr, _IOFBF, bufferBytes > 0 ? bufferBytes : BUFSIZ);
    return results;
}

bool Cli_CloseResultsStream(std::FILE* results, const char* program) {
    const bool flushed = std::fflush(results) == 0;
    const bool failedBefore = std::ferror(results) != 0;
    const bool closed = std::fclose(results) == 0;
    if (flushed && !failedBefore && closed && g_sink.error == 0) return true;
    std::fprintf(stderr, "%s: unable to write the results to the standard output: %s.\n", program,
                 g_sink.error != 0 ? std::strerror(g_sink.error) : "a write failed");
    return false;
}
