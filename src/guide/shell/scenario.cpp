#include "guide/shell/scenario.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace guide::shell {

using platform::display::Point;
using platform::input::Key;
using platform::input::TouchPhase;

namespace {

// Scenarios name an alert's buttons by their place counted from 0.
std::string buttons_counted_from_0(std::size_t count) {
    if (count == 0)
        return "it has no buttons";
    if (count == 1)
        return "its one button is 0: buttons count from 0";
    return "its buttons are 0 to " + std::to_string(count - 1) + ": buttons count from 0";
}

} // namespace

Scenario::Scenario(Driver& driver, const std::string& text, std::string name, Advance advance)
    : driver_(driver), name_(std::move(name)), advance_(std::move(advance)) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines_.push_back(line);
}

Scenario::Scenario(Driver& driver, const std::string& text, std::string name)
    : Scenario(driver, text, std::move(name), [&driver](double dt_ms) { driver.wait(dt_ms); }) {}

bool Scenario::run_frame() {
    while (!done_) {
        if (drag_) {
            advance_drag();
            return true;
        }
        if (waiting_ms_ > 1e-9) {
            const double dt = std::min(platform::anim::Clock::frame_ms, waiting_ms_);
            advance_(dt);
            waiting_ms_ -= dt;
            return true;
        }
        if (driver_.exit_requested() || next_line_ >= lines_.size()) {
            done_ = true;
            break;
        }
        const std::size_t index = next_line_++;
        run_line(lines_[index], static_cast<int>(index) + 1);
    }
    return false;
}

void Scenario::advance_drag() {
    Drag& d = *drag_;
    advance_(d.ms / d.frames);
    const float t = static_cast<float>(d.next) / static_cast<float>(d.frames);
    driver_.touch(TouchPhase::moved,
                  {d.from.x + (d.to.x - d.from.x) * t, d.from.y + (d.to.y - d.from.y) * t});
    if (++d.next > d.frames) {
        driver_.touch(TouchPhase::ended, d.to);
        drag_.reset();
    }
}

void Scenario::run_line(const std::string& line, int number) {
    const auto fail = [&](const std::string& why) {
        return std::runtime_error(name_ + ":" + std::to_string(number) + ": " + why);
    };
    std::istringstream in(line);
    std::string step;
    if (!(in >> step) || step.front() == '#')
        return;
    const auto numbers = [&](int count) {
        std::vector<double> values(static_cast<std::size_t>(count));
        for (auto& v : values) {
            if (!(in >> v))
                throw fail("\"" + step + "\" needs " + std::to_string(count) + " numbers");
        }
        return values;
    };
    const auto rest = [&] {
        std::string text;
        std::getline(in >> std::ws, text);
        return text;
    };
    if (step == "wait") {
        waiting_ms_ = numbers(1)[0];
    } else if (step == "tap") {
        const auto v = numbers(2);
        driver_.tap({static_cast<float>(v[0]), static_cast<float>(v[1])});
    } else if (step == "touch") {
        std::string phase;
        in >> phase;
        const auto v = numbers(2);
        const Point at{static_cast<float>(v[0]), static_cast<float>(v[1])};
        if (phase == "began")
            driver_.touch(TouchPhase::began, at);
        else if (phase == "moved")
            driver_.touch(TouchPhase::moved, at);
        else if (phase == "ended")
            driver_.touch(TouchPhase::ended, at);
        else
            throw fail("touch phase must be began, moved or ended, not \"" + phase + "\"");
    } else if (step == "drag") {
        const auto v = numbers(5);
        const Point from{static_cast<float>(v[0]), static_cast<float>(v[1])};
        driver_.touch(TouchPhase::began, from);
        drag_ = Drag{.from = from,
                     .to = {static_cast<float>(v[2]), static_cast<float>(v[3])},
                     .ms = v[4],
                     .frames = std::max(
                         1, static_cast<int>(std::ceil(v[4] / platform::anim::Clock::frame_ms)))};
    } else if (step == "key") {
        std::string name;
        in >> name;
        if (name == "back")
            driver_.key(Key::back);
        else if (name == "menu")
            driver_.key(Key::menu);
        else if (name == "volup")
            driver_.key(Key::volume_up);
        else if (name == "voldown")
            driver_.key(Key::volume_down);
        else
            throw fail("key must be back, menu, volup or voldown, not \"" + name + "\"");
    } else if (step == "fix") {
        const auto v = numbers(2);
        driver_.fix(v[0], v[1]);
    } else if (step == "fixerror") {
        driver_.fix_error(rest());
    } else if (step == "alert") {
        const int button = static_cast<int>(numbers(1)[0]);
        if (!driver_.alert())
            throw fail("no alert is up to answer");
        if (!driver_.answer_alert(button))
            throw fail("the alert has no button " + std::to_string(button) + " (" +
                       buttons_counted_from_0(driver_.alert()->buttons.size()) + ")");
    } else if (step == "type") {
        driver_.type(rest());
    } else if (step == "screenshot") {
        const auto file = rest();
        if (file.empty() || !driver_.screenshot(file))
            throw fail("cannot write screenshot \"" + file + "\"");
    } else if (step == "dump") {
        const auto file = rest();
        const auto tree = driver_.dump();
        std::ofstream out(file);
        if (file.empty() || !(out << tree.dump(2) << "\n"))
            throw fail("cannot write dump \"" + file + "\"");
        out.close();
        if (dump_written_)
            dump_written_(file, tree);
    } else {
        throw fail("unknown step \"" + step + "\"");
    }
}

} // namespace guide::shell
