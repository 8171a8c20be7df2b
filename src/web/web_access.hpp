#pragma once
// The page's ARIA mirror of what the screen means (page/access.js): the description is handed
// to the page whenever it changed, with where the content lies on the canvas, and what a screen
// reader asks of an element (to activate it, or to move the focus to it) comes back here.

#include "platform/access/description.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}
namespace guide::shell {
class App;
}

namespace web {

class AccessMirror {
public:
    AccessMirror(platform::Runtime& runtime, guide::shell::App& app)
        : runtime_(runtime), app_(app) {}

    /// Carries out what the page asked since the last frame: an activation is a tap at the
    /// element's centre, a focus moves the keyboard focus there. An ask for an object that has
    /// gone from the screen since is dropped.
    void take_requests();
    /// Hands the description to the page when what it says changed since it was last handed
    /// over: a frame that only changed how something looks (a row pressed) hands over nothing.
    void publish();

private:
    /// What the page was last told, to tell whether it needs telling again.
    struct Told {
        platform::access::Description description;
        std::string screen;
        std::optional<std::size_t> focused;
        platform::display::Transform to_window;
        int canvas_width = 0;
        int canvas_height = 0;
    };
    [[nodiscard]] Told now_told();
    [[nodiscard]] static bool same(const Told& a, const Told& b);

    platform::Runtime& runtime_;
    guide::shell::App& app_;
    /// The description version last looked at, and the page's own version of what it holds.
    std::optional<std::uint64_t> looked_at_;
    std::uint64_t handed_over_ = 0;
    Told told_;
    std::vector<std::weak_ptr<platform::display::DisplayObject>> published_objects_;
};

} // namespace web
