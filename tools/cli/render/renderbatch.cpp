// The batch of "render --all" over several files: output folders, the
// worker processes (forked before any GL exists, each then making its own
// context) and the parent that hands out files and prints what came back
// in the given order. No wx.
//
// Sections: output folders, the record a worker sends, worker, parent.
#include "renderbatch.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "cliargs.h"
#include "clilog.h"
#include "document/core/console.h"
#include "document/core/engine.h"
#include "document/enginestart.h"
#include "filedrawer.h"
#include "renderer/system/systemsdl.h"

namespace fs = std::filesystem;

// ---- output folders -----------------------------------------------------------

namespace {

// name without a final ".shader" or ".lshader" (any case); name otherwise.
std::string WithoutExtension(const std::string& name) {
    for (const char* extension : {".shader", ".lshader"}) {
        const size_t length = std::strlen(extension);
        if (name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0)
            return name.substr(0, name.size() - length);
    }
    return name;
}

fs::path CommonFolder(const std::vector<fs::path>& paths) {
    fs::path common = paths.front().parent_path();
    for (const fs::path& path : paths) {
        const fs::path folder = path.parent_path();
        fs::path shared;
        auto a = common.begin();
        for (auto b = folder.begin(); a != common.end() && b != folder.end() && *a == *b; ++a, ++b) shared /= *a;
        common = shared;
    }
    return common;
}

}  // namespace

bool Render_PlanOutputFolders(const std::vector<std::string>& files, const std::string& outdir,
                              std::vector<std::string>& folders, std::string& problem) {
    folders.clear();
    if (files.size() == 1) {
        folders.push_back(outdir);
        return true;
    }
    std::vector<fs::path> paths;
    std::error_code error;
    for (const std::string& file : files) {
        fs::path path = fs::absolute(file, error);
        paths.push_back((error ? fs::path(file) : path).lexically_normal());
    }
    const fs::path common = CommonFolder(paths);
    std::vector<std::string> relative;
    std::map<std::string, unsigned> uses;  // folder -> files that would take it
    for (const fs::path& path : paths) {
        const fs::path inside = path.lexically_relative(common);
        relative.push_back(inside.string());
        ++uses[(inside.parent_path() / WithoutExtension(inside.filename().string())).string()];
    }
    std::map<std::string, size_t> taken;
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path inside(relative[i]);
        std::string folder = (inside.parent_path() / WithoutExtension(inside.filename().string())).string();
        if (uses[folder] > 1) folder = relative[i];
        if (!taken.emplace(folder, i).second) {
            problem = "the file " + files[i] + " is the same as " + files[taken[folder]] + "; give each file once.";
            return false;
        }
        folders.push_back(outdir + "/" + folder);
    }
    return true;
}

// ---- the record a worker sends --------------------------------------------------

