// Recovery after a crash: the copy an edit leaves in the recovery folder
// (header, atomic write, removed on Save), the question when a file with an
// orphan copy is opened (Recover loads it, Discard deletes it), and a second
// editor started as a child process, killed with SIGKILL after its edit and
// recovered here, while it and this editor each keep their own copy.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filename.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doc/document.h"
#include "document/materials/shaderdump.h"
#include "document/materials/shadermanager.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "gui/page_helpers.h"
#include "doc/recoveryfile.h"
#include "doc/recoverykeeper.h"

namespace {
const char MATERIAL[] =
    "#shader walls/brick\nfixed = {\n\t{ texMap = \"$white\" },\n}\n#endshader\n";

// The document's dump with every shader's resources unloaded, so that what
// the preview happened to load does not count.
std::string Dump() {
    CShaderManager::GetInstance()->ReloadResources();
    return Shader_DumpAllJSON(*CShaderManager::GetInstance());
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The id of a process that has ended.
int EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<int>(child);
}

// Starts an editor session on the material file of the working folder, in
// the recovery folder of this test program.
class RecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        path = wxFileName::GetCwd().utf8_str().data() + std::string("/recovery.lshader");
        std::ofstream(path, std::ios::trunc) << MATERIAL;
        // The child editor of AKilledEditorsCopyIsRecovered shares the folder.
        if (!std::getenv("VANTREL_TEST_HOLD_PATH")) std::filesystem::remove_all(Recovery_Folder());
    }
    void TearDown() override {
        if (frame) frame->SetModified(false);
        session.reset();
        RemoveLayoutFile();
    }
    void Start() {
        session = std::make_unique<GuiSession>(std::vector<std::string>{path});
        ASSERT_TRUE(session->Started());
        frame = EditorOf(*session);
        ASSERT_NE(frame, nullptr);
    }
    void Stop() {
        frame->SetModified(false);
        session.reset();
        frame = nullptr;
    }
    // Adds a shader and waits until this process's copy is written.
    void EditAndWaitForCopy() {
        RecoveryKeeper* keeper = frame->GetRecoveryKeeper();
        const unsigned writes = keeper->GetWrites();
        SendCommand(frame, ID_ADD_SHADER);
        ASSERT_TRUE(session->PumpUntil([&] { return keeper->GetWrites() > writes; }))
            << "no recovery copy within the limit";
    }

    ScopedDialogs scripted;
    std::string path;
    std::unique_ptr<GuiSession> session;
    EditorFrame* frame = nullptr;
};

TEST_F(RecoveryTest, AnEditLeavesACopyThatSaveRemoves) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string copyFile = frame->GetRecoveryKeeper()->GetFile();
    EXPECT_FALSE(std::filesystem::exists(copyFile)) << "no copy while nothing changed";
    ASSERT_NO_FATAL_FAILURE(EditAndWaitForCopy());
    recoveryCopy_t copy;
    ASSERT_TRUE(Recovery_ReadHeader(copyFile, &copy));
    EXPECT_EQ(copy.documentPath, path);
    EXPECT_FALSE(copy.ascii);
    EXPECT_EQ(copy.pid, static_cast<int>(getpid()));
    EXPECT_NEAR(static_cast<double>(copy.time), static_cast<double>(time(nullptr)), 60.0);
    EXPECT_NE(ReadFile(copyFile).find("#shader shader0"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(copyFile).parent_path()))
        EXPECT_EQ(entry.path().extension(), ".lshader") << "temporary left: " << entry.path();
    EXPECT_EQ(ReadFile(path), MATERIAL) << "the document itself is never written";
    // Undo back to the save point, and Save, each remove the copy.
    SendCommand(frame, wxID_UNDO);
    EXPECT_FALSE(std::filesystem::exists(copyFile));
    ASSERT_NO_FATAL_FAILURE(EditAndWaitForCopy());
    SendCommand(frame, wxID_SAVE);
    EXPECT_FALSE(std::filesystem::exists(copyFile));
}

