#pragma once
// The map overlay: a full-screen map below the title bar over whatever screen is shown, with
// a marker for each POI (name, street address, distance from the user), a region holding the
// user and every marker, a directions button that hands a chosen POI to a maps app and a
// close button. It opens only with a known position and closes with an alert when the map
// data cannot be reached. One overlay per app, loaded by the first screen that needs it.

#include "guide/map/map_target.hpp"
#include "guide/shell/app.hpp"
#include "guide/shell/lifetime.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/input/events.hpp"
#include "platform/widgets/map/map_view.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace guide::map {

struct MapOverlayOptions {
    /// Where the map data lives; empty means the resource tree's map data. Tests point it at
    /// a missing directory to stand for a map that cannot be reached.
    std::filesystem::path map_directory;
};

class MapOverlay final : public shell::MapControl {
public:
    /// The place text whose geocoding answer tells whether the map data can be reached; the
    /// position found is not used.
    static constexpr const char* connection_test_place = "Broadway and Columbus, San Francisco";

    MapOverlay(shell::App& app, MapOverlayOptions options);
    ~MapOverlay() override;
    MapOverlay(const MapOverlay&) = delete;
    MapOverlay& operator=(const MapOverlay&) = delete;

    /// A map button's touch: on `ended` only, refuses with the "Not GPS" alert while the
    /// position is missing, else covers the display for 1500 ms, hides the top bar's home and
    /// search buttons, makes a new close button and opens the overlay for `target`. True.
    bool toggle_close_map_btn(platform::input::TouchPhase phase, const MapTarget& target);

    /// Makes a new close button and touch area, both hidden, on the display root, and makes
    /// them the current ones (screens put them into their top-bar group when built).
    void create_close_btn();
    /// Builds the overlay for `target` (called by `toggle_close_map_btn`).
    void show_map_overlay(const MapTarget& target);
    /// The close button's touch handler: on `ended`, closes the overlay. True.
    bool close_map_overlay_func(platform::input::TouchPhase phase);
    /// Closes the overlay, except on the home and spot categories screens, where only the
    /// directions button goes (the Back key, the connection alert's dismissal).
    void close_map_overlay_func2() override;
    /// The dismissal of the position alert: nothing.
    static void not_gps() {}

    /// Whether the map view is up (`myMap`).
    [[nodiscard]] bool is_open() const override { return static_cast<bool>(myMap_); }
    /// The map view while the overlay is open, else null.
    [[nodiscard]] const platform::widgets::MapViewPtr& myMap() const { return myMap_; }
    /// The current close button and its touch area (null before the first is made).
    [[nodiscard]] const platform::display::ImagePtr& close_map_overlay() const {
        return close_btn_;
    }
    [[nodiscard]] const std::shared_ptr<platform::display::RectShape>&
    close_map_overlay_touch() const {
        return close_touch_;
    }
    /// The directions button while the overlay is open, else null.
    [[nodiscard]] const platform::display::ImagePtr& directions_button() const {
        return directions_btn_;
    }
    /// The position the directions button refers to: the single POI's, or the last tapped
    /// marker's; absent for a list before a marker is tapped.
    [[nodiscard]] const std::optional<platform::widgets::map::LatLon>& chosen_position() const {
        return chosen_;
    }
    /// The directions button's action: the "Maps" alert without a chosen position, else the
    /// request to the maps app (see directions.hpp).
    void open_directions();

private:
    /// Shows the top bar's home and search buttons with their touch areas catching, or hides
    /// them all and stops the areas from catching.
    void show_top_bar(bool shown);
    void make_directions_button();
    void on_geocoded(const platform::widgets::MapViewPtr& view,
                     const platform::widgets::map::GeocodeAnswer& answer);
    /// The user's position in degrees (0, 0 while it is missing).
    [[nodiscard]] platform::widgets::map::LatLon user_lat_lon() const;
    void place_list_markers(const content::RowList& rows);
    void place_single_marker();
    void close_common();
    void alert(const std::string& title, const std::string& message,
               std::function<void()> on_dismiss);

    shell::App& app_;
    // Timers, answers and handlers that outlive the overlay do not reach it.
    shell::Lifetime lifetime_;
    MapOverlayOptions options_;
    std::optional<MapTarget> target_;
    std::optional<platform::widgets::map::LatLon> chosen_;
    platform::widgets::MapViewPtr myMap_;
    platform::display::ImagePtr close_btn_;
    std::shared_ptr<platform::display::RectShape> close_touch_;
    platform::display::ImagePtr directions_btn_;
};

/// The app's map overlay, loaded (and registered as `app.map`) on first use.
MapOverlay& map_overlay(shell::App& app);
/// Loads the overlay with `options` when none is loaded yet (tests: a missing map); returns
/// the app's overlay.
MapOverlay& load_map_overlay(shell::App& app, MapOverlayOptions options);

} // namespace guide::map
