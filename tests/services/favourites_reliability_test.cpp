// The favourites file under bad contents and failing saves: whatever is found is either read
// or kept aside, and a save leaves the old table or the new one, never less.

#include "favourites_fixture.hpp"
#include "guide/services/documents.hpp"
#include "guide/services/favourites.hpp"
#include "log_capture.hpp"
#include "temporary_directory.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace guide::services {
namespace {

using nlohmann::json;
using testing::Call;
using testing::FaultyFileSystem;
using testing::FavouritesFile;

// Wraps the inner text in that many arrays: nested(2) gives [[true]].
std::string nested(int depth, std::string_view inner = "true") {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(depth), ']');
}

// What stands under the name favoritos. For the last kind the file itself is ordinary, and the
// file system refuses to open it.
enum class Planted { file, directory, file_without_read_permission };

struct BadFile {
    const char* label;
    std::string contents;
    Planted planted = Planted::file;
    /// Whether the contents decode to a favourites table, which is then kept as it is.
    bool decodes = false;
};

class BadFavouritesFile : public FavouritesFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFavouritesFile, IsReadOrKeptAsideAndNeverLostToTheNextSave) {
    const BadFile& bad = GetParam();
    if (bad.planted == Planted::directory) {
        std::filesystem::create_directory(directory.path() / "favoritos");
        directory.write("favoritos/inside", bad.contents);
    } else {
        directory.write("favoritos", bad.contents);
    }
    // Running as root defeats permission bits, so the refusal comes from the seam.
    if (bad.planted == Planted::file_without_read_permission)
        files->fail({Call::open_for_reading}, 1, EACCES, /*persistent=*/true);

    // The file and the fault must both be in place by now, because opening reads the table.
    Favourites favourites = open();
    const json found = bad.decodes ? json::parse(bad.contents) : json::object();
    EXPECT_EQ(favourites.table(), found);

    // Two saves, because the second meets the file written by the first: it must not set that one
    // aside too, which would add a log line.
    EXPECT_TRUE(favourites.toggle(77));
    EXPECT_TRUE(favourites.toggle(78));
    // The reopening further down goes through the same file system and would otherwise still be
    // refused.
    files->heal();
    // Entries that could be read must survive the saves beside the two new ones.
    json expected = found;
    expected["77"] = true;
    expected["78"] = true;
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(open().table(), expected);

