#pragma once
// Position updates as the device gives them, and a feed of timed updates to replay.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

struct LocationUpdate {
    std::optional<std::string> error; ///< set when the update reports a failure
    double latitude = 0;
    double longitude = 0;
};

struct TimedUpdate {
    double at_ms = 0;
    LocationUpdate update;
};

/// Whether a latitude and a longitude (degrees) name a place on the Earth: within ±90 and
/// ±180.
[[nodiscard]] bool valid_position(double latitude, double longitude);

/// The largest replay file read: a fix a line, this is hours of fixes a second.
inline constexpr std::size_t kLongestReplayFileBytes = 16U << 20U;

/// Parses "LAT,LON" (degrees); nothing when it is not two numbers in range.
std::optional<LocationUpdate> parse_lat_lon(const std::string& text);

/// Reads a replay file: one update a line, "MS LAT LON" or "MS error MESSAGE"; blank lines
/// and lines starting with "#" are skipped. Throws std::runtime_error naming the line that is
/// wrong, or saying why the file is not read (not a regular file, larger than the limit).
std::vector<TimedUpdate> read_replay_file(const std::filesystem::path& file);

} // namespace platform::device
