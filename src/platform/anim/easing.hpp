#pragma once
// Easing curves: progress 0..1 in, eased progress out.

namespace platform::anim {

enum class Easing { linear, in_quad, out_quad, in_out_quad, in_expo, out_expo, in_out_expo };

float ease(Easing easing, float progress);

} // namespace platform::anim
