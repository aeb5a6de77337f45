// What the benchmarks that start the real editor share: a temporary home
// for its settings and recovery copies, and a meter of the longest time the
// event loop could not answer.
#pragma once
#include <stdlib.h>
#include <wx/event.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

// XDG_CONFIG_HOME and XDG_STATE_HOME in a fresh temporary folder, removed
// again at the end.
class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_folder + "/state").c_str(), 1);
    }
    ~TemporaryHome() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

// Records the longest gap between ticks of a 1 ms timer.
class GapMeter : public wxEvtHandler {
public:
    GapMeter() : m_timer(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            const auto now = std::chrono::steady_clock::now();
            if (m_ticks++ > 0) m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.Start(1);
    }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(m_longest).count(); }

private:
    wxTimer m_timer;
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::duration m_longest{};
    unsigned m_ticks = 0;
};
