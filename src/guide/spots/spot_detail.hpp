#pragma once
// The spot detail screen: one POI in full, with its photo, tags, description, curiosity and
// info rows, a favourite toggle, the map, the dialler, and three ways back. One body serves
// the three screens that open it (from the spots list and plans, the favourites, the search);
// they differ only as `SpotDetailVariant` says.

#include "guide/map/map_target.hpp"
#include "guide/shell/screen.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guide::spots {

/// How a variant differs from the others.
struct SpotDetailVariant {
    /// Goes back to `getPrevious()` when true, else to the search screen by name.
    bool back_to_previous = true;
    /// Takes the caller's title bar (`top_bar_group`) and hands it back, keeping it still
    /// above both screens while they slide; else draws its own title bar.
    bool carries_top_bar = true;
    /// The favourites list removes its row by index on the way back.
    bool passes_row_index = false;
    /// Shows the first of the POI's banners rather than one at random.
    bool first_banner = false;

    static SpotDetailVariant spots();
    static SpotDetailVariant favorites();
    static SpotDetailVariant search();
};

/// What the screen asks of the rest of the app.
struct SpotDetailServices {
    /// Opens the map overlay for a spot, as a release on a map button does. Empty: the app's
    /// map overlay (`toggle_close_map_btn` with the phase "ended").
    std::function<void(const map::MapTarget&)> open_map;
    /// A whole number from 0 to `count` - 1, each equally likely (`count` > 0).
    std::function<std::size_t(std::size_t count)> pick;
};

/// A uniform picker on its own random engine, seeded from the system.
std::function<std::size_t(std::size_t)> uniform_picker();

/// The pictures every spot detail may show whatever its POI (its buttons, title icon and the
/// info rows' icons), for a list to have decoded while it rests, before a detail opens.
std::vector<std::string> spot_detail_pictures();

struct SpotDetailFont {
    std::string face;
    float size;
};
/// The faces and sizes of the detail's texts, the description's first.
std::vector<SpotDetailFont> spot_detail_fonts();

/// Makes the screen of one variant.
std::unique_ptr<shell::Screen> make_spot_detail(shell::App& app, SpotDetailVariant variant,
                                                std::shared_ptr<const SpotDetailServices> services);

/// Registers the three spot detail screens under their names.
void register_spot_detail_screens(shell::App& app,
                                  std::shared_ptr<const SpotDetailServices> services);

} // namespace guide::spots
