/*
 * Runs the table store against a real temporary directory, then the favourites and default banners
 * that sit on it. A typical case plants a file through the directory, acts through Documents or a
 * class built on it, and compares the result with the bytes on disk, the number of directory
 * entries and the captured log lines. Failures are provoked by what stands at the path, by a
 * process-wide file size limit, or by a file system with a planned fault. Each test gets its own
 * directory and log, so the entry and line counts are exact.
 */
#include "faulty_file_system.hpp"
#include "guide/services/default_banners.hpp"
#include "guide/services/documents.hpp"
#include "guide/services/favourites.hpp"
#include "log_capture.hpp"
#include "temporary_directory.hpp"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace guide::services {
namespace {

using nlohmann::json;

class DocumentsTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory directory;
    // Members are initialised in declaration order, so the directory has to stay above this
    // member, which takes its path.
    Documents documents{directory.path()};
    testing::LogCapture log;
};

TEST_F(DocumentsTest, WrittenTablesReadBackWhole) {
    const json object = {{"12", true}, {"7", false}, {"name", "Sé"}};
    const json array = json::array({"a.png", "b.png"});
    EXPECT_TRUE(documents.write_table(object, "favoritos"));
    EXPECT_TRUE(documents.write_table(array, "banners_default"));
    EXPECT_EQ(documents.read_table("favoritos"), object);
    EXPECT_EQ(documents.read_table("banners_default"), array);
    // Parses the raw file as well, so that an encoding which only read_table understands would not
    // pass.
    EXPECT_EQ(json::parse(directory.read("favoritos")), object);

    // The second table is smaller than the first: a merge with the old entries, or an overwrite
    // that left the old tail behind, would show here.
    EXPECT_TRUE(documents.write_table(json::object({{"1", true}}), "favoritos"));
    EXPECT_EQ(documents.read_table("favoritos"), json::object({{"1", true}}));
    // One entry for each of the two table names; a third could only be a leftover.
    EXPECT_EQ(directory.entry_count(), 2U) << "a temporary file was left behind";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DocumentsTest, TheReplacedHookRunsOnlyOnceAFileIsInPlace) {
    // The browser saves its copy of the directory from this hook: it must see the new file
    // and no temporary one, and must not run for a write that failed.
    std::vector<std::size_t> entries_seen;
    const Documents watched(directory.path(), guide::services::system_file_system(),
                            [&] { entries_seen.push_back(directory.entry_count()); });
    EXPECT_TRUE(watched.write_table(json::object({{"3", true}}), "favoritos"));
    // A directory under the table's name cannot be replaced by a file, which makes the second
    // write fail.
    std::filesystem::create_directory(directory.path() / "banners_default");
    EXPECT_FALSE(watched.write_table(json::array(), "banners_default"));
    // One element means one run of the hook, and its value 1 means only favoritos was there: a
    // temporary file still present would have given 2, and a run after the failed write a second
    // element.
    EXPECT_EQ(entries_seen, std::vector<std::size_t>{1U});
}

struct UnreadableCase {
    const char* what;
    std::string contents;
};

class UnreadableTable : public DocumentsTest,
                        public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTable, ReadsAsAnEmptyTable) {
    directory.write("favoritos", GetParam().contents);
    EXPECT_EQ(documents.read_table("favoritos"), json::object()) << GetParam().what;
}

// The binary case passes its length because a string built from the pointer alone would end at the
// leading zero byte and repeat the empty case. The last four cases are valid JSON whose root is
// neither an object nor an array.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableTable,
    ::testing::Values(UnreadableCase{"empty", ""}, UnreadableCase{"cut short", R"({"12": tr)"},
                      UnreadableCase{"not JSON", "favourites: 12"},
                      UnreadableCase{"trailing rubbish", R"({"12": true} x)"},
                      UnreadableCase{"binary", std::string("\0\xFF\x01", 3)},
                      UnreadableCase{"a number", "42"}, UnreadableCase{"a text", R"("12")"},
                      UnreadableCase{"null", "null"}, UnreadableCase{"a boolean", "true"}));

TEST_F(DocumentsTest, MissingFileOrDirectoryReadsAsAnEmptyTable) {
    EXPECT_EQ(documents.read_table("favoritos"), json::object());
    // Here the name exists but is no regular file, so the failure differs from that of a missing
    // one.
    std::filesystem::create_directory(directory.path() / "banners_default");
    EXPECT_EQ(documents.read_table("banners_default"), json::object());
    EXPECT_EQ(Documents(directory.path() / "absent").read_table("favoritos"), json::object());
}

