/*
 * Runs the map overlay from the touch that opens it to the delayed removal of its view. Opening
 * stores the target, puts up the view and its buttons, and asks for a geocode; markers and region
 * are set only when that answer arrives, so the target must be kept until then. A single POI is
 * chosen at once, a list's POI by tapping its marker, and the directions button reads whichever is
 * stored. Since answers, taps and timers may arrive after a view was closed or replaced, they hold
 * it weakly and compare it with the current one before they change anything.
 */
#include "guide/map/map_overlay.hpp"

#include "guide/map/directions.hpp"
#include "guide/services/distance.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "platform/widgets/map/geo.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace guide::map {

using platform::display::DisplayObject;
using platform::display::Group;
using platform::display::Image;
using platform::display::RectShape;
using platform::input::TouchPhase;
using platform::widgets::MapView;
using platform::widgets::MapViewPtr;
using platform::widgets::map::GeocodeAnswer;
using platform::widgets::map::LatLon;

namespace {

constexpr double block_overlay_ms = 1500;
constexpr double map_removal_delay_ms = 10;
constexpr double degree = std::numbers::pi / 180;
constexpr float button_size = 30;
constexpr float close_touch_size = 40;
// Centre of the close and directions buttons: this far in from the visible sides.
constexpr float button_inset = 30;

// Rounds to the precision that the directions request writes, so the marker and the request name
// the same point: 38.7123456 becomes 38.712346.
double six_decimals(double degrees) {
    return std::round(degrees * 1e6) / 1e6;
}

// The user's stored coordinate text, as it goes into the directions request.
std::string stored_text(const services::Coordinate& coordinate) {
    // A coordinate held as text goes out unchanged; one held as a number is written with 4
    // decimals.
    if (const auto* text = std::get_if<std::string>(&coordinate))
        return *text;
    return services::fixed_decimals(std::get<double>(coordinate), 4);
}

// Bounds grown from the user's position to hold every marker.
struct Bounds {
    // Starting from one point keeps min <= max from the outset, so the bounds are usable even when
    // no marker is added.
    double min_lat, max_lat, min_lon, max_lon;
    explicit Bounds(LatLon p)
        : min_lat(p.latitude), max_lat(p.latitude), min_lon(p.longitude), max_lon(p.longitude) {}
    void add(LatLon p) {
        min_lat = std::min(min_lat, p.latitude);
        max_lat = std::max(max_lat, p.latitude);
        min_lon = std::min(min_lon, p.longitude);
        max_lon = std::max(max_lon, p.longitude);
    }
    // The extent plus 20%: a margin of 10% on each side, taken on the map as drawn. The map
    // draws a degree of latitude taller away from the equator, and the view centres on the
    // region's centre with its latitude span fitted about it; so the centre is the latitude
    // drawn halfway between the extremes, and the span is the one whose edges about that
    // centre are drawn 1.2 times as far apart as the extremes. For a mercator height D
    // between the edges, sin(span / 2) = cos(centre) · tanh(D / 2). Without this a visitor
    // far away put the northern marker at the top edge.
    [[nodiscard]] MapView::Region region() const {
        namespace map = platform::widgets::map;
        // Longitude is drawn evenly, so plain arithmetic does: extremes of -9.20 and -9.10 give a
        // centre of -9.15 and a span of 0.12.
        const double d_lon = max_lon - min_lon;
        const double north = map::to_world({max_lat, 0}).y;
        const double south = map::to_world({min_lat, 0}).y;
        const double centre = map::to_lat_lon({0, (north + south) / 2}).latitude;
        // World y grows southwards, hence south minus north. The factor of 2π turns world units,
        // where the whole map is 1 high, into the mercator height that the formula above takes.
        const double drawn = 1.2 * (south - north) * 2 * std::numbers::pi;
        const double half = std::asin(std::cos(centre * degree) * std::tanh(drawn / 2)) / degree;
        return {{centre, min_lon + d_lon / 2}, 2 * half, 1.2 * std::abs(d_lon)};
    }
};

} // namespace

MapOverlay::MapOverlay(shell::App& app, MapOverlayOptions options)
    : app_(app), lifetime_(app.clock()), options_(std::move(options)) {
    if (options_.map_directory.empty())
        options_.map_directory = app_.device().resource_dir() / MapView::data_directory;
}

MapOverlay::~MapOverlay() {
    // Clears the app's pointer only if it still refers to this overlay, so that another one
    // registered since is left in place.
    if (app_.map == this)
        app_.map = nullptr;
    for (const auto& object : std::initializer_list<std::shared_ptr<DisplayObject>>{
             myMap_, directions_btn_, close_btn_, close_touch_}) {
        if (object)
            object->remove_self();
    }
}

