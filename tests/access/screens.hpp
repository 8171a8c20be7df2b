#pragma once
// Every screen in its main state, reached from the first screen as a visitor would, for the
// tests that read what the screens mean.

#include "support/harness.hpp"

#include <functional>
#include <string>
#include <vector>

namespace access_tests {

struct ScreenWalk {
    std::string name;
    std::function<void(testing_support::Harness&)> walk;
};

inline void settle(testing_support::Harness& h) {
    h.advance(1500);
}

inline void tap_named(testing_support::Harness& h, const std::string& name) {
    const auto object = h.find(name);
    if (!object)
        throw std::runtime_error("nothing named " + name + " on " + h.current().value_or("?"));
    h.tap(*object);
    settle(h);
}

// A list's first row, tapped where its name box lies.
inline void tap_first_row(testing_support::Harness& h) {
    h.tap(160, 200);
    settle(h);
}

inline const std::vector<ScreenWalk>& screen_walks() {
    using testing_support::Harness;
    static const std::vector<ScreenWalk> walks{
        {"home", [](Harness&) {}},
        {"spot categories", [](Harness& h) { tap_named(h, "tile_spots"); }},
        {"spots list",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
         }},
        {"spot detail",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_first_row(h);
         }},
        {"side menu",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             h.key(platform::input::Key::menu);
             settle(h);
         }},
        {"map",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_first_row(h);
             tap_named(h, "btn_map");
         }},
        {"favourites", [](Harness& h) { tap_named(h, "btn_fav_home"); }},
        {"search",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_named(h, "search_touch_handler");
             h.driver().type("vi");
             settle(h);
         }},
        {"routes", [](Harness& h) { tap_named(h, "tile_where"); }},
        {"route detail",
         [](Harness& h) {
             tap_named(h, "tile_where");
             tap_first_row(h);
         }},
        {"personalities", [](Harness& h) { tap_named(h, "tile_vips"); }},
        {"personality detail",
         [](Harness& h) {
             tap_named(h, "tile_vips");
             tap_first_row(h);
         }},
        {"guides", [](Harness& h) { tap_named(h, "tile_guides"); }},
        {"guide detail",
         [](Harness& h) {
             tap_named(h, "tile_guides");
             tap_first_row(h);
         }},
    };
    return walks;
}

} // namespace access_tests
