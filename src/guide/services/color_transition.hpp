#pragma once
// A tween of an object's colour, channel by channel, on a number running from 0 to 1.

#include "platform/anim/clock.hpp"
#include "platform/display/object.hpp"

#include <memory>

namespace guide::services {

struct RGB {
    float r = 0, g = 0, b = 0;
};

struct ColorTransitionOptions {
    RGB from{1, 1, 1};
    RGB to{0, 0, 0};
    double time = 1000;
    double delay = 0;
    platform::anim::Easing easing = platform::anim::Easing::linear;
};

/// Runs the tween; each step sets the colour of `object` if it can take one. The object is
/// held weakly: a tween whose object is gone runs on without effect.
platform::anim::TweenId
colorTransition(platform::anim::Clock& clock,
                const std::shared_ptr<platform::display::DisplayObject>& object,
                const ColorTransitionOptions& options = {});

} // namespace guide::services
