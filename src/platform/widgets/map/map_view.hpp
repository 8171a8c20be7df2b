#pragma once
// The map view: Calvessa's offline vector map drawn over a rectangle, with markers whose
// tap opens a callout (title and subtitle, line breaks kept), a region by centre and
// spans, panning by drag, zooming by the wheel, the +/- buttons and a two-finger pinch,
// and geocoding of a place text answered later on the event thread.

#include "platform/anim/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/map/geocoder.hpp"
#include "platform/widgets/map/map_drawing.hpp"
#include "platform/widgets/map/map_viewport.hpp"
#include "platform/widgets/map/markers.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::widgets {

class MapView : public display::Group {
public:
    using Marker = map::Marker;
    using Region = map::Region;
    using GeocodeAnswer = map::GeocodeAnswer;

    /// Where the map's data lives in the resource tree.
    static constexpr const char* data_directory = "assets/map";

    /// A map view over `frame` (content points of the parent) showing the whole city. With
    /// `source` lacking data the view draws only the sea and every geocoding answer is an
    /// error. The view lives as long as its parent (or anyone) holds it.
    static std::shared_ptr<MapView> create(display::Assets& assets, anim::Clock& clock,
                                           display::Rect frame, map::MapSource source);
    /// The same, loading the map data from the resource directory of `assets`.
    static std::shared_ptr<MapView> create(display::Assets& assets, anim::Clock& clock,
                                           display::Rect frame);

    /// The names of the zoom buttons, in the interface language.
    void set_button_labels(std::string zoom_in, std::string zoom_out);

    /// Only "standard" is known; any other type is refused (false) and the map stays as it is.
    bool set_map_type(std::string_view type);
    [[nodiscard]] const std::string& map_type() const { return map_type_; }

    /// Each marker in sight is a button named by its title, lying over its touch area.
    [[nodiscard]] std::vector<display::SemanticPart> semantic_parts() const override;

    /// Adds a marker on top of the others; returns its index.
    std::size_t add_marker(Marker marker);
    void remove_all_markers();
    [[nodiscard]] const std::vector<Marker>& markers() const { return markers_; }

    /// Joins the markers by a line in their order and numbers them from 1 (a route's or a
    /// personality's stops), or shows them as plain pins.
    void set_itinerary(bool itinerary) { itinerary_ = itinerary; }
    [[nodiscard]] bool itinerary() const { return itinerary_; }
    /// What the last frame drew (view points), or nothing before the first.
    [[nodiscard]] const map::DrawnMap* last_drawn() const {
        return drawing_ ? &drawing_->last_drawn() : nullptr;
    }

    /// Shows the user's position as a dot under the markers (none: no dot).
    void set_user_position(std::optional<map::LatLon> position) { user_position_ = position; }
    [[nodiscard]] std::optional<map::LatLon> user_position() const { return user_position_; }

    /// Shows the region (see MapViewport::show_region) and closes any callout.
    void set_region(const Region& region);
    /// The region shown now.
    [[nodiscard]] Region region() const { return viewport_.region(); }
    [[nodiscard]] double zoom() const { return viewport_.zoom(); }
    [[nodiscard]] const map::MapViewport& viewport() const { return viewport_; }

    void zoom_in();
    void zoom_out();

    /// Looks a place text up in the map data; `on_answer` runs on a later frame, never
    /// inside this call, even when the view is removed meanwhile.
    void geocode(std::string_view text, map::GeocodingService::AnswerHandler on_answer) const;

    /// Opens the callout of a marker (as a tap on it does) or closes it (nullopt).
    void show_callout(std::optional<std::size_t> marker);
    [[nodiscard]] std::optional<std::size_t> callout_marker() const { return callout_marker_; }
    /// The callout's title and subtitle texts, for whoever reads the tree.
    [[nodiscard]] const display::TextPtr& callout_title() const { return callout_title_; }
    [[nodiscard]] const display::TextPtr& callout_subtitle() const { return callout_subtitle_; }

    /// Where a marker's tip is drawn, in the display root's content points.
    [[nodiscard]] display::Point marker_point(std::size_t index) const;
    /// Root content points of the zoom buttons' centres.
    [[nodiscard]] display::Point zoom_in_button_point() const;
    [[nodiscard]] display::Point zoom_out_button_point() const;

    [[nodiscard]] bool has_map_data() const { return source_.data != nullptr; }
    [[nodiscard]] const std::string& data_error() const { return source_.error; }

protected:
    MapView(display::Assets& assets, anim::Clock& clock, display::Rect frame,
            map::MapSource source);

private:
    void build();
    void on_viewport_changed();
    bool handle_touch(const input::TouchEvent& event);
    bool handle_tap(const input::TapEvent& event);
    [[nodiscard]] map::ViewPoint to_view_point(float root_x, float root_y) const;
    [[nodiscard]] std::vector<map::ViewPoint> pin_points() const;
    void place_callout();

    display::Assets& assets_;
    map::MapSource source_;
    map::GeocodingService geocoder_;
    map::MapViewport viewport_;
    std::unique_ptr<map::MapDrawing> drawing_;
    std::string map_type_ = "standard";
    std::vector<Marker> markers_;
    std::optional<map::LatLon> user_position_;
    bool itinerary_ = false;
    std::optional<std::size_t> callout_marker_;
    std::map<int, display::Point> fingers_; // active touches, view points

    std::shared_ptr<display::CustomShape> surface_;
    display::GroupPtr callout_;
    std::shared_ptr<display::RectShape> callout_box_;
    std::shared_ptr<display::CustomShape> callout_pointer_;
    display::TextPtr callout_title_;
    display::TextPtr callout_subtitle_;
    display::GroupPtr zoom_in_;
    display::GroupPtr zoom_out_;
};

using MapViewPtr = std::shared_ptr<MapView>;

} // namespace platform::widgets
