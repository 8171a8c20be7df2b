/*
 * Reads positions from text, either a single "LAT,LON" pair or a replay file with one timed update
 * per line. Both forms share the same number parsing and range check. A malformed pair gives
 * nothing, while a malformed line in a file throws and discards the whole file.
 */
#include "platform/device/location.hpp"

#include "platform/input_file.hpp"
#include "platform/numbers.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform::device {
namespace {

std::optional<double> parse_number(std::string_view text) {
    // Lets "48.1, 11.5" through with its space after the comma; only spaces are trimmed, not tabs.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return parse_decimal(text);
}

} // namespace

bool valid_position(double latitude, double longitude) {
    // Both limits are inclusive, and a NaN fails the comparison, so it is refused as well.
    return std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}

std::optional<LocationUpdate> parse_lat_lon(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto lat = parse_number(std::string_view(text).substr(0, comma));
    const auto lon = parse_number(std::string_view(text).substr(comma + 1));
    if (!lat || !lon || !valid_position(*lat, *lon))
        return std::nullopt;
    return LocationUpdate{std::nullopt, *lat, *lon};
}

std::vector<TimedUpdate> read_replay_file(const std::filesystem::path& file) {
    if (const auto refused = refuse_input_file(file, kLongestReplayFileBytes))
        throw std::runtime_error("the location file is not read: " + *refused);
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read the location file " + file.string());
    std::vector<TimedUpdate> updates;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string at, first;
        fields >> at >> first;
        const auto ms = parse_number(at);
        const auto fail = [&] {
            return std::runtime_error(file.string() + ":" + std::to_string(number) +
                                      ": expected \"MS LAT LON\" or \"MS error MESSAGE\"");
        };
        if (!ms || *ms < 0)
            throw fail();
        if (first == "error") {
            std::string message;
            // Takes the rest of the line, inner spaces included: "1000 error no signal" gives the
            // message "no signal" at 1000 ms.
            std::getline(fields >> std::ws, message);
            updates.push_back({*ms, {message, 0, 0}});
            continue;
        }
        std::string second;
        fields >> second;
        const auto lat = parse_number(first), lon = parse_number(second);
        if (!lat || !lon || !valid_position(*lat, *lon))
            throw fail();
        // Updates stay in file order, and times need not ascend, as Device::queue_locations sorts
        // them.
        updates.push_back({*ms, {std::nullopt, *lat, *lon}});
    }
    return updates;
}

} // namespace platform::device
