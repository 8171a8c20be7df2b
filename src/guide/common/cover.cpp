/*
 * Builds the shade and the spinner around the same centre inside one named group, so a list can
 * show, move or remove the cover as a single object.
 */
#include "guide/common/cover.hpp"

#include "platform/display/shapes.hpp"
#include "platform/input/touch_dispatcher.hpp"

namespace guide::common {

Cover make_cover(platform::Runtime& runtime, platform::display::Rect area, std::string name) {
    Cover cover{.group = platform::display::Group::create(),
                .spinner = platform::widgets::Spinner::create(runtime)};
    cover.group->name = std::move(name);
    auto shade = platform::display::RectShape::create(area.width, area.height, {0, 0, 0, 1});
    shade->x = area.x + area.width / 2;
    shade->y = area.y + area.height / 2;
    platform::input::ignore_events(*shade);
    // The shade goes in before the spinner, which would otherwise lie hidden behind the opaque
    // black.
    cover.group->insert(shade);
    cover.spinner->x = shade->x;
    cover.spinner->y = shade->y;
    cover.group->insert(cover.spinner);
    return cover;
}

} // namespace guide::common
