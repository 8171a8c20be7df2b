// The harness's screenshots are evidence only when they fail loudly: a picture that cannot be
// written fails the test, and a file an earlier run left behind never stands in for it.

#include "support/harness.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(HarnessScreenshot, APictureThatCannotBeWrittenFailsTheTest) {
    testing_support::Harness h;
    const fs::path in_the_way = fs::path(CALVESSA_TEST_OUTPUT) / "harness_blocked.png";
    fs::remove_all(in_the_way);
    fs::create_directories(in_the_way);
    EXPECT_NONFATAL_FAILURE(
        {
            const auto shot = h.screenshot("harness_blocked");
            EXPECT_TRUE(shot.empty());
        },
        "could not be written");
    fs::remove_all(in_the_way);
}

TEST(HarnessScreenshot, AStaleFileIsReplacedByThisFrame) {
    testing_support::Harness h;
    const fs::path file = fs::path(CALVESSA_TEST_OUTPUT) / "harness_stale.png";
    std::ofstream(file) << "not a picture";
    const auto shot = h.screenshot("harness_stale");
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(shot.colours(), 10u) << "the home screen, not the old bytes";
}

} // namespace
