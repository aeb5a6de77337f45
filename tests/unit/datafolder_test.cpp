// The data folder's place: beside the executable first, then the installed
// folder of an executable in PREFIX/bin, else the missing folder beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/core/datafolder.h"
#include "fixtures/temp_folder.h"

namespace {

struct dataFolderCase_t {
    const char* label;
    std::vector<const char*> folders;  // made inside the test's folder
    std::vector<const char*> files;    // plain files made there
    const char* executable;            // relative to the test's folder
    const char* expected;              // relative to the test's folder
};

const dataFolderCase_t DATA_FOLDER_CASES[] = {
    {"beside wins over installed", {"usr/bin/data", "usr/share/vantrel/data"}, {},
     "usr/bin/vantrel", "usr/bin/data"},
    {"installed when nothing beside", {"usr/bin", "usr/share/vantrel/data"}, {},
     "usr/bin/vantrel", "usr/share/vantrel/data"},
    {"neither: the missing folder beside", {"usr/bin"}, {}, "usr/bin/vantrel",
     "usr/bin/data"},
    {"only an executable in bin looks in share", {"tool", "share/vantrel/data"}, {},
     "tool/vantrel", "tool/data"},
    {"a folder merely ending in bin is not bin", {"usrbin", "share/vantrel/data"}, {},
     "usrbin/vantrel", "usrbin/data"},
    {"a file named data is not a folder", {"usr/bin", "usr/share/vantrel/data"},
     {"usr/bin/data"}, "usr/bin/vantrel", "usr/share/vantrel/data"},
};

TEST(DataFolder, FoundBesideTheExecutableThenInTheInstalledShareFolder) {
    for (const dataFolderCase_t& c : DATA_FOLDER_CASES) {
        SCOPED_TRACE(c.label);
        TempFolder root;
        for (const char* folder : c.folders) root.Make(folder, true);
        for (const char* file : c.files) root.Write(file, "not a folder");
        EXPECT_EQ(Engine_DataFolderFor(root.Path() + "/" + c.executable),
                  root.Path() + "/" + c.expected);
    }
}

TEST(DataFolder, PathWithoutSeparatorIsUsedWhole) {
    EXPECT_EQ(Engine_DataFolderFor("vantrel"), "vantrel/data");
}

}  // namespace