namespace {

// One file drawn: the header, then outBytes of "Wrote:" lines and errBytes
// of messages.
struct fileRecord_t {
    uint32_t index = 0;
    uint32_t shaders = 0, pictures = 0, failedShaders = 0;
    uint32_t errors = 0;
    uint64_t outBytes = 0, errBytes = 0;
};
// The most bytes of text one file's record may carry; more is cut.
constexpr uint64_t RECORD_MAX_TEXT = uint64_t(256) << 20;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = send(fd, bytes, size, MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t done = read(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// The whole of a temporary file, at most RECORD_MAX_TEXT bytes, then empties it.
std::string TakeText(std::FILE* file) {
    std::fflush(file);
    std::string text;
    std::rewind(file);
    char buffer[65536];
    size_t got;
    while (text.size() < RECORD_MAX_TEXT && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    if (text.size() > RECORD_MAX_TEXT) text.resize(RECORD_MAX_TEXT);
    std::rewind(file);
    if (ftruncate(fileno(file), 0) != 0) text += "(the messages of the next file may repeat these)\n";
    return text;
}

// ---- worker -----------------------------------------------------------------------

// Mesa's software rasteriser starts as many threads as there are
// processors in every context; with several workers they would contend, so
// each worker gets its share of the processors (at least one) unless the
// user chose. Called in the worker before its context is made.
void LimitRasterizerThreads(unsigned workers) {
    if (workers < 2 || std::getenv("LP_NUM_THREADS")) return;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const long share = processors > static_cast<long>(workers) ? processors / static_cast<long>(workers) : 1;
    setenv("LP_NUM_THREADS", std::to_string(share).c_str(), 0);
}

// Draws the files the parent names over channel until it closes it. The
// standard error of each file goes to a temporary file and back to the
// parent with its results.
int WorkerMain(const renderArgs_t& args, const std::vector<std::string>& folders, unsigned workers, int channel) {
    LimitRasterizerThreads(workers);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int realErr = dup(STDERR_FILENO);
    if (!out || !err || realErr < 0) {
        std::fprintf(stderr, "vantrel-cli render: a worker could not make its temporary files: %s.\n",
                     std::strerror(errno));
        return eCliExit_Errors;
    }
    Engine_UseSdlSystem();
    Engine_Initialize();
    CCliLog* log = new CCliLog(nullptr);  // owned by the console: counts errors, drops notes
    CConsole::GetInstance()->ConnectOutput(log);
    CFileDrawer drawer(args, *log);
    drawer.Open(true);
    uint32_t index;
    while (ReadAll(channel, &index, sizeof index) && index < args.files.size()) {
        std::fflush(stderr);
        dup2(fileno(err), STDERR_FILENO);
        fileRecord_t record;
        record.index = index;
        const unsigned errors = log->GetErrorCount();
        const fileTally_t tally = drawer.Draw(args.files[index], folders[index], out);
        std::fflush(stderr);
        dup2(realErr, STDERR_FILENO);
        record.shaders = tally.shaders;
        record.pictures = tally.pictures;
        record.failedShaders = tally.failedShaders;
        record.errors = log->GetErrorCount() - errors;
        const std::string outText = TakeText(out), errText = TakeText(err);
        record.outBytes = outText.size();
        record.errBytes = errText.size();
        if (!WriteAll(channel, &record, sizeof record) || !WriteAll(channel, outText.data(), outText.size()) ||
            !WriteAll(channel, errText.data(), errText.size()))
            break;  // the parent is gone
    }
    drawer.Close();
    log->Disconnect();
    Engine_BeginShutdown();
    Engine_Shutdown();
    return eCliExit_Ok;
}

// ---- parent -----------------------------------------------------------------------

struct worker_t {
    pid_t pid = -1;
    int channel = -1;  // the parent's end; -1 once closed
    int64_t file = -1; // the file being drawn, -1 when none
};

struct fileResult_t {
    bool done = false;
    fileRecord_t record;
    std::string out, err;
};

class CBatch {
public:
    CBatch(const renderArgs_t& args, const std::vector<std::string>& folders, std::FILE* results)
        : m_args(args), m_folders(folders), m_results(results), m_files(args.files.size()) {}
    int Run();

private:
    bool Spawn(worker_t& worker);
    void Hand(worker_t& worker);
    void Receive(worker_t& worker);
    void Lost(worker_t& worker);
    void PrintReady();

    const renderArgs_t& m_args;
    const std::vector<std::string>& m_folders;
    std::FILE* m_results;
    std::vector<fileResult_t> m_files;  // by index, in the given order
    std::vector<worker_t> m_workers;
    size_t m_next = 0;     // the next file to hand out
    size_t m_printed = 0;  // files printed so far, in order
};

bool CBatch::Spawn(worker_t& worker) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    std::fflush(m_results);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        close(ends[0]);
        for (const worker_t& other : m_workers)
            if (other.channel >= 0) close(other.channel);
        _exit(WorkerMain(m_args, m_folders, static_cast<unsigned>(m_workers.size()), ends[1]));
    }
    close(ends[1]);
    worker.pid = pid;
    worker.channel = ends[0];
    worker.file = -1;
    return true;
}

// The next file to worker, or the end of its work.
void CBatch::Hand(worker_t& worker) {
    worker.file = -1;
    if (m_next < m_files.size()) {
        const uint32_t index = static_cast<uint32_t>(m_next);
        if (WriteAll(worker.channel, &index, sizeof index)) {
            worker.file = static_cast<int64_t>(m_next++);
            return;
        }
    }
    shutdown(worker.channel, SHUT_WR);
}

void CBatch::Receive(worker_t& worker) {
    fileRecord_t record;
    if (!ReadAll(worker.channel, &record, sizeof record) || static_cast<int64_t>(record.index) != worker.file ||
        record.outBytes > RECORD_MAX_TEXT || record.errBytes > RECORD_MAX_TEXT) {
        Lost(worker);
        return;
    }
    fileResult_t& result = m_files[record.index];
    result.out.resize(record.outBytes);
    result.err.resize(record.errBytes);
    if (!ReadAll(worker.channel, result.out.data(), result.out.size()) ||
        !ReadAll(worker.channel, result.err.data(), result.err.size())) {
        Lost(worker);
        return;
    }
    result.record = record;
    result.done = true;
    Hand(worker);
}

// The worker ended (or sent nonsense): its file is reported as failed, and
// another worker takes over the files still to draw.
void CBatch::Lost(worker_t& worker) {
    close(worker.channel);
    worker.channel = -1;
    int status = 0;
    waitpid(worker.pid, &status, 0);
    if (worker.file >= 0) {
        fileResult_t& result = m_files[static_cast<size_t>(worker.file)];
        const std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                    : "ended with exit code " + std::to_string(WEXITSTATUS(status));
        result.err = "Error: The worker drawing " + m_args.files[static_cast<size_t>(worker.file)] + " " + how +
                     "; the pictures of that file may be missing.\n";
        result.record.errors = 1;
        result.done = true;
        worker.file = -1;
        if (m_next < m_files.size() && Spawn(worker)) Hand(worker);
    }
}

void CBatch::PrintReady() {
    for (; m_printed < m_files.size() && m_files[m_printed].done; ++m_printed) {
        fileResult_t& result = m_files[m_printed];
        std::fwrite(result.out.data(), 1, result.out.size(), m_results);
        std::fflush(m_results);
        std::fwrite(result.err.data(), 1, result.err.size(), stderr);
        std::string().swap(result.out);
        std::string().swap(result.err);
    }
}

int CBatch::Run() {
    const unsigned jobs = static_cast<unsigned>(std::min<size_t>(m_args.jobs, m_files.size()));
    m_workers.resize(jobs);
    for (worker_t& worker : m_workers) {
        if (!Spawn(worker)) {
            std::fprintf(stderr, "vantrel-cli render: a worker could not be started: %s.\n", std::strerror(errno));
            break;
        }
        Hand(worker);
    }
    for (;;) {
        std::vector<pollfd> waiting;
        std::vector<worker_t*> owners;
        for (worker_t& worker : m_workers)
            if (worker.channel >= 0 && worker.file >= 0) {
                waiting.push_back({worker.channel, POLLIN, 0});
                owners.push_back(&worker);
            }
        if (waiting.empty()) break;
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < waiting.size(); ++i)
            if (waiting[i].revents) Receive(*owners[i]);
        PrintReady();
    }
    for (worker_t& worker : m_workers) {
        if (worker.channel < 0) continue;
        close(worker.channel);
        waitpid(worker.pid, nullptr, 0);
    }
    // Files no worker could take (none could be started).
    for (size_t i = m_next; i < m_files.size(); ++i) {
        m_files[i].err = "Error: No worker was left to draw " + m_args.files[i] + ".\n";
        m_files[i].record.errors = 1;
        m_files[i].done = true;
    }
    for (size_t i = 0; i < m_files.size(); ++i)
        if (!m_files[i].done) {
            m_files[i].record.errors = 1;
            m_files[i].done = true;
        }
    PrintReady();
    fileTally_t total;
    unsigned errors = 0;
    for (const fileResult_t& result : m_files) {
        total.shaders += result.record.shaders;
        total.pictures += result.record.pictures;
        total.failedShaders += result.record.failedShaders;
        errors += result.record.errors;
    }
    Render_PrintSummary(stderr, m_files.size(), total, errors);
    return errors > 0 ? eCliExit_Errors : eCliExit_Ok;
}

}  // namespace

void Render_PrintSummary(std::FILE* out, size_t files, const fileTally_t& tally, unsigned errors) {
    std::fprintf(out, "Drew %u of %u shader%s in %zu file%s: %u failed, %u error%s.\n", tally.pictures,
                 tally.shaders, tally.shaders == 1 ? "" : "s", files, files == 1 ? "" : "s", tally.failedShaders,
                 errors, errors == 1 ? "" : "s");
}

int Render_RunBatch(const renderArgs_t& args, const std::vector<std::string>& folders, std::FILE* results) {
    CBatch batch(args, folders, results);
    return batch.Run();
}