TEST_F(DocumentsTest, UnwritableDestinationLogsOneLineAndKeepsTheOldFile) {
    // Running as root defeats permission bits, so the failures come from the paths.
    std::filesystem::create_directory(directory.path() / "favoritos");
    EXPECT_FALSE(documents.write_table(json::object(), "favoritos"));
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "favoritos"));

    // A plain file used as the directory, and a directory that does not exist: no file can be
    // created below either.
    directory.write("plain_file", "old");
    EXPECT_FALSE(Documents(directory.path() / "plain_file").write_table(json::object(), "x"));
    EXPECT_FALSE(Documents(directory.path() / "absent").write_table(json::object(), "x"));

    EXPECT_EQ(directory.read("plain_file"), "old");
    // The two entries are the favoritos directory and plain_file, so the last write did not create
    // the absent directory either.
    EXPECT_EQ(directory.entry_count(), 2U) << "a temporary file was left behind";
    // One line for each of the three refused writes. It is an ASSERT because the next check
    // indexes the lines.
    ASSERT_EQ(log.lines().size(), 3U);
    EXPECT_NE(log.lines()[0].find("favoritos"), std::string::npos) << log.lines()[0];
}

// Fails the write part way through, as a full disk would: the file size limit makes write()
// stop with EFBIG once the temporary file reaches it.
class FileSizeLimit {
public:
    // The default action of SIGXFSZ ends the process; with the signal ignored, write() returns an
    // error instead.
    explicit FileSizeLimit(rlim_t bytes) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit changes in this copy. A lowered hard limit could not be raised again
        // without privileges, and the destructor could not restore it.
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the handler returns, so there is no moment when an oversized
    // write would raise a deadly signal.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps after another limit
    // had been set.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*previous_handler_)(int);
    rlimit previous_{};
};

TEST_F(DocumentsTest, WriteFailingHalfWayKeepsTheOldFileWhole) {
    const json old_table = {{"1", true}};
    ASSERT_TRUE(documents.write_table(old_table, "favoritos"));
    const std::string old_text = directory.read("favoritos");

    // Even without spaces this table takes 2091 bytes: 10 entries of 9, 90 of 10 and 100 of 11
    // with their commas, less one comma, plus the braces. That is far beyond the 64 allowed below.
    json big_table = json::object();
    for (int id = 0; id < 200; ++id)
        big_table[std::to_string(id)] = true;
    bool written = true;
    {
        // The limit covers the whole process, so the block confines it to the one write and the
        // checks run without it.
        const FileSizeLimit limit(64);
        written = documents.write_table(big_table, "favoritos");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(directory.read("favoritos"), old_text);
    EXPECT_EQ(documents.read_table("favoritos"), old_table);
    EXPECT_EQ(directory.entry_count(), 1U) << "a temporary file was left behind";
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].find("write failed"), std::string::npos) << log.lines()[0];
}

TEST_F(DocumentsTest, FavouritesToggleUnderTheSameKeyAndSaveAtOnce) {
    Favourites favourites(documents);
    EXPECT_FALSE(favourites.is_favourite(12));

    // toggle() returns the new state of the favourite, not whether it was saved.
    EXPECT_TRUE(favourites.toggle(12));
    EXPECT_EQ(documents.read_table("favoritos"), json({{"12", true}}));
    EXPECT_FALSE(favourites.toggle(12));
    // Switching off stores false under the key instead of removing it.
    EXPECT_EQ(documents.read_table("favoritos"), json({{"12", false}}));
    EXPECT_FALSE(favourites.is_favourite(12));
    EXPECT_TRUE(favourites.toggle(12));
    // A second object has only the file to read from, so this shows that the toggle reached the
    // disk.
    EXPECT_TRUE(Favourites(documents).is_favourite(12));
    EXPECT_TRUE(favourites.set_favourite(5, true));
    EXPECT_EQ(Favourites(documents).table(), json({{"12", true}, {"5", true}}));
}

TEST_F(DocumentsTest, FavouriteOnlyWhenTheEntryIsTrue) {
    directory.write("favoritos", R"({"1": true, "2": false, "3": "true", "4": 1, "5": null})");
    const Favourites favourites(documents);
    EXPECT_TRUE(favourites.is_favourite(1));
    // Id 6 has no entry at all; 3, 4 and 5 hold values that are not booleans and must not be
    // converted.
    for (const int id : {2, 3, 4, 5, 6})
        EXPECT_FALSE(favourites.is_favourite(id)) << id;
}

