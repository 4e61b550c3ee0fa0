/*
 * Checks the rule for relative paths on its own, then the data folder service that applies it. The
 * service tests write, read and delete through the service and look at the real folder with
 * std::filesystem, so a wrong answer from the service cannot hide a wrong state on disk. Counting
 * the entries also shows whether a write left a temporary file behind.
 */
#include "platform/io/data_files.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using test::WorldTest;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(SafeRelativePath, RefusesWhatWouldLeaveTheFolder) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Plain nested names and spaces pass. Parent steps, absolute paths, empty or "." parts,
    // backslashes, control characters and a trailing slash do not, even where a path such as
    // "a/../b" would end up inside the folder.
    const Case cases[] = {
        {"Movies/Intro.mp4", true}, {"SelmoranFiles.zip", true}, {"MY FOLDER", true}, {"a/b/c.jpg", true},
        {"..", false},              {"../x", false},             {"a/../b", false},   {"a/..", false},
        {"/etc/passwd", false},     {"", false},                 {"a//b", false},     {"./a", false},
        {"a\\b", false},            {"a\nb", false},             {"a\tb", false},     {"a/b/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
    // The length is given because a plain literal would end at the NUL and be tested as "a".
    EXPECT_FALSE(IsSafeRelativePath(std::string_view("a\0b", 3)));
    // With the second argument true a trailing slash is allowed, as in a folder's name, but "/"
    // and "../" are still refused.
    EXPECT_TRUE(IsSafeRelativePath("seq/", true));
    EXPECT_FALSE(IsSafeRelativePath("/", true));
    EXPECT_FALSE(IsSafeRelativePath("../", true));
}

class DataFilesTest : public WorldTest {
protected:
    DataFiles& files() { return world().Get<DataFiles>(); }
    // Counts files and folders at every depth, so a stray temporary file raises the number.
    std::size_t EntriesIn(const std::filesystem::path& dir) {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::recursive_directory_iterator(dir)) ++n;
        return n;
    }
};

TEST_F(DataFilesTest, WritesReadsAndDeletesUnderTheDataFolder) {
    EXPECT_FALSE(files().Exists("Movies/Intro.mp4"));
    ASSERT_TRUE(files().WriteAllBytes("Movies/Intro.mp4", Bytes("movie")));
    EXPECT_TRUE(files().FileExists("Movies/Intro.mp4"));
    EXPECT_TRUE(files().DirectoryExists("Movies"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder() / "Movies" / "Intro.mp4"));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(files().ReadAllBytes("Movies/Intro.mp4", back));
    EXPECT_EQ(back, Bytes("movie"));
    // Only the file itself is left: no temporary name next to it.
    EXPECT_EQ(EntriesIn(dataFolder() / "Movies"), 1u);

    ASSERT_TRUE(files().WriteAllText("Movies/Intro.mp4", ""));
    // `back` still holds "movie" here, so finding it empty shows that a read replaces the old
    // content instead of adding to it.
    ASSERT_TRUE(files().ReadAllBytes("Movies/Intro.mp4", back));
    EXPECT_TRUE(back.empty());

    ASSERT_TRUE(files().CreateDirectory("MY FOLDER/inner"));
    EXPECT_TRUE(files().DirectoryExists("MY FOLDER/inner"));
    // Deleting a folder takes its content along.
    EXPECT_TRUE(files().Delete("Movies"));
    EXPECT_FALSE(files().Exists("Movies/Intro.mp4"));
    EXPECT_TRUE(files().Delete("Movies"));  // already gone: not an error
    EXPECT_FALSE(files().ReadAllBytes("Movies/Intro.mp4", back));
}

TEST_F(DataFilesTest, UnsafePathsAreRefusedAndTouchNothing) {
    // A sibling of the data folder, so that "../<its name>/x" leads to a place that really exists.
    // A write there could succeed, and only the refusal prevents it.
    const auto outside = dataFolder().parent_path() / (dataFolder().filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    const std::string rel = "../" + outside.filename().string() + "/x";
    for (const std::string& path : {rel, (outside / "x").string(), std::string("a\x01"), std::string("")}) {
        EXPECT_FALSE(files().WriteAllBytes(path, Bytes("x"))) << path;
        EXPECT_FALSE(files().CreateDirectory(path)) << path;
        EXPECT_FALSE(files().Exists(path)) << path;
    }
    std::filesystem::create_directories(outside / "keep");
    // The target exists, so a Delete that followed the path would remove it and the check below
    // would notice.
    EXPECT_FALSE(files().Delete("../" + outside.filename().string() + "/keep"));
    EXPECT_FALSE(files().Delete(""));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep"));
    EXPECT_FALSE(std::filesystem::exists(outside / "x"));
    EXPECT_TRUE(world().Debug().Contains("Refused a data path"));
    // This folder lies beside the data folder, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(DataFilesTest, AFailedWriteKeepsWhatWasThere) {
    // A folder stands where the file would go: the rename fails, the folder and its content stay,
    // and no temporary file is left behind.
    ASSERT_TRUE(files().WriteAllText("busy/inside.txt", "kept"));
    EXPECT_FALSE(files().WriteAllText("busy", "new"));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(files().ReadAllBytes("busy/inside.txt", back));
    EXPECT_EQ(back, Bytes("kept"));
    // The two entries are the folder "busy" and the file inside it; a third would be a leftover
    // temporary file.
    EXPECT_EQ(EntriesIn(dataFolder()), 2u);
    EXPECT_FALSE(files().ReadAllBytes("busy", back));  // a folder is not a file
}

}  // namespace
}  // namespace mma
