// File objects: plain files and VFS files through one interface; Print's
// length limit and its refusal on VFS files; sizes; closing.
#include <gtest/gtest.h>

#include <string>

#include "document/core/engine.h"
#include "document/core/fileobject.h"
#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "fixtures/zip_writer.h"

namespace {

// Each test gets a fresh temporary folder with a three-byte binary file, an empty text file and a
// zip archive, and the VFS is started over that folder so both kinds of file object can reach the
// same data.
class FileObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The explicit length 3 keeps the 0xff byte and everything after it, so GetChar can be
        // checked on byte 255 in the middle of a file.
        m_folder.Write("plain.bin", std::string("A\xff" "B", 3));
        m_folder.Write("empty.txt", "");
        // member.bin holds the same three bytes as plain.bin, and text.txt holds the 11 bytes
        // "member text", which the size and read tests count on.
        m_folder.Write("pak.zip", ZipBuild({{"member.bin", std::string("A\xff" "B", 3)},
                                             {"text.txt", "member text", 0}}));
        // vfs_startup writes to stdout; capturing that output and then fetching it discards it, so
        // it does not mix with the test report.
        testing::internal::CaptureStdout();
        // The VFS root is the temporary folder, so VFS names are relative to it, and both loose
        // files and zip members resolve through it.
        vfs_startup(m_folder.Path().c_str());
        testing::internal::GetCapturedStdout();
    }
    // Shutting down after every test lets the next SetUp start the VFS again from an empty state.
    void TearDown() override { vfs_shutdown(); }
    // Plain (STD) file objects need a real path on disk, while VFS objects take names relative to
    // the VFS root.
    std::string PathOf(const char* name) const { return m_folder.Path() + "/" + name; }

    TempFolder m_folder;
};

TEST_F(FileObjectTest, ReadsPlainFilesAndVfsMembersAlike) {
    CFileObject plain(eFileType_STD);
    CFileObject member(eFileType_VFS);
    ASSERT_NE(plain.Open(PathOf("plain.bin").c_str(), "rb"), nullptr);
    ASSERT_NE(member.Open("member.bin", "rb"), nullptr);
    // The loop runs the same checks through the common interface, so any difference between the
    // two kinds of file shows up as a failure here.
    for (CFileObject* file : {&plain, &member}) {
        char bytes[8] = {};
        // Asking for 8 bytes from a 3-byte file returns the 3 bytes actually read, and that short
        // read is what makes IsEOF nonzero below.
        EXPECT_EQ(file->Read(bytes, sizeof(bytes)), 3);
        EXPECT_EQ(std::string(bytes, 3), std::string("A\xff" "B", 3));
        EXPECT_NE(file->IsEOF(), 0);
        file->Close();
        EXPECT_FALSE(file->IsOpen());
    }
}

TEST_F(FileObjectTest, GetCharGivesByte255AsMinusOneOnlyOnVfsFiles) {
    CFileObject plain(eFileType_STD);
    ASSERT_NE(plain.Open(PathOf("plain.bin").c_str(), "rb"), nullptr);
    EXPECT_EQ(plain.GetChar(), 'A');
    // On a plain file the 0xff byte comes back as the unsigned value 255, so -1 can only mean end
    // of file.
    EXPECT_EQ(plain.GetChar(), 255);
    EXPECT_EQ(plain.GetChar(), 'B');
    EXPECT_EQ(plain.GetChar(), -1);

    CFileObject member(eFileType_VFS);
    ASSERT_NE(member.Open("member.bin", "rb"), nullptr);
    EXPECT_EQ(member.GetChar(), 'A');
    EXPECT_EQ(member.GetChar(), -1);  // the byte 255
    EXPECT_EQ(member.GetChar(), 'B');
    // On a VFS file a data byte of 255 and the end of the file both give -1, so only IsEOF tells
    // them apart.
    EXPECT_EQ(member.GetChar(), -1);
    EXPECT_NE(member.IsEOF(), 0);
}

