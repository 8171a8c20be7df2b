#pragma once
// A fingerprint of what a frame would draw, taken by walking the tree with a painter that
// only hashes what it is asked to draw. Two frames with the same digest put the same pixels
// on the target, so the second need not be drawn: a timer or a position fix that changes
// nothing visible costs a walk of the tree, not a frame.

#include "platform/display/stage.hpp"

#include <cstdint>

namespace platform::display {

/// The digest of the frame `stage` would draw now.
[[nodiscard]] std::uint64_t frame_digest(const display::Stage& stage);

/// Rasterises and decodes now what `view` (one of the stage's screens) will show once it rests
/// at its parent's origin, as drawing it would: the bands of its texts in sight and its
/// pictures, so that the frames it comes into sight in find them ready.
void ready_to_show(const display::Stage& stage, const display::Group& view);

} // namespace platform::display
