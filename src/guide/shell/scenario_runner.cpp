/*
 * Plays a scenario through a driver in slices of at most one frame, so the caller keeps its own
 * loop. Each call of `run_frame` first continues a drag or a wait in progress; with neither, it
 * reads, parses and runs lines until one of them takes time or the lines end. `run_step` acts at
 * once for most steps, but for a wait or a drag it just stores state that the loop in `run_frame`
 * then works off. Failures leave as exceptions carrying the script's name and line number.
 */
#include "guide/shell/scenario_runner.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace guide::shell {

using platform::display::Point;
using platform::input::TouchPhase;

namespace {

// Scenarios name an alert's buttons by their place counted from 0.
std::string buttons_counted_from_0(std::size_t count) {
    // Handled apart because `count - 1` is unsigned and would wrap round at 0. Three buttons give
    // "0 to 2".
    if (count == 0)
        return "it has no buttons";
    if (count == 1)
        return "its one button is 0: buttons count from 0";
    return "its buttons are 0 to " + std::to_string(count - 1) + ": buttons count from 0";
}

} // namespace

Scenario::Scenario(Driver& driver, const std::string& text, std::string name, Advance advance)
    : driver_(driver), name_(std::move(name)), advance_(std::move(advance)) {
    // A std::function must be copyable and a string stream is not, so the stream is shared; copies
    // of the reader also share its position.
    auto in = std::make_shared<std::istringstream>(text);
    next_line_ = [in]() -> std::optional<std::string> {
        std::string line;
        if (!std::getline(*in, line))
            return std::nullopt;
        return line;
    };
}

Scenario::Scenario(Driver& driver, const std::string& text, std::string name)
    : Scenario(driver, text, std::move(name), [&driver](double dt_ms) { driver.wait(dt_ms); }) {}

Scenario::Scenario(Driver& driver, NextLine next_line, std::string name)
    : driver_(driver), next_line_(std::move(next_line)), name_(std::move(name)),
      advance_([&driver](double dt_ms) { driver.wait(dt_ms); }) {}

bool Scenario::run_frame() {
    while (!done_) {
        if (drag_) {
            advance_drag();
            return true;
        }
        // Repeated subtraction can leave a tiny remainder, which must not cost a frame of its own.
        // A wait of two and a half frames takes three calls, the last one half a frame long; "wait
        // 0" takes none.
        if (waiting_ms_ > 1e-9) {
            const double dt = std::min(platform::anim::Clock::frame_ms, waiting_ms_);
            advance_(dt);
            waiting_ms_ -= dt;
            return true;
        }
        // The app's exit ends the steps before the next one is waited for.
        const auto line = driver_.exit_requested() ? std::nullopt : next_line_();
        if (!line) {
            done_ = true;
            break;
        }
        // Blank and comment lines are counted as well, so that an error names the line's real
        // place in the script.
        const int number = ++lines_read_;
        if (const auto step = parse_scenario_line(*line, name_, number))
            run_step(*step, number);
    }
    return false;
}

void Scenario::advance_drag() {
    Drag& d = *drag_;
    // Time moves on before the touch, so each move arrives at the end of its slice. With 4 frames
    // from x = 0 to x = 100 the moves land at 25, 50, 75 and 100, and the last call also ends the
    // touch at 100.
    advance_(d.ms / d.frames);
    const float t = static_cast<float>(d.next) / static_cast<float>(d.frames);
    driver_.touch(TouchPhase::moved,
                  {d.from.x + (d.to.x - d.from.x) * t, d.from.y + (d.to.y - d.from.y) * t});
    if (++d.next > d.frames) {
        driver_.touch(TouchPhase::ended, d.to);
        drag_.reset();
    }
}

void Scenario::run_step(const ScenarioStep& step, int number) {
    using Kind = ScenarioStep::Kind;
    const auto fail = [&](const std::string& why) {
        return std::runtime_error(name_ + ":" + std::to_string(number) + ": " + why);
    };
    const auto point = [&](std::size_t first) {
        return Point{static_cast<float>(step.numbers[first]),
                     static_cast<float>(step.numbers[first + 1])};
    };
    switch (step.kind) {
    case Kind::wait:
        waiting_ms_ = step.numbers[0];
        break;
    case Kind::tap:
        driver_.tap(point(0));
        break;
    case Kind::touch:
        driver_.touch(step.phase, point(0));
        break;
    case Kind::drag: {
        const Point from = point(0);
        driver_.touch(TouchPhase::began, from);
        // Rounding the frame count up keeps each slice within one frame: a time worth 2.5 frames
        // becomes 3 equal slices. The minimum of 1 avoids a division by zero for a drag of 0 ms,
        // which still gets one move and its end.
        drag_ = Drag{
            .from = from,
            .to = point(2),
            .ms = step.numbers[4],
            .frames = std::max(
                1, static_cast<int>(std::ceil(step.numbers[4] / platform::anim::Clock::frame_ms)))};
        break;
    }
    case Kind::key:
        driver_.key(step.key);
        break;
    case Kind::fix:
        driver_.fix(step.numbers[0], step.numbers[1]);
        break;
    case Kind::fix_error:
        driver_.fix_error(step.text);
        break;
    case Kind::alert: {
        const int button = static_cast<int>(step.numbers[0]);
        if (!driver_.alert())
            throw fail("no alert is up to answer");
        // The message looks the alert up again, so it counts on a refused answer leaving the alert
        // up.
        if (!driver_.answer_alert(button))
            throw fail("the alert has no button " + std::to_string(button) + " (" +
                       buttons_counted_from_0(driver_.alert()->buttons.size()) + ")");
        break;
    }
    case Kind::type:
        driver_.type(step.text);
        break;
    case Kind::screenshot:
        if (!driver_.screenshot(step.text))
            throw fail("cannot write screenshot \"" + step.text + "\"");
        break;
    case Kind::dump: {
        const auto tree = driver_.dump();
        std::ofstream out(step.text);
        // Typed or shown text need not be valid UTF-8; the dump shows it, replaced.
        if (!(out << tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n"))
            throw fail("cannot write dump \"" + step.text + "\"");
        // Closing writes out what is still buffered, so the handler can read the file as soon as
        // it is called.
        out.close();
        if (dump_written_)
            dump_written_(step.text, tree);
        break;
    }
    }
}

} // namespace guide::shell