void MapOverlay::show_top_bar(bool shown) {
    // A screen may have no top bar; opening and closing the map then simply skip this step.
    shell::TopBar* bar = shell::top_bar_of(app_);
    if (bar == nullptr)
        return;
    bar->set_visible(shown);
    bar->set_home_catching(shown);
    bar->set_search_catching(shown);
}

void MapOverlay::alert(const std::string& title, const std::string& message,
                       std::function<void()> on_dismiss) {
    // The guard ties the dismissal to this overlay's lifetime, and on_dismiss may be empty when
    // nothing is to follow.
    app_.alerts().show(title, message, {"OK"},
                       lifetime_.guard([on_dismiss = std::move(on_dismiss)](std::size_t) {
                           if (on_dismiss)
                               on_dismiss();
                       }));
}

bool MapOverlay::toggle_close_map_btn(TouchPhase phase, const MapTarget& target) {
    // Earlier phases are reported as handled but start nothing, so one press opens the map once.
    if (phase != TouchPhase::ended)
        return true;
    // Checked before anything is built or hidden, so a refusal leaves the screen as it was.
    if (app_.position().position_missing()) {
        alert("Error", app_.tr("Not GPS"), &MapOverlay::not_gps);
        return true;
    }
    auto& block = app_.block_overlay();
    block.createBlockOverlay();
    create_close_btn();
    // create_close_btn makes the area deaf to touches, because screens also call it for a pair
    // that stays hidden. Opening has to arm it here, and close_common disarms it again.
    close_touch_->hit_testable = true;
    show_top_bar(false);
    show_map_overlay(target);
    // The map and the buttons went up in front of the overlay; it must cover them too.
    if (block.object())
        block.object()->to_front();
    // The cover is lifted by time alone; it does not wait for the geocoding answer.
    lifetime_.after(block_overlay_ms, [this] { app_.block_overlay().removeBlockOverlay(); });
    return true;
}

void MapOverlay::create_close_btn() {
    // An earlier pair left on the display root is the overlay's alone: it goes, so that
    // openings do not pile invisible buttons up. A pair a list gathered into its title bar
    // group lives and goes with that group.
    auto& root = app_.stage().root();
    for (const std::shared_ptr<DisplayObject>& earlier :
         std::initializer_list<std::shared_ptr<DisplayObject>>{close_btn_, close_touch_})
        if (earlier && earlier->parent() == &root)
            earlier->remove_self();
    const auto area = app_.stage().visible_area();
    const float x = area.right() - button_inset;
    // Half the title bar's height below the status bar puts the centre on the bar's middle line;
    // make_directions_button uses the same height on the left side.
    const float y = area.y + app_.stage().status_bar_height() + shell::kTitleBarHeight / 2;

    close_btn_ =
        Image::create(app_.assets(), "assets/img/end_routine_normal.png", button_size, button_size);
    // A missing picture is only logged. The touch area below is made regardless, so the map can
    // still be closed.
    if (close_btn_) {
        close_btn_->name = "close_map_overlay";
        close_btn_->x = x;
        close_btn_->y = y;
        close_btn_->visible = false;
        app_.stage().root().insert(close_btn_);
    } else {
        services::log("the close button assets/img/end_routine_normal.png is missing");
    }

    close_touch_ = RectShape::create(close_touch_size, close_touch_size, {0, 0, 0, 0});
    close_touch_->name = "close_map_overlay_touch";
    close_touch_->x = x;
    close_touch_->y = y;
    close_touch_->visible = false;
    close_touch_->hit_testable = false;
    // Closing happens on the touch; the tap handler below does nothing but report the tap as
    // handled.
    close_touch_->on_touch = lifetime_.guard([this](const platform::input::TouchEvent& event) {
        return close_map_overlay_func(event.phase);
    });
    close_touch_->on_tap = [](const platform::input::TapEvent&) { return true; };
    app_.stage().root().insert(close_touch_);
}

