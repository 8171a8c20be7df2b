/*
 * Checks which URLs a device agrees to open, what it logs on refusal, and how recorded locations
 * are parsed and replayed. A RecordingDevice stands in for real hardware: it keeps the URLs it
 * opened and passes queued locations to a listener as update is given later times. The replay test
 * goes through a temporary file, so parsing and delivery are checked on the same data.
 */
#include "platform/device/device.hpp"
#include "platform/log.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using platform::device::Device;

TEST(Urls, OnlyKnownSchemesWithoutControlCharactersAreHandedOver) {
    struct Case {
        std::string url;
        bool allowed;
    };
    for (const Case& c :
         {Case{"tel:+351912345678", true}, Case{"mailto:ana@calvessa.example", true},
          Case{"https://maps.google.com/maps?daddr=1,2", true},
          Case{"comgooglemaps://?daddr=1,2", true}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"http://calvessa.example", false},
          Case{"sms:123", false}, Case{"intent://x#Intent;end", false}, Case{"tel", false},
          Case{" https://x", false}, Case{"-tel:1", false}, Case{"--help", false},
          Case{"tel:1\n2", false}, Case{"https://x\ty", false}, Case{"https://x\x7F", false},
          Case{"https://x\x1B[2J", false}, Case{std::string("https://x\0y", 11), false},
          Case{"", false}}) {
        EXPECT_EQ(Device::url_allowed(c.url), c.allowed) << c.url;
    }
    std::vector<std::string> log;
    const platform::ScopedLogSink sink([&](std::string_view line) { log.emplace_back(line); });
    platform::device::RecordingDevice device({}, "/r", "/d");
    // A URL with this prefix fails to open but is not logged as refused, hence two log lines for
    // three failures.
    device.unopenable_prefixes = {"comgooglemaps:"};
    EXPECT_FALSE(device.open_url("comgooglemaps://?x"));
    EXPECT_FALSE(device.open_url("file:///x"));
    EXPECT_FALSE(device.open_url("tel:1\nrefused to open URL: forged"));
    EXPECT_TRUE(device.open_url("tel:123"));
    EXPECT_EQ(device.opened_urls(), std::vector<std::string>{"tel:123"});
    // The newline is logged as \x0A, so one refusal stays one line.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "refused to open URL: file:///x",
                       "refused to open URL: tel:1\\x0Arefused to open URL: forged"}));
}

TEST(Locations, ParseAndReplayAtTheirTimes) {
    EXPECT_TRUE(platform::device::parse_lat_lon("37.9885,-20.0015"));
    for (const char* bad : {"38.0", "38.0,", "a,b", "91,0", "0,181", "1,2,3", "nan,1"}) {
        EXPECT_FALSE(platform::device::parse_lat_lon(bad)) << bad;
    }
    // The process id keeps test processes running at once from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("calvessa-fixes-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. The comment and the blank line yield no update.
    std::ofstream(file) << "# a walk\n0 37.98 -20.00\n\n1000 error GPS lost\n2000 37.99 -20.01\n";
    const auto updates = platform::device::read_replay_file(file);
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[1].update.error, "GPS lost");

    platform::device::RecordingDevice device({}, "/r", "/d");
    std::vector<double> seen;
    device.set_location_listener([&](const auto& u) { seen.push_back(u.error ? -1 : u.latitude); });
    device.queue_locations(updates);
    device.update(999);
    EXPECT_EQ(seen, std::vector<double>{37.98});
    // One call delivers both the error due at 1000 and the fix due at 2000, in that order.
    device.update(2000);
    EXPECT_EQ(seen, (std::vector<double>{37.98, -1, 37.99}));

    // Reopening truncates the file, leaving one line without a longitude, which makes the read
    // throw.
    std::ofstream(file) << "0 37.98\n";
    EXPECT_THROW(platform::device::read_replay_file(file), std::runtime_error);
    std::filesystem::remove(file);
}

} // namespace