TEST_F(DocumentsTest, FavouritesFromABrokenFileStartEmptyAndReplaceIt) {
    // The first text is no JSON; the second is valid, but its root is an array, which cannot hold
    // favourites.
    for (const std::string contents : {"{broken", "[\"12\"]"}) {
        directory.write("favoritos", contents);
        Favourites favourites(documents);
        EXPECT_EQ(favourites.table(), json::object()) << contents;
        EXPECT_TRUE(favourites.toggle(3));
        EXPECT_EQ(documents.read_table("favoritos"), json({{"3", true}}));
    }
}

TEST_F(DocumentsTest, FavouriteKeptInMemoryWhenTheFileCannotBeWritten) {
    const auto files = std::make_shared<testing::FaultyFileSystem>();
    files->fail({testing::Call::create_temporary}, 1, EROFS, /*persistent=*/true);
    Favourites favourites(Documents(directory.path(), files));
    // set_favourite() returns whether the change was saved, while the toggle() below returns false
    // because 8 is now switched off.
    EXPECT_FALSE(favourites.set_favourite(8, true));
    EXPECT_TRUE(favourites.is_favourite(8));
    EXPECT_FALSE(favourites.toggle(8));
    EXPECT_EQ(log.lines().size(), 2U);
}

TEST_F(DocumentsTest, WithoutADirectoryTablesLiveInMemoryAndNothingIsWrittenOrLogged) {
    // The current directory stands where an empty path would lead a write.
    const auto here = std::filesystem::current_path();
    // With an empty directory path, a table name alone would be a relative path and end up here,
    // where the entry count would reveal it.
    std::filesystem::current_path(directory.path());
    const Documents none{std::filesystem::path()};
    EXPECT_FALSE(none.kept());
    EXPECT_FALSE(none.write_table(json::object({{"1", true}}), "favoritos"));
    EXPECT_EQ(none.read_table("favoritos"), json::object());
    Favourites favourites(none);
    EXPECT_TRUE(favourites.toggle(8));
    EXPECT_TRUE(favourites.is_favourite(8));
    EXPECT_TRUE(reset_default_banners(none).empty());
    // The working directory belongs to the process, so later tests need it back. The checks above
    // are EXPECTs, which carry on after a failure and let this line run.
    std::filesystem::current_path(here);
    EXPECT_EQ(directory.entry_count(), 0U);
    EXPECT_TRUE(log.lines().empty()) << "whoever chose no directory has said so once";
}

TEST_F(DocumentsTest, DefaultBannersAreEmptyAfterEveryStart) {
    directory.write("banners_default", R"(["old.png", "older.png"])");
    EXPECT_TRUE(reset_default_banners(documents).empty());
    // The reset leaves an empty array in the file, not the empty object that an unreadable table
    // gives.
    EXPECT_EQ(documents.read_table("banners_default"), json::array());
}

TEST_F(DocumentsTest, DefaultBannersAlreadyEmptyAreNotWrittenAgain) {
    directory.write("banners_default", "[]");
    const auto file = directory.path() / "banners_default";
    // A day's difference makes a rewrite visible however coarse the file system's timestamps are.
    const auto long_ago = std::filesystem::last_write_time(file) - std::chrono::hours(24);
    std::filesystem::last_write_time(file, long_ago);
    EXPECT_TRUE(reset_default_banners(documents).empty());
    EXPECT_EQ(std::filesystem::last_write_time(file), long_ago);
}

TEST_F(DocumentsTest, DefaultBannersEmptyEvenWhenTheResetCannotBeWritten) {
    directory.write("banners_default", R"(["old.png"])");
    std::vector<std::string> banners{"not reset"};
    {
        // Even the empty array "[]" needs two bytes, so a limit of one makes the reset fail.
        const FileSizeLimit limit(1);
        banners = reset_default_banners(documents);
    }
    EXPECT_TRUE(banners.empty());
    // The old names are still in the file; only the returned list is empty.
    EXPECT_EQ(documents.read_table("banners_default"), json::array({"old.png"}));
    EXPECT_EQ(log.lines().size(), 1U);
}

} // namespace
} // namespace guide::services