// A failed Open returns null and leaves the object usable in a closed state: Read gives -1,
// GetChar gives -1 and IsEOF reports the end.
TEST_F(FileObjectTest, OpenFailuresGiveNull) {
    CFileObject plain(eFileType_STD);
    CFileObject member(eFileType_VFS);
    EXPECT_EQ(plain.Open(PathOf("missing.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(member.Open("missing.txt", "rb"), nullptr);
    char byte;
    EXPECT_EQ(plain.Read(&byte, 1), -1);
    EXPECT_EQ(member.GetChar(), -1);
    EXPECT_NE(member.IsEOF(), 0);
}

// GetFileSize takes a path instead of using an open file, and it gives 0 for a missing file, an
// empty file and a folder alike, so 0 cannot tell these cases apart.
TEST_F(FileObjectTest, FileSizes) {
    CFileObject plain(eFileType_STD);
    CFileObject member(eFileType_VFS);
    EXPECT_EQ(plain.GetFileSize(PathOf("plain.bin").c_str()), 3);
    EXPECT_EQ(plain.GetFileSize(PathOf("missing.txt").c_str()), 0);
    EXPECT_EQ(plain.GetFileSize(PathOf("empty.txt").c_str()), 0);
    EXPECT_EQ(plain.GetFileSize(m_folder.Path().c_str()), 0);  // a folder
    EXPECT_EQ(member.GetFileSize("text.txt"), 11);
    // The VFS also finds loose files in its root folder, so plain.bin is sized through it just as
    // a zip member would be.
    EXPECT_EQ(member.GetFileSize("plain.bin"), 3);
    EXPECT_EQ(member.GetFileSize("missing.txt"), 0);
    EXPECT_EQ(member.GetFileSize("empty.txt"), 0);
}

// Print returns the number of characters written and drops the whole string when the formatted
// text is longer than 1023 characters; for example 1021 'c's, the digit 7 and a newline make
// exactly 1023 and are written, while 1022 'd's make 1024 and nothing is written.
TEST_F(FileObjectTest, PrintWritesUpTo1023CharactersAndNothingLonger) {
    const std::string path = PathOf("out.txt");
    {
        CFileObject file(eFileType_STD);
        ASSERT_NE(file.Open(path.c_str(), "wb"), nullptr);
        EXPECT_EQ(file.Print("%s", std::string(1023, 'a').c_str()), 1023);
        EXPECT_EQ(file.Print("%s", std::string(1024, 'b').c_str()), 0);
        EXPECT_EQ(file.Print("%s%d\n", std::string(1021, 'c').c_str(), 7), 1023);
        EXPECT_EQ(file.Print("%s%d\n", std::string(1022, 'd').c_str(), 7), 0);
        // "%%" writes one percent sign, so "value 50%" is 9 characters.
        EXPECT_EQ(file.Print("value %d%%", 50), 9);
    }  // closed here
    // The file was closed when the object went out of scope, so its contents can be read back; the
    // rejected 'b' and 'd' strings leave nothing behind.
    EXPECT_EQ(ReadWholeFile(path),
              std::string(1023, 'a') + std::string(1021, 'c') + "7\n" + "value 50%");
}

TEST_F(FileObjectTest, PrintOnVfsFilesReportsAnAssertionAndWritesNothing) {
    // The console instance is released before the call, and the assertion text is then expected on
    // stderr.
    CConsole::GetInstance()->Release();
    CFileObject member(eFileType_VFS);
    ASSERT_NE(member.Open("text.txt", "rb"), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(member.Print("text %d", 1), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Assert Failed:\nCFileObject::Print() - Not implemented on VFS\n\n"
                       "m_fileType==eFileType_STD ("),
              std::string::npos)
        << err;
    char bytes[32] = {};
    // The refused Print did not move the read position: all 11 bytes still read from the start.
    EXPECT_EQ(member.Read(bytes, sizeof(bytes)), 11);
    EXPECT_STREQ(bytes, "member text");
}

TEST_F(FileObjectTest, DestroyingClosesAndClosingTwiceDoesNothing) {
    {
        CFileObject first(eFileType_VFS);
        ASSERT_NE(first.Open("text.txt", "rb"), nullptr);
        CFileObject second(eFileType_VFS);
        ASSERT_NE(second.Open("member.bin", "rb"), nullptr);
        second.Close();
        testing::internal::CaptureStdout();
        // Closing an already closed file must print nothing, and the empty capture also covers
        // both destructors that run at the end of the scope.
        second.Close();
    }  // first closed here; second, already closed, is left alone
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    CFileObject again(eFileType_VFS);
    // After both objects are destroyed, opening text.txt again gives the same value 1 that a first
    // VFS open gives in the reopen test.
    EXPECT_EQ(again.Open("text.txt", "rb"), reinterpret_cast<void*>(intptr_t{1}));
}

TEST_F(FileObjectTest, ReopeningClosesThePreviousFile) {
    CFileObject file(eFileType_VFS);
    ASSERT_EQ(file.Open("text.txt", "rb"), reinterpret_cast<void*>(intptr_t{1}));
    // Open on an already open object closes the previous file first, so the next byte read is 'A'
    // from member.bin and not 'm' from text.txt.
    ASSERT_EQ(file.Open("member.bin", "rb"), reinterpret_cast<void*>(intptr_t{1}));
    EXPECT_EQ(file.GetChar(), 'A');
}

}  // namespace
