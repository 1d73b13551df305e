// Whole text files by name in the data folder: the round trip, a replacement that leaves no
// trace of the old text or of its temporary file, and the names and files that are refused.
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/DataFiles.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// Exercises DataFiles against the fixture's data folder, checking the returned flag, the logged
// errors and the folder itself, so that a failed call can be shown to leave nothing behind. Text
// passed to a read starts as "untouched": a successful read must replace it and a failed one must
// leave it alone.
class DataFilesTest : public test::WorldFixture {};

TEST_F(DataFilesTest, WritesReadsAndReplacesWholeFilesForTheOwnerOnly) {
    EXPECT_FALSE(DataFiles::Exists("ProfileName.save"));
    ASSERT_TRUE(DataFiles::WriteAllText("ProfileName.save", "Jorvan the Long"));
    EXPECT_TRUE(DataFiles::Exists("ProfileName.save"));
    ASSERT_TRUE(DataFiles::WriteAllText("ProfileName.save", "Ada"));
    std::string text = "untouched";
    ASSERT_TRUE(DataFiles::ReadAllText("ProfileName.save", text));
    EXPECT_EQ(text, "Ada");
    // Read past DataFiles, so a matching mistake in its reading and writing cannot hide.
    EXPECT_EQ(test::ReadFile(std::filesystem::path(dataPath()) / "ProfileName.save"), "Ada");

    // Empty text and bytes that are not printable go through unchanged.
    const std::string odd("\0line\n\xff", 7);
    ASSERT_TRUE(DataFiles::WriteAllText(".hidden", odd));
    ASSERT_TRUE(DataFiles::ReadAllText(".hidden", text));
    EXPECT_EQ(text, odd);
    ASSERT_TRUE(DataFiles::WriteAllText(".hidden", ""));
    ASSERT_TRUE(DataFiles::ReadAllText(".hidden", text));
    EXPECT_EQ(text, "");

    struct stat st {};
    ASSERT_EQ(::stat((std::filesystem::path(dataPath()) / "ProfileName.save").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataPath())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2); // no temporary file left beside them
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(DataFilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Two dots are refused even inside a name, as in "a..b". The last entry needs its length of 8,
    // or it would end at the zero byte and become the acceptable name "nul".
    const std::string names[] = {"", "/etc/passwd", "saves/ProfileName.save", "..", "../outside",
                                 "a..b", "back\\slash", std::string("nul\0byte", 8)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log().Clear();
        std::string text = "untouched";
        EXPECT_FALSE(DataFiles::IsPlainName(name));
        EXPECT_FALSE(DataFiles::WriteAllText(name, "x"));
        EXPECT_FALSE(DataFiles::ReadAllText(name, text));
        EXPECT_FALSE(DataFiles::Exists(name));
        EXPECT_EQ(text, "untouched");
        // Four calls are made with the name, but three refusals are expected, with one error line
        // each.
        EXPECT_EQ(log().CountContaining("refused the file name"), 3);
        EXPECT_EQ(log().Count(LogLevel::Error), 3);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dataPath()));
    // This is where "../outside" would have landed had it been followed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataPath()).parent_path() / "outside"));
}

TEST_F(DataFilesTest, MissingFilesAndFoldersAreNoTextFiles) {
    std::string text = "untouched";
    EXPECT_FALSE(DataFiles::ReadAllText("missing.txt", text));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (DataFiles) cannot read " + dataPath() + "/missing.txt"));
    EXPECT_EQ(text, "untouched");

    std::filesystem::create_directory(std::filesystem::path(dataPath()) / "folder");
    // Exists asks for a regular file, so a folder of that name does not count.
    EXPECT_FALSE(DataFiles::Exists("folder"));
    log().Clear();
    EXPECT_FALSE(DataFiles::ReadAllText("folder", text));
    EXPECT_TRUE(log().Has(LogLevel::Error, "not a regular file"));
    log().Clear();
    // A folder stands where the file should go, so the write must fail and, as checked below,
    // leave the folder in place.
    EXPECT_FALSE(DataFiles::WriteAllText("folder", "x"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (DataFiles) cannot write " + dataPath() + "/folder"));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dataPath()) / "folder"));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataPath())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1); // the failed replacement's temporary file is gone
}

} // namespace
