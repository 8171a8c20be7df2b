/*
 * Stacks a recording device, a runtime and the app, and drives them synchronously: an input goes
 * to the runtime, then run feeds it three seconds of frames before the call returns. tap finds its
 * target by name in the stage's tree with find and touches its centre.
 */
#pragma once
// The whole app headless for the benchmarks that walk it as a user does: taps on named
// objects, hardware keys, and time run frame by frame through the frame function.

#include "guide/app_modules.hpp"
#include "guide/shell/app.hpp"
#include "platform/device/device.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace bench_app {

namespace fs = std::filesystem;
using platform::anim::Clock;
using platform::display::DisplayObject;

// Depth first, a parent before its children, so the first of several objects with one name wins.
// The object passed in must not be null.
inline std::shared_ptr<DisplayObject> find(const std::shared_ptr<DisplayObject>& object,
                                           const std::string& name) {
    if (object->name == name)
        return object;
    if (const auto* group = dynamic_cast<const platform::display::Group*>(object.get())) {
        for (const auto& child : group->children()) {
            if (auto found = find(child, name))
                return found;
        }
    }
    return nullptr;
}

// The order of the members matters: the runtime is built on the device and the app on the runtime,
// and they are destroyed the other way round.
struct App {
    platform::device::RecordingDevice device;
    platform::Runtime runtime;
    guide::shell::App app;

    App()
        : device(*platform::device::find_profile("phone"), CALVESSA_BENCH_RESOURCES, documents()),
          runtime(device, {.headless = true}), app(runtime, guide::app_modules()) {
        run(Clock::frame_ms); // the first screen is built
    }

    static fs::path documents() {
        const auto dir = fs::temp_directory_path() / "calvessa-bench-idle-documents";
        fs::create_directories(dir);
        return dir;
    }
    void run(double ms) {
        // Whole frames are run, so the time is rounded up; the 1e-6 keeps a floating-point
        // remainder from adding one more.
        for (double left = ms; left > 1e-6; left -= Clock::frame_ms)
            runtime.frame(Clock::frame_ms);
    }
    void key(platform::input::Key key) {
        runtime.key(key, platform::input::KeyPhase::down);
        runtime.key(key, platform::input::KeyPhase::up);
        run(3000);
    }
    void tap(const std::string& name) {
        const auto object = find(runtime.stage().root_ptr(), name);
        if (!object)
            throw std::runtime_error("nothing named " + name + " to tap");
        const auto b = object->world_bounds();
        const platform::display::Point at{b.x + b.width / 2, b.y + b.height / 2};
        runtime.touch(platform::input::TouchPhase::began, at);
        runtime.touch(platform::input::TouchPhase::ended, at);
        run(3000); // moves, fades and spinners end
    }
};

} // namespace bench_app
