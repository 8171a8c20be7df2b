// Favourites shared by more than one window, and files in the documents directory that are
// not what the app wrote: two windows keep each other's marks, a failed save is told once
// for each run of failures, a FIFO, a device or a huge file is not read, and the temporary
// files a killed save left are swept.

#include "favourites_fixture.hpp"
#include "guide/services/default_banners.hpp"
#include "guide/services/documents.hpp"
#include "guide/services/favourites.hpp"
#include "log_capture.hpp"
#include "temporary_directory.hpp"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace guide::services {
namespace {

using nlohmann::json;
using testing::Call;
using testing::FaultyFileSystem;
namespace fs = std::filesystem;

class FavouritesWindows : public testing::FavouritesFile {};

// The probe's case: A marks 129 and B marks 2 after both started; the file ends with both.
TEST_F(FavouritesWindows, TwoWindowsStartedTogetherKeepBothMarks) {
    directory.write("favoritos", R"({"7": true})");
    Favourites a = open();
    Favourites b = open();
    EXPECT_TRUE(a.set_favourite(129, true));
    EXPECT_TRUE(b.set_favourite(2, true));
    EXPECT_EQ(saved(), json({{"7", true}, {"129", true}, {"2", true}}));

    // B's table now holds A's mark too; A sees B's once it looks again.
    EXPECT_TRUE(b.is_favourite(129));
    EXPECT_FALSE(a.is_favourite(2));
    EXPECT_TRUE(a.refresh());
    EXPECT_TRUE(a.is_favourite(2));
    EXPECT_FALSE(a.refresh()) << "an unchanged file is not taken in again";

    // A removal in one window is not undone by the other's next save.
    EXPECT_TRUE(b.set_favourite(7, false));
    EXPECT_TRUE(a.set_favourite(40, true));
    EXPECT_EQ(saved(), json({{"7", false}, {"129", true}, {"2", true}, {"40", true}}));
}

TEST_F(FavouritesWindows, AFailedSaveIsToldOncePerRunOfFailuresAndRetriedByTheNext) {
    directory.write("favoritos", R"({"1": true})");
    Favourites favourites = open();
    int told = 0;
    favourites.on_save_failure([&] { ++told; });

    files->fail({Call::write}, 1, ENOSPC, /*persistent=*/true);
    EXPECT_FALSE(favourites.set_favourite(2, true));
    EXPECT_FALSE(favourites.set_favourite(3, true));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(favourites.unsaved());
    EXPECT_TRUE(favourites.is_favourite(2)) << "the mark stays in memory";
    EXPECT_EQ(saved(), json({{"1", true}}));

    files->heal();
    EXPECT_TRUE(favourites.set_favourite(4, true));
    EXPECT_FALSE(favourites.unsaved());
    EXPECT_EQ(saved(), json({{"1", true}, {"2", true}, {"3", true}, {"4", true}}));

    files->fail({Call::rename}, 1, EROFS, /*persistent=*/true);
    EXPECT_FALSE(favourites.set_favourite(5, true));
    EXPECT_EQ(told, 2) << "a new run of failures is told again";
}

TEST_F(FavouritesWindows, ARefreshKeepsThisWindowsUnsavedMarks) {
    Favourites a = open();
    Favourites b = open();
    files->fail({Call::create_temporary}, 1, ENOSPC);
    EXPECT_FALSE(a.set_favourite(10, true));
    EXPECT_TRUE(b.set_favourite(11, true));
    EXPECT_TRUE(a.refresh());
    EXPECT_TRUE(a.is_favourite(10));
    EXPECT_TRUE(a.is_favourite(11));
}

enum class Planted { fifo, link_to_dev_zero, larger_than_the_limit, directory };

class NotAFavouritesFile : public FavouritesWindows,
                           public ::testing::WithParamInterface<Planted> {};

// None of these is read (a FIFO with no writer would block the start for ever, /dev/zero
// would read until memory ran out); each is kept aside as an unreadable file is.
TEST_P(NotAFavouritesFile, IsNotReadAndIsKeptAsideByTheFirstSave) {
    const fs::path file = directory.path() / "favoritos";
    switch (GetParam()) {
    case Planted::fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
    case Planted::link_to_dev_zero:
        fs::create_symlink("/dev/zero", file);
        break;
    case Planted::larger_than_the_limit:
        directory.write("favoritos", R"({"1": true})");
        fs::resize_file(file, kMaxTableBytes + 1); // sparse: costs no disk
        break;
    case Planted::directory:
        fs::create_directory(file);
        break;
    }
    Favourites favourites = open();
    EXPECT_EQ(favourites.table(), json::object());
    EXPECT_TRUE(favourites.set_favourite(3, true));
    EXPECT_EQ(saved(), json({{"3", true}}));
    EXPECT_TRUE(fs::exists(fs::symlink_status(directory.path() / "favoritos.unreadable")));
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].find("kept as favoritos.unreadable"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFavouritesFile,
                         ::testing::Values(Planted::fifo, Planted::link_to_dev_zero,
                                           Planted::larger_than_the_limit, Planted::directory));

TEST_F(FavouritesWindows, ADefaultBannersFifoDoesNotBlockTheStart) {
    ASSERT_EQ(::mkfifo((directory.path() / "banners_default").c_str(), 0600), 0);
    const Documents documents(directory.path(), files);
    EXPECT_TRUE(reset_default_banners(documents).empty());
    EXPECT_EQ(directory.read("banners_default"), "[]");
}

void age(const fs::path& file, int seconds) {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    const std::array<timeval, 2> times{timeval{now.tv_sec - seconds, 0},
                                       timeval{now.tv_sec - seconds, 0}};
    ::utimes(file.c_str(), times.data());
}

TEST_F(FavouritesWindows, StaleTemporaryFilesAreSweptButNotLiveOnesOrOthers) {
    const Documents documents(directory.path(), files);
    for (const char* name : {".favoritos.Ab12Cd", ".banners_default.000000", ".favoritos.young1",
                             ".favoritos.locked", ".other.Ab12Cd", "favoritos.unreadable"}) {
        directory.write(name, "{}");
        if (std::string_view(name) != ".favoritos.young1")
            age(directory.path() / name, 120);
    }
    // A save under way in another process holds the lock on its temporary file.
    const int live = ::open((directory.path() / ".favoritos.locked").c_str(), O_RDONLY);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::flock(live, LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    ::close(live);
    // The child holds the lock once it can be seen to be held.
    for (int tries = 0; tries < 2000; ++tries) {
        const int probe = ::open((directory.path() / ".favoritos.locked").c_str(), O_RDONLY);
        const bool held = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
        ::close(probe);
        if (held)
            break;
        ::usleep(1000);
    }

    const std::array<std::string_view, 2> tables{kFavouritesFileName, kDefaultBannersFileName};
    EXPECT_EQ(documents.remove_stale_temporary_files(tables), 2);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    for (const char* kept :
         {".favoritos.young1", ".favoritos.locked", ".other.Ab12Cd", "favoritos.unreadable"})
        EXPECT_TRUE(fs::exists(directory.path() / kept)) << kept;
    EXPECT_FALSE(fs::exists(directory.path() / ".favoritos.Ab12Cd"));
    EXPECT_FALSE(fs::exists(directory.path() / ".banners_default.000000"));
    ASSERT_EQ(log.lines().size(), 1U) << "said once";
    EXPECT_NE(log.lines()[0].find("Removed 2 temporary files"), std::string::npos);
}

TEST_F(FavouritesWindows, AnUnwritableDirectoryIsFoundBeforeTheFirstSave) {
    const Documents documents(directory.path(), files);
    EXPECT_FALSE(documents.unwritable());
    files->fail({Call::create_temporary}, 1, EROFS);
    const auto why = documents.unwritable();
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, std::errc::read_only_file_system);
    EXPECT_EQ(directory.entry_count(), 0U);
}

// Two real processes, each a window with its own table, save their own marks in turns that
// interleave with the other's: every round ends with both marks in the file.
TEST(FavouritesTwoProcesses, InterleavedSavesKeepBothWindowsMarks) {
    constexpr int rounds = 50;
    int kept_both = 0;
    for (int round = 0; round < rounds; ++round) {
        const testing::TemporaryDirectory directory;
        directory.write("favoritos", R"({"1": true})");
        // Each child opens its window, says so, waits for the word to go, then saves
        // three marks of its own. Both have read the file before either writes.
        std::array<std::array<int, 2>, 2> ready{}, go{};
        std::array<pid_t, 2> children{};
        for (int child = 0; child < 2; ++child) {
            ASSERT_EQ(::pipe(ready[child].data()), 0);
            ASSERT_EQ(::pipe(go[child].data()), 0);
            children[child] = ::fork();
            ASSERT_GE(children[child], 0);
            if (children[child] == 0) {
                const ScopedLogSink quiet([](std::string_view) {});
                Favourites window(Documents(directory.path()));
                char byte = 'r';
                (void)!::write(ready[child][1], &byte, 1);
                (void)!::read(go[child][0], &byte, 1);
                bool all_saved = true;
                for (int mark = 0; mark < 3; ++mark)
                    all_saved = window.set_favourite(100 * (child + 1) + mark, true) && all_saved;
                ::_exit(all_saved ? 0 : 1);
            }
        }
        char byte = 0;
        for (int child = 0; child < 2; ++child)
            ASSERT_EQ(::read(ready[child][0], &byte, 1), 1);
        for (int child = 0; child < 2; ++child)
            ASSERT_EQ(::write(go[child][1], "g", 1), 1);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (auto& pipes : {ready, go})
            for (const auto& ends : pipes)
                for (const int fd : ends)
                    ::close(fd);
        const json file = json::parse(directory.read("favoritos"), nullptr, false);
        json expected = {{"1", true}};
        for (const int mark : {100, 101, 102, 200, 201, 202})
            expected[std::to_string(mark)] = true;
        kept_both += file == expected ? 1 : 0;
        EXPECT_EQ(file, expected) << "round " << round;
    }
    std::cout << "both windows' marks kept in " << kept_both << " of " << rounds << " rounds\n";
}

} // namespace
} // namespace guide::services