void MapOverlay::make_directions_button() {
    // An opening over an open map would otherwise leave the former button on the display root with
    // nothing pointing to it.
    if (directions_btn_)
        directions_btn_->remove_self();
    const auto area = app_.stage().visible_area();
    directions_btn_ =
        Image::create(app_.assets(), "assets/img/bt_directions.png", button_size, button_size);
    if (!directions_btn_) {
        services::log("the directions button assets/img/bt_directions.png is missing");
        return;
    }
    directions_btn_->name = "bt_directions";
    directions_btn_->x = area.x + button_inset;
    directions_btn_->y = area.y + app_.stage().status_bar_height() + shell::kTitleBarHeight / 2;
    directions_btn_->on_touch = [](const platform::input::TouchEvent&) { return true; };
    // Here the roles are the reverse of the close button's: the touch is merely claimed and the
    // tap does the work.
    directions_btn_->on_tap = lifetime_.guard([this](const platform::input::TapEvent&) {
        open_directions();
        return true;
    });
    app_.stage().root().insert(directions_btn_);
}

void MapOverlay::show_map_overlay(const MapTarget& target) {
    // Kept as a copy because on_geocoded reads it after this call has returned.
    target_ = target;
    // Drops the choice of the previous opening; otherwise the directions button could send the
    // user to a POI that is not on this map.
    chosen_.reset();
    if (!target.pois_gps) {
        const auto lat = services::degrees_of(target.lat);
        const auto lon = services::degrees_of(target.long_);
        // Both coordinates must be readable. If either is not, nothing is chosen, the map shows
        // the user alone and the directions button answers with its alert.
        if (lat && lon)
            chosen_ = LatLon{six_decimals(*lat), six_decimals(*lon)};
    }
    make_directions_button();

    const auto area = app_.stage().visible_area();
    const float top = area.y + app_.stage().status_bar_height() + shell::kTitleBarHeight;
    // The frame starts under the title bar and runs to the bottom of the visible area, which
    // leaves the bar and the buttons on it uncovered.
    const platform::display::Rect frame{area.x, top, area.width, area.bottom() - top};
    if (myMap_)
        myMap_->remove_self();
    myMap_ = MapView::create(app_.assets(), app_.clock(), frame,
                             platform::widgets::map::MapSource::load(options_.map_directory));
    myMap_->name = "myMap";
    app_.stage().root().insert(myMap_);

    // The map was inserted last, so the buttons are raised again. The close area goes above its
    // picture to receive the touch.
    if (close_btn_) {
        close_btn_->visible = true;
        close_btn_->to_front();
    }
    close_touch_->visible = true;
    close_touch_->to_front();
    if (directions_btn_)
        directions_btn_->to_front();

    myMap_->set_map_type("standard");
    // Remembers which view asked, without keeping it alive. If the view has gone by the time of
    // the answer, lock() gives null.
    std::weak_ptr<MapView> asked = myMap_;
    myMap_->geocode(connection_test_place,
                    lifetime_.guard([asked, this](const GeocodeAnswer& answer) {
                        on_geocoded(asked.lock(), answer);
                    }));
}

void MapOverlay::on_geocoded(const MapViewPtr& view, const GeocodeAnswer& answer) {
    if (answer.failed() || !myMap_) {
        if (answer.failed())
            services::log("map data unreachable: " + answer.error);
        // The overlay stays up behind the alert and is closed only when the user dismisses it.
        alert("Error", app_.tr("NotConnection"),
              lifetime_.guard([this] { close_map_overlay_func2(); }));
        return;
    }
    // An answer for a view that a later opening replaced: that opening has its own.
    if (view != myMap_)
        return;
    // Set before the markers, and only once the answer has shown that the map data can be read.
    myMap_->set_user_position(user_lat_lon());
    if (target_ && target_->pois_gps) {
        place_list_markers(*target_->pois_gps);
    } else {
        place_single_marker();
    }
}

LatLon MapOverlay::user_lat_lon() const {
    const auto user = app_.position().current_position();
    return {services::degrees_of(user.latitude).value_or(0),
            services::degrees_of(user.longitude).value_or(0)};
}

// Adds a marker for each row that has a position and widens the bounds as it goes, so the region
// can be set once at the end. A row lacking either coordinate is skipped before it touches the
// bounds.
void MapOverlay::place_list_markers(const content::RowList& rows) {
    const auto user = app_.position().current_position();
    const LatLon user_at = user_lat_lon();
    Bounds bounds(user_at);
    const std::string& name_column = content::LocalColumns::of(app_.app_lang()).designation;
    const std::string distance_label = app_.tr("Distance") + ": ";
    // The marker handlers are stored in the view itself; a shared pointer captured in them would
    // make the view own itself and never be freed.
    std::weak_ptr<MapView> view = myMap_;
    myMap_->set_itinerary(target_ && target_->in_order);
    for (const auto& row : rows) {
        const auto lat = row->number("latitude");
        const auto lon = row->number("longitude");
        if (!lat || !lon) {
            services::log("POI " + row->text("id") + " has no position; no marker");
            continue;
        }
        const LatLon at{six_decimals(*lat), six_decimals(*lon)};
        const auto km =
            services::gpsDistanceBetween(user, services::GpsPosition{at.latitude, at.longitude});
        const std::string distance = services::distance_kms_text(km.value_or(0));
        myMap_->add_marker(
            {.position = at,
             .title = row->text(name_column),
             .subtitle = row->text("address_street") + "\n\n" + distance_label + distance,
             .on_tap = lifetime_.guard([view, this](LatLon position) {
                 // Once the map is closed both sides can be null and compare equal, so the second
                 // test is needed to ignore a late tap.
                 if (view.lock() == myMap_ && myMap_)
                     chosen_ = position;
             })});
        bounds.add(at);
    }
    myMap_->set_region(bounds.region());
}

