#pragma once
// A scenario (the steps of --script, one a line) run a frame at a time, so that a loop that
// must not block, such as a browser's animation frame, can drive it as well as a plain loop.
// Steps that take no time run at once; `wait` and `drag` move the app on by one frame per
// call of `run_frame`, through the `advance` function given.

#include "guide/shell/driver.hpp"
#include "guide/shell/scenario.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace guide::shell {

class Scenario {
public:
    /// Moves the app on by `dt_ms` (at most one frame).
    using Advance = std::function<void(double dt_ms)>;
    /// Called after a `dump` step has written its file.
    using DumpWritten = std::function<void(const std::string& file, const nlohmann::json& dump)>;

    /// Gives the next line of the steps, or nothing once they have ended.
    using NextLine = std::function<std::optional<std::string>()>;

    Scenario(Driver& driver, const std::string& text, std::string name, Advance advance);
    /// Moves the app on through the driver's own `wait`, as a plain loop does.
    Scenario(Driver& driver, const std::string& text, std::string name);
    /// Steps read one line at a time as the scenario reaches them, so that a program on the
    /// other end of a pipe can send the next step after it has seen what the last one did.
    Scenario(Driver& driver, NextLine next_line, std::string name);

    void on_dump_written(DumpWritten handler) { dump_written_ = std::move(handler); }

    /// Runs the steps up to and including the next frame of time. False once the scenario has
    /// ended (its last step ran, or the app asked to exit). Throws std::runtime_error naming
    /// the line of a step that is unknown or malformed, or of an `alert` with no alert up.
    bool run_frame();
    [[nodiscard]] bool done() const { return done_; }

private:
    struct Drag {
        platform::display::Point from;
        platform::display::Point to;
        double ms = 0;
        int frames = 0;
        int next = 1;
    };

    void run_step(const ScenarioStep& step, int number);
    void advance_drag();

    Driver& driver_;
    NextLine next_line_;
    std::string name_;
    Advance advance_;
    DumpWritten dump_written_;
    int lines_read_ = 0;
    double waiting_ms_ = 0;
    std::optional<Drag> drag_;
    bool done_ = false;
};

} // namespace guide::shell