    // Contents that decode are no reason to move the file or to log, even where the keys or values
    // are odd.
    if (bad.decodes) {
        EXPECT_FALSE(exists("favoritos.unreadable"));
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    // A directory is moved as a whole, so its content is found under the new name.
    if (bad.planted == Planted::directory)
        EXPECT_EQ(directory.read("favoritos.unreadable/inside"), bad.contents);
    else
        EXPECT_EQ(directory.read("favoritos.unreadable"), bad.contents);
    // Together these two checks say that the one line logged is the one naming the file kept
    // aside.
    EXPECT_EQ(lines_mentioning("favoritos.unreadable"), 1U);
    EXPECT_EQ(log.lines().size(), 1U);
}

const std::string valid = R"({"12": true, "7": false, "31": true})";

// The text of valid has 36 characters, so the truncated case keeps 18 and stops just after the key
// "7" and its colon. In the nesting cases the outer object counts as a level:
// nested(kMaxTableNesting) is one too deep, and nested(kMaxTableNesting - 1) just fits. In the
// invalid UTF-8 case the byte C3 announces a second byte but a quote follows, and the whole file
// is refused although its first entry is sound.
INSTANTIATE_TEST_SUITE_P(
    Contents, BadFavouritesFile,
    ::testing::Values(
        BadFile{"empty", ""}, BadFile{"truncated", valid.substr(0, valid.size() / 2)},
        BadFile{"an_array", R"(["12", "31"])"}, BadFile{"a_number", "42"},
        BadFile{"invalid_utf8_in_one_key", "{\"12\": true, \"Caf\xC3\": true}"},
        BadFile{"nested_100000_deep", R"({"12": true, "x": )" + nested(100'000) + "}"},
        BadFile{"nested_one_deeper_than_allowed",
                R"({"12": true, "x": )" + nested(kMaxTableNesting) + "}"},
        BadFile{"a_directory", valid, Planted::directory},
        BadFile{"no_read_permission", valid, Planted::file_without_read_permission},
        BadFile{"nested_as_deep_as_allowed",
                R"({"12": true, "x": )" + nested(kMaxTableNesting - 1) + "}", Planted::file, true},
        BadFile{"keys_that_are_not_ids", R"({"abc": true, "-1": true, "1.5": true, "": true})",
                Planted::file, true},
        BadFile{"values_that_are_not_booleans",
                R"({"1": "true", "2": 1, "3": null, "4": {"a": [1]}})", Planted::file, true},
        BadFile{"twenty_megabytes",
                R"({"12": true, "note": ")" + std::string(20U << 20U, 'a') + "\"}", Planted::file,
                true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FavouritesFile, EachUnreadableFileIsKeptBesideTheEarlierOnes) {
    for (const std::string contents : {"{first", "[\"second\"]", "third"}) {
        directory.write("favoritos", contents);
        // Each round opens anew on a broken file and so starts empty. That is why toggling 5
        // switches it on every time, although the round before had saved it as on.
        EXPECT_TRUE(open().toggle(5));
    }
    EXPECT_EQ(directory.read("favoritos.unreadable"), "{first");
    // The first file kept aside has no number and the next ones count from 2, so an earlier one is
    // not overwritten.
    EXPECT_EQ(directory.read("favoritos.unreadable.2"), "[\"second\"]");
    EXPECT_EQ(directory.read("favoritos.unreadable.3"), "third");
    EXPECT_EQ(saved(), json({{"5", true}}));
    EXPECT_EQ(log.lines().size(), 3U);
}

TEST_F(FavouritesFile, WhenTheUnreadableFileCannotBeMovedNothingIsSavedOverIt) {
    directory.write("favoritos", "{broken");
    // This is the call that moves the unreadable file aside. While it fails, a save has to give
    // up, since writing the new table would destroy the only copy of the old contents.
    files->fail({Call::rename_no_replace}, 1, EROFS, /*persistent=*/true);
    Favourites favourites = open();
    EXPECT_FALSE(favourites.set_favourite(5, true));
    EXPECT_FALSE(favourites.set_favourite(6, true));
    EXPECT_EQ(directory.read("favoritos"), "{broken");
    EXPECT_TRUE(favourites.is_favourite(5));

    files->heal();
    // The next save tries the move again and then writes the whole table, including 5 and 6, whose
    // own saves had failed.
    EXPECT_TRUE(favourites.set_favourite(7, true));
    EXPECT_EQ(directory.read("favoritos.unreadable"), "{broken");
    EXPECT_EQ(saved(), json({{"5", true}, {"6", true}, {"7", true}}));
}

TEST_F(FavouritesFile, ASavedFileKeepsTheModeTheOldOneHad) {
    // 0666 would lose bits to a usual umask if the new file were merely created with it. 0400
    // forbids writing to the old file, but a rename needs write permission on the directory only.
    for (const mode_t mode : {0644U, 0640U, 0600U, 0666U, 0400U}) {
        directory.write("favoritos", R"({"1": true})");
        std::filesystem::permissions(directory.path() / "favoritos",
                                     static_cast<std::filesystem::perms>(mode));
        EXPECT_TRUE(open().toggle(2));
        // The word struct is needed, because stat is also the name of the function called below.
        struct stat status {};
        ASSERT_EQ(::stat((directory.path() / "favoritos").c_str(), &status), 0);
        // The mask drops the file type bits from st_mode and keeps the permission, setuid, setgid
        // and sticky bits.
        EXPECT_EQ(status.st_mode & 07777U, mode) << std::oct << mode;
        EXPECT_EQ(saved(), json({{"1", true}, {"2", true}}));
    }
}

// A save is durable: the new file is synced before it takes the old one's place, and the
// directory, which holds that change of place, is synced after.
TEST_F(FavouritesFile, ASaveSyncsTheNewFileBeforeTheRenameAndTheDirectoryAfter) {
    directory.write("favoritos", json({{"1", true}}).dump());
    Favourites favourites = open();
    // Opening has already recorded calls of its own; only those after this count belong to the
    // save.
    const std::size_t before = files->calls().size();
    ASSERT_TRUE(favourites.set_favourite(2, true));
    const std::vector<Call> steps(files->calls().begin() + static_cast<std::ptrdiff_t>(before),
                                  files->calls().end());
    const auto rename = std::find(steps.begin(), steps.end(), Call::rename);
    ASSERT_NE(rename, steps.end()) << "the new table takes the old one's place by a rename";
    // The search ends at the rename, so getting that iterator back means that no write came before
    // it.
    const auto write = std::find(steps.begin(), rename, Call::write);
    EXPECT_NE(write, rename) << "the table is written before the rename";
    // Searching from the write onwards keeps a sync made before it from counting.
    EXPECT_NE(std::find(write, rename, Call::sync), rename) << "and synced after it is written";
    EXPECT_NE(std::find(rename, steps.end(), Call::sync_directory), steps.end())
        << "the directory is synced after the rename";
}

// Every step of one save fails in turn, once and from then on: the file then holds the old
// table or the new one, the result says which, and the change stays in memory for the next
// save to write.
TEST_F(FavouritesFile, AFaultAtAnyStepOfASaveLeavesTheOldTableOrTheNewOne) {
    const json old_table = {{"1", true}};
    const json new_table = {{"1", true}, {"2", true}};

    directory.write("favoritos", old_table.dump());
    std::vector<Call> steps;
    {
        // A save without faults records which calls it makes, and the loop below then fails them
        // one by one. A step added to the save is thus covered without changing this test.
        Favourites favourites = open();
        const std::size_t before = files->calls().size();
        ASSERT_TRUE(favourites.set_favourite(2, true));
        steps.assign(files->calls().begin() + static_cast<std::ptrdiff_t>(before),
                     files->calls().end());
    }
    ASSERT_GE(steps.size(), 5U) << "a save makes a temporary file, writes, syncs and renames";

    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Faults are planned by kind and number, so a position becomes the count of its kind up to
        // and including itself. In a sequence write, sync, write, the last step has nth 2.
        const int nth =
            static_cast<int>(std::count(steps.begin(), steps.begin() + step + 1, steps[step]));
        for (const bool persistent : {false, true}) {
            SCOPED_TRACE("step " + std::to_string(step) + (persistent ? " from then on" : " once"));
            directory.write("favoritos", old_table.dump());
            files->heal();
            Favourites favourites = open();
            // Planned only after open(), because the countdown starts here and the calls made
            // while loading would use it up.
            files->fail({steps[step]}, nth, EIO, persistent);

            const bool reported_saved = favourites.set_favourite(2, true);
            // Proves that the planned fault was met; without it, a round in which nothing failed
            // would pass as well.
            EXPECT_GE(files->failures(), 1);
            const json on_disk = saved();
            EXPECT_TRUE(on_disk == old_table || on_disk == new_table) << on_disk;
            // The result must agree with the file in both directions: a fault met once the new
            // table is in place may not be reported as a lost save.
            EXPECT_EQ(reported_saved, on_disk == new_table);
            EXPECT_TRUE(favourites.is_favourite(2));
            EXPECT_EQ(temporary_files(), 0U) << "a temporary file was left behind";

            files->heal();
            EXPECT_TRUE(favourites.set_favourite(3, true));
            // Entry 2 is there whether or not its own save succeeded, because the later save
            // writes the full table from memory.
            EXPECT_EQ(saved(), json({{"1", true}, {"2", true}, {"3", true}}));
        }
    }
}

} // namespace
} // namespace guide::services
