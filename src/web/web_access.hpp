#pragma once
// The page's ARIA mirror of what the screen means (page/access.js): the description is handed
// to the page whenever it changed, with where the content lies on the canvas, and what a screen
// reader asks of an element (to activate it, or to move the focus to it) comes back here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}
namespace platform::display {
class DisplayObject;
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
    /// Hands the description to the page when it changed since it was last handed over.
    void publish();

private:
    platform::Runtime& runtime_;
    guide::shell::App& app_;
    std::optional<std::uint64_t> published_;
    std::vector<std::weak_ptr<platform::display::DisplayObject>> published_objects_;
};

} // namespace web
