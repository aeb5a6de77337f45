// File system and symbolic links made in a temporary folder: the folder walk
// does not enter linked folders (a loop to a parent, a link to "/"), and a
// name whose links lead outside its search path is neither opened nor sized,
// for reading or writing; links that stay inside keep working.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "vfs_fixture.h"

namespace {

class VfsLinks : public VfsTest {
protected:
    void SetUp() override {
        m_data.Write("real.txt", "inside");
        m_data.Write("sub/deep.txt", "deep");
        m_outside.Write("secret.txt", "outside");
        Link(m_data.Path(), "sub/loop");        // a folder linked back to a parent
        Link("/", "root");                      // the whole disk
        Link(m_outside.Path(), "away");         // a folder outside
        Link(m_outside.Path() + "/secret.txt", "secret.txt");  // a file outside
        Link(m_outside.Path() + "/new.txt", "dangling.txt");   // target not there yet
        Link(m_data.Path() + "/real.txt", "alias.txt");       // a file inside
        Link("sub", "subalias");                               // a folder inside, relative
    }
    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(symlink(target.c_str(), m_data.Make(name).c_str()), 0) << name;
    }
    TempFolder m_outside;
};

TEST_F(VfsLinks, TheFolderWalkDoesNotEnterLinkedFolders) {
    Start(Data());
    std::vector<std::string> names = FindAll("*");
    std::sort(names.begin(), names.end());
    // Links to files are listed (opening them decides); linked folders are not walked.
    EXPECT_EQ(names, (std::vector<std::string>{"alias.txt", "dangling.txt", "real.txt",
                                               "secret.txt", "sub/deep.txt"}));
}

struct linkOpenCase_t {
    const char* name;
    const char* mode;
    bool opens;
};

TEST_F(VfsLinks, NamesWhoseLinksLeadOutsideTheSearchPathAreRefused) {
    Start(Data());
    const linkOpenCase_t cases[] = {
        {"secret.txt", "rb", false},
        {"away/secret.txt", "rb", false},
        {"root/etc/hostname", "rb", false},
        {"away/created.txt", "wb", false},
        {"dangling.txt", "wb", false},
        {"alias.txt", "rb", true},
        {"subalias/deep.txt", "rb", true},
        {"sub/loop/real.txt", "rb", true},
        {"written.txt", "wb", true},
    };
    for (const linkOpenCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        const int handle = vfs_fopen(c.name, c.mode);
        const long size = vfs_filesize(c.name);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(handle != 0, c.opens);
        if (handle) vfs_fclose(handle);
        if (!c.opens) {
            EXPECT_EQ(size, 0);
            EXPECT_NE(out.find(std::string("refusing ") + c.name), std::string::npos) << out;
        }
    }
    // Nothing was created outside through a link.
    EXPECT_FALSE(std::filesystem::exists(m_outside.Path() + "/created.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_outside.Path() + "/new.txt"));
    EXPECT_EQ(ReadAll("alias.txt"), std::optional<std::string>("inside"));
}

}  // namespace
