#pragma once
// A picture that always gives the layout an object: the picture, or a transparent stand-in of
// the same size when the file can't be loaded, so that a missing file changes how a screen
// looks but never where its parts lie or what can be touched.

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"

#include <string>

namespace guide::common {

/// The picture at `path`, `width` x `height` points, or a transparent rectangle of that size.
inline platform::display::ObjectPtr picture_or_blank(platform::display::Assets& assets,
                                                     const std::string& path, float width,
                                                     float height) {
    if (auto image = platform::display::Image::create(assets, path, width, height))
        return image;
    return platform::display::RectShape::create(width, height, {0, 0, 0, 0});
}

} // namespace guide::common