// A large document's text is made a slice at a time between the loop's
// other work; an edit made meanwhile must not leave a copy of the state
// before it (the text begins again).
TEST_F(RecoveryTest, AnEditWhileTheCopyIsMadeIsInTheCopy) {
    {
        std::ofstream out(path, std::ios::trunc);
        for (int i = 0; i < 10000; ++i)
            out << "#shader walls/panel" << i << "\nfixed = { { texMap = \"$white\" } }\n#endshader\n";
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    EditorDocument* document = frame->GetDocument();
    RecoveryKeeper* keeper = frame->GetRecoveryKeeper();
    CShaderManager* shaders = CShaderManager::GetInstance();
    ASSERT_TRUE(document->RenameShader(shaders->FindShader("walls/panel10"), "walls/first"));
    // A slice has passed walls/panel20 and the text is not done.
    ASSERT_TRUE(session->PumpUntil([&] { return keeper->GetShadersMade() > 20 || keeper->GetWrites() > 0; }));
    ASSERT_EQ(keeper->GetWrites(), 0u) << "the text was made in one piece";
    ASSERT_TRUE(document->RenameShader(shaders->FindShader("walls/panel20"), "walls/second"));
    ASSERT_TRUE(session->PumpUntil([&] { return keeper->GetWrites() > 0; }));
    const std::string copy = ReadFile(keeper->GetFile());
    EXPECT_NE(copy.find("#shader walls/first\n"), std::string::npos);
    EXPECT_NE(copy.find("#shader walls/second\n"), std::string::npos);
    EXPECT_EQ(copy.find("#shader walls/panel20\n"), std::string::npos);
}

TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsReportedAndEditingGoesOn) {
    // A file where the folder should be.
    std::filesystem::create_directories(std::filesystem::path(Recovery_Folder()).parent_path());
    std::ofstream(Recovery_Folder()) << "not a folder";
    ASSERT_NO_FATAL_FAILURE(Start());
    ConsoleCapture console;
    RecoveryKeeper* keeper = frame->GetRecoveryKeeper();
    for (unsigned failures = 1; failures <= 2; ++failures) {
        SendCommand(frame, ID_ADD_SHADER);
        ASSERT_TRUE(session->PumpUntil([&] { return keeper->GetFailures() >= failures; }));
    }
    const std::string warning = "Unable to write the recovery copy";
    EXPECT_TRUE(session->PumpUntil([&] { return console.Has(warning); }));
    session->PumpPending();
    const std::string text = console.Text();
    EXPECT_EQ(text.find(warning), text.rfind(warning)) << "reported once";
    EXPECT_EQ(CShaderManager::GetInstance()->GetShaderCount(), 3u) << "editing goes on";
    std::filesystem::remove(Recovery_Folder());
}

// An orphan copy (its writer has ended) of the file being opened.
std::string WriteOrphan(const std::string& document, const std::string& body, bool ascii = false) {
    Recovery_MakeFolder();
    recoveryCopy_t copy;
    copy.documentPath = document;
    copy.ascii = ascii;
    copy.time = static_cast<long long>(time(nullptr)) - 60;
    copy.diskTime = Recovery_FileTime(document);
    copy.pid = EndedProcessId();
    const std::string file = Recovery_Folder() + "/" + std::to_string(copy.pid) + "-1.lshader";
    Recovery_WriteFile(file, Recovery_Text(copy, body));
    return file;
}

TEST_F(RecoveryTest, OpeningAFileWithAnOrphanCopyOffersIt) {
    const std::string recovered =
        "#shader walls/brick\nfixed = {\n\t{ texMap = \"$black\" },\n}\n#endshader\n"
        "#shader walls/new\n#endshader\n";
    const std::string discarded = WriteOrphan(path, recovered);
    // Discard deletes the copy and leaves the file as read.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(scripted.dialogs.recoverQuestions.size(), 1u);
    EXPECT_NE(scripted.dialogs.recoverQuestions[0].Find(wxString::FromUTF8(path)), wxNOT_FOUND);
    EXPECT_NE(scripted.dialogs.recoverQuestions[0].Find("has not changed on disk"), wxNOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(discarded));
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(CShaderManager::GetInstance()->FindShader("walls/new"), nullptr);
    Stop();

    // Recover loads it: modified, under the file's own name, file untouched.
    const std::string kept = WriteOrphan(path, recovered);
    struct stat read {};
    ASSERT_EQ(stat(path.c_str(), &read), 0);
    std::ofstream(path, std::ios::app) << "\n";  // changed on disk since,
    // within the second it was read in: half a second later in that second.
    const timespec sameSecond[2] = {read.st_atim,
                                    {read.st_mtim.tv_sec, (read.st_mtim.tv_nsec + 500000000) % 1000000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), sameSecond, 0), 0);
    scripted.dialogs.recoverAnswers.push_back(eRecoverAnswer_Recover);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(scripted.dialogs.recoverQuestions.size(), 2u);
    EXPECT_NE(scripted.dialogs.recoverQuestions[1].Find("has changed on disk"), wxNOT_FOUND);
    EXPECT_NE(CShaderManager::GetInstance()->FindShader("walls/new"), nullptr);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->GetCurrentFile(), wxString::FromUTF8(path));
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(ReadFile(path), std::string(MATERIAL) + "\n");
}

