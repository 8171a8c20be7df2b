#pragma once
// One line of a scenario, read into a step the driver can run. Reading is apart from running
// so that a file can be checked, or fuzzed, without an app.

#include "platform/input/events.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide::shell {

struct ScenarioStep {
    enum class Kind { wait, tap, touch, drag, key, fix, fix_error, alert, type, screenshot, dump };
    Kind kind = Kind::wait;
    /// The step's numbers, in the order the line gives them (ms, points, degrees, a button).
    std::vector<double> numbers;
    platform::input::TouchPhase phase = platform::input::TouchPhase::began;
    platform::input::Key key = platform::input::Key::other;
    /// The rest of the line: text to type, a fix error's message, a file to write.
    std::string text;
};

/// The longest time one step may take: a scenario is a test, and a step far longer than this
/// is a typing slip that would otherwise keep the run going for ever.
inline constexpr double kLongestStepMs = 3'600'000;

/// The most a scenario file may hold: far beyond any test's.
inline constexpr std::size_t kLongestScriptBytes = 16U << 20U;
/// The longest line of a scenario (a long `type` step is a few hundred bytes): a bound on what
/// is read from a stream that never ends a line.
inline constexpr std::size_t kLongestScriptLineBytes = 64U << 10U;

/// The step on one line; nothing for a blank line or a comment ("#..."). Throws
/// std::runtime_error "<script_name>:<number>: <why>" for an unknown or malformed step.
[[nodiscard]] std::optional<ScenarioStep>
parse_scenario_line(std::string_view line, const std::string& script_name, int number);

} // namespace guide::shell
