// Entry point of the GUI tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/debug.h>
#include <wx/string.h>

namespace {
// A failed toolkit assertion fails the running test instead of opening a
// dialog that nobody answers.
void FailOnToolkitAssert(const wxString& file, int line, const wxString& function,
                         const wxString& condition, const wxString& message) {
    const std::string where(file.utf8_str());
    ADD_FAILURE_AT(where.c_str(), line) << "wxWidgets assertion in " << function.utf8_str() << ": "
                                        << condition.utf8_str() << " " << message.utf8_str();
}

// Each test program works in a folder of its own, so that tests running in
// parallel never share the layout file the editor writes beside it.
std::string EnterPrivateWorkingFolder() {
    char folder[] = "/tmp/vantrel-gui-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return "";
    return folder;
}

// The editor's settings live in the private folder too, and every test
// starts without any (a window size one test leaves is not the next one's).
class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::current_path() / "config", ignored);
    }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("GDK_BACKEND", "x11", 0);
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailOnToolkitAssert);
    const std::string folder = EnterPrivateWorkingFolder();
    if (!folder.empty()) {
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    }
    // Recovery copies go to the private folder too, never to the user's.
    // A test that starts this program as a second editor names the folder.
    const char* shared = std::getenv("VANTREL_TEST_STATE_HOME");
    if (shared) setenv("XDG_STATE_HOME", shared, 1);
    else if (!folder.empty()) setenv("XDG_STATE_HOME", folder.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return result;
}