void MapOverlay::place_single_marker() {
    const auto user = app_.position().current_position();
    const LatLon user_at = user_lat_lon();
    Bounds bounds(user_at);
    // Without a chosen position the bounds remain the user's single point, and the region is
    // centred there with a span of zero.
    if (chosen_) {
        const auto km = services::gpsDistanceBetween(
            user, services::GpsPosition{chosen_->latitude, chosen_->longitude});
        myMap_->add_marker({.position = *chosen_,
                            .title = target_->title,
                            .subtitle = target_->subtitle + "\n\n" + app_.tr("Distance") + ": " +
                                        services::detail_distance_text(km),
                            .on_tap = {}});
        bounds.add(*chosen_);
    }
    myMap_->set_region(bounds.region());
}

void MapOverlay::open_directions() {
    // For a list this holds until a marker is tapped; the alert has no follow-up, so the map stays
    // open for the user to pick one.
    if (!chosen_) {
        alert("Maps", "You need to choose a POI", {});
        return;
    }
    const auto& position = app_.position();
    // The same query is appended to whichever prefix is used below, so every route asks for the
    // same journey.
    const std::string query = directions_query(chosen_->latitude, chosen_->longitude,
                                               stored_text(position.currentLatitude()),
                                               stored_text(position.currentLongitude()));
    auto& device = app_.device();
    if (device.runs_android()) {
        device.open_url(android_maps_prefix + query);
    } else if (!device.open_url(maps_app_prefix + query)) {
        device.open_url(web_maps_fallback_prefix + query);
    }
}

bool MapOverlay::close_map_overlay_func(TouchPhase phase) {
    if (phase != TouchPhase::ended)
        return true;
    // The button is removed and its pointer reset, unlike the close pair, which close_common only
    // hides. That way directions_button() is null after closing.
    if (directions_btn_) {
        directions_btn_->remove_self();
        directions_btn_.reset();
    }
    close_common();
    return true;
}

void MapOverlay::close_map_overlay_func2() {
    if (directions_btn_) {
        directions_btn_->remove_self();
        directions_btn_.reset();
    }
    // The screens without a title bar have no close button to put away.
    if (!app_.over_home_background(app_.getCurrent().value_or("")))
        close_common();
}

void MapOverlay::close_common() {
    if (close_btn_)
        close_btn_->visible = false;
    if (close_touch_) {
        close_touch_->visible = false;
        close_touch_->hit_testable = false;
    }
    show_top_bar(true);
    // Names the view being closed now, not whichever is current when the timer fires. If a new
    // opening replaces it within the 10 ms, the comparison below leaves the new view in myMap_.
    // Until the timer has run, is_open() still answers true.
    std::weak_ptr<MapView> closing = myMap_;
    lifetime_.after(map_removal_delay_ms, [closing, this] {
        const auto view = closing.lock();
        if (!view)
            return;
        view->visible = false;
        view->remove_self();
        if (myMap_ == view)
            myMap_.reset();
    });
}

MapOverlay& load_map_overlay(shell::App& app, MapOverlayOptions options) {
    // The cast gives null both when nothing is registered and when the control is of another type.
    // When an overlay is already loaded, the options passed in are ignored.
    if (auto* loaded = dynamic_cast<MapOverlay*>(app.map))
        return *loaded;
    auto overlay = std::make_shared<MapOverlay>(app, std::move(options));
    // app.map is a plain pointer and owns nothing; handing the shared pointer to keep is what lets
    // the returned reference outlast this function.
    app.map = overlay.get();
    app.keep(overlay);
    return *overlay;
}

MapOverlay& map_overlay(shell::App& app) {
    // Empty options make the constructor fall back on the map data in the resource tree.
    return load_map_overlay(app, {});
}

} // namespace guide::map
