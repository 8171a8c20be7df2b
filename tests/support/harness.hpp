#pragma once
// The whole app headless, for tests: a recording device, the build's resource tree and a
// fresh documents directory per harness; time moves only when the test advances it.

#include "guide/shell/app.hpp"
#include "guide/shell/driver.hpp"
#include "platform/device/device.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "shot.hpp"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

using ObjectPtr = std::shared_ptr<platform::display::DisplayObject>;

/// The first object named `name` in the tree under `root` (root included, in tree order), or
/// null; null for a null root.
[[nodiscard]] ObjectPtr find_in(const ObjectPtr& root, const std::string& name);
/// Every object named `name` in the tree under `root`, in tree order.
[[nodiscard]] std::vector<ObjectPtr> find_all_in(const ObjectPtr& root, const std::string& name);

struct HarnessOptions {
    /// The device's language setting; none reports no language.
    std::optional<std::string> lang = "en";
    std::string device = "phone";
    fs::path resources = CALVESSA_TEST_RESOURCES;
    /// A favourites file to find at start ("favoritos"), as JSON text.
    std::optional<std::string> favoritos;
    std::optional<guide::shell::AppModules> modules; ///< standard modules when absent
    /// Runs one frame after start-up so the first screen is shown.
    bool settle = true;
    /// Runs in an SDL window instead of the offscreen target, so that a test can push real
    /// SDL events and pump them (set SDL_VIDEODRIVER=dummy first where there is no display).
    bool window = false;
    /// Decoding ahead judges a frame's spare time by the real clock, as the app does; a test
    /// leaves it false and gets a clock that stands still, so every frame has time to spare
    /// and what is made ready when does not hang on the machine's load. Benchmarks set it.
    bool real_time_decoding = false;
    /// When set, the frame clock moves on by this many ms each time it is read: every frame
    /// seems slow, so a screen built in pieces spreads them over as many frames as it may.
    std::optional<int> frame_clock_step_ms;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    [[nodiscard]] guide::shell::App& app() { return *app_; }
    /// Ends the app (and the driver over it) while the runtime and its device go on, as a
    /// host that tears its app down before its event loop stops.
    void destroy_app() {
        driver_.reset();
        app_.reset();
    }
    [[nodiscard]] platform::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] guide::shell::Driver& driver() { return *driver_; }
    [[nodiscard]] platform::device::RecordingDevice& device() { return *device_; }
    [[nodiscard]] const fs::path& documents() const { return documents_; }

    /// Advances time by `ms`, frame by frame.
    void advance(double ms) { driver_->wait(ms); }
    /// Runs `ms` of whole frames as the window loop does, each drawn only when what it shows
    /// changed, and returns how many were drawn.
    int frames_drawn_over(double ms);
    void tap(float x, float y) { driver_->tap({x, y}); }
    /// Taps the centre of an object.
    void tap(const platform::display::DisplayObject& object);
    void touch(platform::input::TouchPhase phase, float x, float y) {
        driver_->touch(phase, {x, y});
    }
    void drag(float x1, float y1, float x2, float y2, double ms) {
        driver_->drag({x1, y1}, {x2, y2}, ms);
    }
    void key(platform::input::Key key) { driver_->key(key); }
    void key(platform::input::Key key, platform::input::KeyPhase phase) {
        runtime_->key(key, phase);
    }
    void fix(double latitude, double longitude) { driver_->fix(latitude, longitude); }

    /// The first object in the tree with this name (front-most last order), or null.
    [[nodiscard]] std::shared_ptr<platform::display::DisplayObject>
    find(const std::string& name) const;
    [[nodiscard]] std::vector<std::shared_ptr<platform::display::DisplayObject>>
    find_all(const std::string& name) const;
    /// The content of a registered screen that is built, by default the one shown now, or
    /// null. (Screens kept behind the shown one hold objects of the same names.)
    [[nodiscard]] ObjectPtr screen_view(std::optional<std::string> screen = {}) const;
    /// Visible objects named `name` that lie (at least in part) within `area`, top to bottom.
    [[nodiscard]] std::vector<ObjectPtr>
    in_sight(const std::string& name, const platform::display::DisplayObject& area) const;
    /// The texts of `in_sight`.
    [[nodiscard]] std::vector<std::string>
    texts_in_sight(const std::string& name, const platform::display::DisplayObject& area) const;
    /// The first text object showing exactly this text, or null.
    [[nodiscard]] std::shared_ptr<platform::display::Text> find_text(const std::string& text) const;
    /// Every visible text on screen, front-most last.
    [[nodiscard]] std::vector<std::string> visible_texts() const;
    /// What is drawn at a point, front-most first.
    [[nodiscard]] std::vector<std::shared_ptr<platform::display::DisplayObject>>
    visible_at(float x, float y) const;

    [[nodiscard]] std::vector<std::string> history() const { return app_->history().entries(); }
    [[nodiscard]] std::optional<std::string> current() const { return app_->getCurrent(); }
    /// A documents file decoded as JSON (null when missing or not JSON).
    [[nodiscard]] nlohmann::json document(const std::string& name) const;
    [[nodiscard]] const std::vector<std::string>& urls() const { return device_->opened_urls(); }
    [[nodiscard]] std::optional<guide::shell::AlertView> alert() const { return driver_->alert(); }

    /// Writes the frame to build/test-output/<name>.png and reads it back; a picture that
    /// cannot be written or read fails the test (and gives an empty shot).
    Shot screenshot(const std::string& name);

private:
    fs::path documents_;
    std::unique_ptr<platform::device::RecordingDevice> device_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<guide::shell::App> app_;
    std::unique_ptr<guide::shell::Driver> driver_;
};

/// The lines logged while it lives.
class LogLines {
public:
    LogLines();
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] bool contains(const std::string& part) const;

private:
    std::vector<std::string> lines_;
    platform::ScopedLogSink sink_;
};

} // namespace testing_support