TEST_F(RecoveryTest, AnUntitledCopyIsOfferedAtStartWithItsFormat) {
    WriteOrphan("", "#shader lost/work\n#endshader\n");
    const std::string ascii = wxFileName::GetCwd().utf8_str().data() + std::string("/gone.shader");
    WriteOrphan(ascii, "#shader gone/work\n#endshader\n", true);
    scripted.dialogs.recoverAnswers.push_back(eRecoverAnswer_Discard);
    scripted.dialogs.recoverAnswers.push_back(eRecoverAnswer_Recover);
    session = std::make_unique<GuiSession>();
    ASSERT_TRUE(session->Started());
    frame = EditorOf(*session);
    ASSERT_EQ(scripted.dialogs.recoverQuestions.size(), 2u) << "both are offered";
    // The newer copy first; each was written at the same second, so either
    // may come first: whichever was recovered is the document now.
    EXPECT_TRUE(frame->IsModified());
    const bool gone = CShaderManager::GetInstance()->FindShader("gone/work") != nullptr;
    const bool lost = CShaderManager::GetInstance()->FindShader("lost/work") != nullptr;
    EXPECT_NE(gone, lost);
    if (gone) {
        EXPECT_EQ(frame->GetCurrentFile(), wxString::FromUTF8(ascii));
        EXPECT_EQ(frame->GetDocument()->GetFormat(), eDocumentFormat_Ascii) << "the save prompt stays";
    }
}

// A second editor, started as a child process (this program, running the
// test below with HOLD set), edits the file and keeps running. This editor
// opens the file too: the child's copy is not offered (its writer runs),
// and this editor's own copy and Save leave the child's copy alone. Then
// the child is killed with SIGKILL; the next start recovers its copy.
TEST_F(RecoveryTest, AKilledEditorsCopyIsRecovered) {
    const std::string state = std::getenv("XDG_STATE_HOME");
    const std::string dumpFile = wxFileName::GetCwd().utf8_str().data() + std::string("/child.json");
    const pid_t child = fork();
    if (child == 0) {
        setenv("VANTREL_TEST_STATE_HOME", state.c_str(), 1);
        setenv("VANTREL_TEST_HOLD_DUMP", dumpFile.c_str(), 1);
        setenv("VANTREL_TEST_HOLD_PATH", path.c_str(), 1);
        execl("/proc/self/exe", "vantrel_gui_tests", "--gtest_filter=RecoveryTest.HeldEditor", nullptr);
        _exit(127);
    }
    ASSERT_GT(child, 0);
    const auto stopChild = [child] {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    // The child writes its dump once its copy exists.
    for (int i = 0; i < 600 && !std::filesystem::exists(dumpFile); ++i) usleep(100 * 1000);
    if (!std::filesystem::exists(dumpFile)) stopChild();
    ASSERT_TRUE(std::filesystem::exists(dumpFile)) << "the child editor never wrote its copy";
    const std::string edited = ReadFile(dumpFile);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(scripted.dialogs.recoverQuestions.empty()) << "a running editor's copy is not offered";
    ASSERT_NO_FATAL_FAILURE(EditAndWaitForCopy());
    const std::string ownCopy = frame->GetRecoveryKeeper()->GetFile();
    SendCommand(frame, wxID_SAVE);
    EXPECT_FALSE(std::filesystem::exists(ownCopy));
    Stop();
    std::ofstream(path, std::ios::trunc) << MATERIAL;  // as the child read it

    const int status = stopChild();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    scripted.dialogs.recoverAnswers.push_back(eRecoverAnswer_Recover);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(scripted.dialogs.recoverQuestions.size(), 1u);
    EXPECT_EQ(Dump(), edited);
    EXPECT_TRUE(frame->IsModified());
}

// The child editor of the test above: opens the file, adds a shader and a
// stage, waits for its copy, writes its dump and runs until it is killed.
// Run alone it checks the copy and closes.
TEST_F(RecoveryTest, HeldEditor) {
    const char* held = std::getenv("VANTREL_TEST_HOLD_PATH");
    if (held) {
        path = held;
        std::filesystem::create_directories(Recovery_Folder());
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(EditAndWaitForCopy());
    SendCommand(frame, ID_ADD_FIXED_STAGE);
    RecoveryKeeper* keeper = frame->GetRecoveryKeeper();
    const unsigned writes = keeper->GetWrites();
    ASSERT_TRUE(session->PumpUntil([&] { return keeper->GetWrites() > writes; }));
    recoveryCopy_t copy;
    ASSERT_TRUE(Recovery_ReadHeader(keeper->GetFile(), &copy));
    EXPECT_EQ(copy.documentPath, path);
    const char* dumpFile = std::getenv("VANTREL_TEST_HOLD_DUMP");
    if (!held || !dumpFile) return;
    {
        std::ofstream(std::string(dumpFile) + ".tmp") << Dump();
    }
    std::filesystem::rename(std::string(dumpFile) + ".tmp", dumpFile);
    session->PumpUntil([] { return false; }, 600 * 1000);  // until SIGKILL
}
}  // namespace
