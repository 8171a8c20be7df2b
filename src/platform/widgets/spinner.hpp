#pragma once
// A busy indicator: a ring of spokes whose brightest spoke steps round while it spins. It
// steps twelve times a second on the app's clock and stands still when stopped. It is placed
// by its centre and takes no touches.

#include "platform/anim/clock.hpp"
#include "platform/display/object.hpp"

#include <memory>
#include <optional>

namespace platform {
class Runtime;
}

namespace platform::widgets {

struct SpinnerOptions {
    float size = 36;
    display::Color color{1, 1, 1, 1};
    int spokes = 12;
};

class Spinner final : public display::DisplayObject {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double step_ms = 1000.0 / 12.0;

    static std::shared_ptr<Spinner> create(Runtime& runtime, SpinnerOptions options = {});
    Spinner(Key, Runtime& runtime, SpinnerOptions options);

    [[nodiscard]] const char* kind() const override { return "spinner"; }

    void start();
    void stop();
    [[nodiscard]] bool spinning() const { return timer_.has_value(); }
    /// Which spoke is the brightest now, 0 to spokes - 1.
    [[nodiscard]] int lead_spoke() const { return lead_; }

    void draw(display::Painter& painter, const display::Transform& to_root,
              float alpha) const override;

private:
    Runtime& runtime_;
    SpinnerOptions options_;
    std::optional<anim::TimerId> timer_;
    int lead_ = 0;
};

} // namespace platform::widgets
