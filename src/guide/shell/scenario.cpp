/*
 * Turns one line of text into a step, without touching an app. The first word picks a branch, and
 * small helpers then take the arguments from the same stream, so their calls must follow the order
 * of the words on the line. Ranges are checked here as well, which lets the code that runs a step
 * index its numbers and cast them without testing again. Each failure is thrown with the script's
 * name and line number in front.
 */
#include "guide/shell/scenario.hpp"

#include "platform/device/location.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace guide::shell {

using platform::input::Key;
using platform::input::TouchPhase;

std::optional<ScenarioStep> parse_scenario_line(std::string_view line,
                                                const std::string& script_name, int number) {
    const auto fail = [&](const std::string& why) {
        return std::runtime_error(script_name + ":" + std::to_string(number) + ": " + why);
    };
    std::istringstream in{std::string(line)};
    std::string name;
    // Leading blanks are skipped by the read, so an indented "# note" counts as a comment too, and
    // so does "#tap 1 2" with no space.
    if (!(in >> name) || name.front() == '#')
        return std::nullopt;
    ScenarioStep step;
    const auto numbers = [&](int count) {
        for (int i = 0; i < count; ++i) {
            double value = 0;
            // Infinities and NaN are refused here because NaN would slip through range checks such
            // as `ms < 0 || ms > kLongestStepMs`, where both comparisons are false.
            if (!(in >> value) || !std::isfinite(value))
                throw fail("\"" + name + "\" needs " + std::to_string(count) + " numbers");
            step.numbers.push_back(value);
        }
    };
    // Takes an index into the numbers already read, so it must come after `numbers`.
    const auto duration = [&](std::size_t index) {
        const double ms = step.numbers.at(index);
        if (ms < 0 || ms > kLongestStepMs)
            throw fail("\"" + name + "\" takes 0 to " + std::to_string(kLongestStepMs / 1000) +
                       " s, not " + std::to_string(ms) + " ms");
    };
    // Drops the blanks before the text but keeps those inside and after it; with nothing left on
    // the line the text stays empty.
    const auto rest = [&] { std::getline(in >> std::ws, step.text); };
    if (name == "wait") {
        numbers(1);
        duration(0);
    } else if (name == "tap") {
        step.kind = ScenarioStep::Kind::tap;
        numbers(2);
    } else if (name == "touch") {
        step.kind = ScenarioStep::Kind::touch;
        std::string phase;
        in >> phase;
        if (phase == "began")
            step.phase = TouchPhase::began;
        else if (phase == "moved")
            step.phase = TouchPhase::moved;
        else if (phase == "ended")
            step.phase = TouchPhase::ended;
        else
            throw fail("touch phase must be began, moved or ended, not \"" + phase + "\"");
        numbers(2);
    } else if (name == "drag") {
        step.kind = ScenarioStep::Kind::drag;
        numbers(5);
        // The time is the fifth number: "drag 10 20 110 20 500" goes from (10, 20) to (110, 20) in
        // 500 ms.
        duration(4);
    } else if (name == "key") {
        step.kind = ScenarioStep::Kind::key;
        std::string key;
        in >> key;
        if (key == "back")
            step.key = Key::back;
        else if (key == "menu")
            step.key = Key::menu;
        else if (key == "volup")
            step.key = Key::volume_up;
        else if (key == "voldown")
            step.key = Key::volume_down;
        else
            throw fail("key must be back, menu, volup or voldown, not \"" + key + "\"");
    } else if (name == "fix") {
        step.kind = ScenarioStep::Kind::fix;
        numbers(2);
        if (!platform::device::valid_position(step.numbers[0], step.numbers[1]))
            throw fail("\"fix\" takes a latitude within ±90 and a longitude within ±180");
    } else if (name == "fixerror") {
        step.kind = ScenarioStep::Kind::fix_error;
        rest();
    } else if (name == "alert") {
        step.kind = ScenarioStep::Kind::alert;
        numbers(1);
        const double button = step.numbers.front();
        // Only whole numbers from 0 to 99 pass, so the later cast to int loses nothing: 2 is
        // accepted, 2.5 is not.
        if (button < 0 || button > 99 || button != std::floor(button))
            throw fail("the alert has no button " + std::to_string(button));
    } else if (name == "type") {
        step.kind = ScenarioStep::Kind::type;
        rest();
    } else if (name == "screenshot" || name == "dump") {
        step.kind = name == "dump" ? ScenarioStep::Kind::dump : ScenarioStep::Kind::screenshot;
        rest();
        if (step.text.empty())
            throw fail("cannot write " + name + " \"\"");
    } else {
        throw fail("unknown step \"" + name + "\"");
    }
    return step;
}

} // namespace guide::shell
