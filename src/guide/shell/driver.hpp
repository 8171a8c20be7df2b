#pragma once
// Drives a running app from outside, step by step: time, touches, keys, position fixes,
// alerts, typing, screenshots and a JSON dump of what is on screen. The command line's
// --script and the test harness both use it.

#include "guide/shell/app.hpp"

#include <filesystem>
#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace guide::shell {

/// The alert that is up, as a driver sees it.
struct AlertView {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class Driver {
public:
    Driver(platform::Runtime& runtime, App& app) : runtime_(runtime), app_(app) {}

    /// Advances the app by `ms`, frame by frame (the last frame may be shorter). In a window
    /// each frame is also paced in real time and drawn when it changed.
    void wait(double ms);
    void touch(platform::input::TouchPhase phase, platform::display::Point at);
    /// A touch that begins and ends at one point.
    void tap(platform::display::Point at);
    /// A touch from `from` to `to` over `ms`, moving once a frame.
    void drag(platform::display::Point from, platform::display::Point to, double ms);
    /// Presses and releases a hardware key.
    void key(platform::input::Key key);
    void fix(double latitude, double longitude);
    void fix_error(const std::string& message);
    /// Answers the alert that is up; false when none is.
    bool answer_alert(int button);
    [[nodiscard]] std::optional<AlertView> alert() const;
    void type(const std::string& text);
    bool screenshot(const std::filesystem::path& file);
    /// The visible tree (front-most last), the screen history, whether an input hold is out, the
    /// alert that is up, the URLs opened and the audio volume.
    [[nodiscard]] nlohmann::json dump() const;
    [[nodiscard]] bool exit_requested() const { return runtime_.device().exit_requested(); }

    /// Runs a scenario (see Scenario) to its end, one step a line, each line read only when
    /// the step before it has run: a pipe or a FIFO drives the app step by step. After a
    /// `dump` has written its file, `dump_written` hears its name. Throws std::runtime_error
    /// naming the line of a step that is unknown or malformed, or of an `alert` with no
    /// alert up.
    void run_script(std::istream& script, const std::string& script_name,
                    const std::function<void(const std::string& file)>& dump_written = {});

private:
    platform::Runtime& runtime_;
    App& app_;
};

} // namespace guide::shell
