/*
 * Turns linear progress into eased progress with one formula for each curve.
 */
#include "platform/anim/easing.hpp"

#include <cmath>

namespace platform::anim {

float ease(Easing easing, float t) {
    // The exponential formulas miss their ends: in_expo at 0 would give 2^-10, about 0.001, so
    // both ends are returned exactly.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (easing) {
    case Easing::linear:
        return t;
    case Easing::in_quad:
        return t * t;
    case Easing::out_quad:
        return t * (2 - t);
    case Easing::in_out_quad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::in_expo:
        return std::pow(2.0f, 10 * (t - 1));
    case Easing::out_expo:
        return 1 - std::pow(2.0f, -10 * t);
    case Easing::in_out_expo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                        : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    }
    return t;
}

} // namespace platform::anim
