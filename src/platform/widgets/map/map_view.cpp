/*
 * Shows the map as an interactive view: a surface that paints the map and takes touches, two zoom
 * buttons, and one callout that follows the chosen marker. create() constructs the view and then
 * calls build(), which sets up these parts and their handlers. Touches, wheel and buttons change
 * viewport_, after which on_viewport_changed() moves the callout, while the pins are projected
 * afresh at each draw. callout_marker_ is an index into markers_, so the two have to change
 * together. Event points on the surface arrive in root coordinates and pass through
 * to_view_point() first.
 */
#include "platform/widgets/map/map_view.hpp"

#include "platform/input/events.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/map/map_style.hpp"

#include <algorithm>
#include <cmath>

namespace platform::widgets {
namespace {

using display::Point;
using display::Rect;

constexpr float button_size = 34;
constexpr float button_margin = 10;
constexpr float callout_padding = 8;
constexpr float callout_max_text_width = 200;
constexpr float callout_pointer_height = 7;
/// The least room between a callout and the view's edges.
constexpr float callout_margin = 4;
/// From a pin's tip to the pointer of a callout that opens under it.
constexpr float callout_gap = 3;
/// One button press or one wheel notch zooms by this many levels.
constexpr double button_zoom_levels = 1;
constexpr double wheel_zoom_levels = 0.5;

// The city with a margin, for the first look at the map.
map::Region whole_city(const map::MapData& data) {
    const auto& b = data.bounds;
    return {b.centre(), (b.north - b.south) * 1.05, (b.east - b.west) * 1.05};
}

// The face has to stay the first child and the glyph the last: build() and set_button_labels()
// find them by these places.
display::GroupPtr make_button(display::Assets& assets, const char* glyph) {
    auto button = display::Group::create();
    auto face = display::RectShape::create(button_size, button_size, map::style::button_fill);
    face->anchor_x = face->anchor_y = 0;
    face->stroke = map::style::button_edge;
    face->stroke_width = 1;
    button->insert(face);
    auto text = display::Text::create(assets, {.text = glyph,
                                               .font = "RobotoCondensed-Bold",
                                               .size = 22,
                                               .align = display::Align::center,
                                               .color = {0.9f, 0.92f, 0.96f, 1}});
    text->x = button_size / 2;
    text->y = button_size / 2 - 1;
    button->insert(text);
    return button;
}

} // namespace

std::shared_ptr<MapView> MapView::create(display::Assets& assets, anim::Clock& clock, Rect frame,
                                         map::MapSource source) {
    struct Made : MapView {
        Made(display::Assets& a, anim::Clock& c, Rect f, map::MapSource s)
            : MapView(a, c, f, std::move(s)) {}
    };
    auto view = std::make_shared<Made>(assets, clock, frame, std::move(source));
    // build() uses shared_from_this(), which works only once a shared_ptr owns the view, so it
    // cannot be called from the constructor.
    view->build();
    return view;
}

std::shared_ptr<MapView> MapView::create(display::Assets& assets, anim::Clock& clock, Rect frame) {
    return create(assets, clock, frame,
                  map::MapSource::load(assets.resource_dir() / data_directory));
}

// The source is copied into source_ and then moved into the geocoder, so source_ has to be
// initialised first. The geocoder's scheduler holds a reference to `clock`, which must outlive it.
MapView::MapView(display::Assets& assets, anim::Clock& clock, Rect frame, map::MapSource source)
    : assets_(assets), source_(source),
      geocoder_(std::move(source),
                [&clock](std::function<void()> work) {
                    clock.after(0, [work = std::move(work)](const anim::TimerEvent&) { work(); });
                }),
      viewport_(frame.width, frame.height) {
    x = frame.x;
    y = frame.y;
    clip = Rect{0, 0, frame.width, frame.height};
    // Without data there is no drawing_: the surface then paints plain water, and the viewport
    // keeps the state its constructor gave it.
    if (source_.data) {
        drawing_ = std::make_unique<map::MapDrawing>(source_.data, assets_);
        viewport_.show_region(whole_city(*source_.data));
    }
}

void MapView::build() {
    const auto width = static_cast<float>(viewport_.width());
    const auto height = static_cast<float>(viewport_.height());
    // The draw function must not keep the view alive: the view owns the surface.
    const std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
    surface_ = display::CustomShape::create(
        width, height,
        [weak](display::Painter& painter, const display::Transform& to_root, float alpha) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (!self->drawing_) {
                painter.fill_rect(to_root,
                                  {0, 0, static_cast<float>(self->viewport_.width()),
                                   static_cast<float>(self->viewport_.height())},
                                  map::style::water);
                return;
            }
            // Same order as markers_, so callout_marker_ also picks the raised pin, and an
            // itinerary's numbers follow the order in which the markers were added.
            const auto pins = self->pin_points();
            std::optional<map::ViewPoint> user;
            if (self->user_position_)
                user = self->viewport_.to_view(*self->user_position_);
            self->drawing_->draw(painter, to_root, alpha, self->viewport_, pins,
                                 self->callout_marker_, user, self->itinerary_);
        });
    // Anchored at its corner, the surface has local points equal to viewport points, on which
    // to_view_point() and marker_point() rely.
    surface_->anchor_x = surface_->anchor_y = 0;
    surface_->on_touch = [weak](const input::TouchEvent& event) {
        const auto self = weak.lock();
        return self && self->handle_touch(event);
    };
    surface_->on_tap = [weak](const input::TapEvent& event) {
        const auto self = weak.lock();
        return self && self->handle_tap(event);
    };
    surface_->on_wheel = [weak](float steps, Point at) {
        const auto self = weak.lock();
        if (!self)
            return false;
        // Two steps double the scale (2 to the power 2 * 0.5) and one step back makes it about
        // 0.71, about the point where the wheel was turned.
        self->viewport_.zoom_about(std::exp2(steps * wheel_zoom_levels),
                                   self->to_view_point(at.x, at.y));
        self->on_viewport_changed();
        return true;
    };
    insert(surface_);

    callout_ = display::Group::create();
    callout_->visible = false;
    callout_box_ = display::RectShape::create(10, 10, map::style::callout_fill);
    callout_box_->anchor_x = callout_box_->anchor_y = 0;
    callout_box_->stroke = map::style::accent;
    callout_box_->stroke_width = 1;
    callout_->insert(callout_box_);
    callout_pointer_ = display::CustomShape::create(
        14, callout_pointer_height,
        [](display::Painter& painter, const display::Transform& to_root, float alpha) {
            // Points down from its flat top edge. place_callout() turns it by 180 degrees about
            // that edge when the callout opens under the pin.
            const Point triangle[] = {{0, 0}, {14, 0}, {7, callout_pointer_height}};
            auto fill = map::style::callout_fill;
            fill.a *= alpha;
            painter.fill_polygon(to_root, triangle, fill);
        });
    callout_pointer_->anchor_y = 0;
    callout_->insert(callout_pointer_);
    callout_title_ = display::Text::create(assets_, {.font = "RobotoCondensed-Bold",
                                                     .size = 14,
                                                     .width = callout_max_text_width,
                                                     .color = map::style::callout_title});
    callout_title_->anchor_x = callout_title_->anchor_y = 0;
    callout_->insert(callout_title_);
    callout_subtitle_ = display::Text::create(assets_, {.font = "RobotoCondensed-Regular",
                                                        .size = 12,
                                                        .width = callout_max_text_width,
                                                        .color = map::style::callout_text});
    callout_subtitle_->anchor_x = callout_subtitle_->anchor_y = 0;
    callout_->insert(callout_subtitle_);
    // A touch on the callout is the callout's: the map beneath neither pans nor closes it.
    input::ignore_events(*callout_box_);

    zoom_in_ = make_button(assets_, "+");
    // The minus sign, written as the escape that the page's font cut reads to keep it.
    zoom_out_ = make_button(assets_, "\u2212");
    // Stacked in the lower right corner, minus below plus with 6 points between. In a view 300
    // high, minus stands at y = 256 and plus at 216.
    zoom_in_->x = zoom_out_->x = width - button_margin - button_size;
    zoom_out_->y = height - button_margin - button_size;
    zoom_in_->y = zoom_out_->y - button_size - 6;
    for (const auto& [button, levels] :
         {std::pair{zoom_in_, button_zoom_levels}, std::pair{zoom_out_, -button_zoom_levels}}) {
        auto& face = *button->children().front();
        // Taking the touch keeps a press on a button from starting a pan of the map beneath.
        face.on_touch = [](const input::TouchEvent&) { return true; };
        const bool zooms_in = levels > 0;
        face.on_tap = [weak, zooms_in](const input::TapEvent&) {
            if (const auto self = weak.lock())
                zooms_in ? self->zoom_in() : self->zoom_out();
            return true;
        };
        insert(button);
    }
    insert(callout_); // over the buttons
}

void MapView::set_button_labels(std::string zoom_in, std::string zoom_out) {
    for (const auto& [button, label] :
         {std::pair{zoom_in_, std::move(zoom_in)}, std::pair{zoom_out_, std::move(zoom_out)}}) {
        // The face takes the taps, so it is the control; the glyph is its look.
        auto& face = *button->children().front();
        face.semantics = {.role = display::Role::button, .label = label};
        button->children().back()->semantics.hidden = true; // the glyph: the face says it
    }
}

bool MapView::set_map_type(std::string_view type) {
    if (type != "standard")
        return false;
    map_type_ = type;
    return true;
}

// The index returned is the marker's handle for show_callout() and marker_point(). Adding more
// markers does not change it; remove_all_markers() ends its use.
std::size_t MapView::add_marker(Marker marker) {
    markers_.push_back(std::move(marker));
    return markers_.size() - 1;
}

// The callout has to be closed along with the markers: place_callout() and handle_tap() index
// markers_ with callout_marker_ without a check.
void MapView::remove_all_markers() {
    markers_.clear();
    show_callout(std::nullopt);
}

// A jump to another region closes the callout, unlike panning and zooming, which keep it open and
// move it.
void MapView::set_region(const Region& region) {
    viewport_.show_region(region);
    show_callout(std::nullopt);
}

void MapView::zoom_in() {
    viewport_.zoom_about(std::exp2(button_zoom_levels),
                         {viewport_.width() / 2, viewport_.height() / 2});
    on_viewport_changed();
}

void MapView::zoom_out() {
    viewport_.zoom_about(std::exp2(-button_zoom_levels),
                         {viewport_.width() / 2, viewport_.height() / 2});
    on_viewport_changed();
}

void MapView::geocode(std::string_view text, map::GeocodingService::AnswerHandler on_answer) const {
    geocoder_.request(text, std::move(on_answer));
}

// An index past the end counts as none, which keeps callout_marker_ valid for the methods that
// index with it. The texts are set before the placing, since the box is sized from them.
void MapView::show_callout(std::optional<std::size_t> marker) {
    if (marker && *marker >= markers_.size())
        marker.reset();
    callout_marker_ = marker;
    if (!marker) {
        callout_->visible = false;
        return;
    }
    const Marker& shown = markers_[*marker];
    callout_title_->set_text(shown.title);
    callout_subtitle_->set_text(shown.subtitle);
    callout_->visible = true;
    place_callout();
}

// Sizes the box from its texts, then picks a side of the pin and keeps the callout in the view.
// Does nothing with no callout open, so on_viewport_changed() may call it after any change.
void MapView::place_callout() {
    if (!callout_marker_)
        return;
    const bool has_subtitle = !callout_subtitle_->text().empty();
    const float text_width =
        std::max(callout_title_->width(), has_subtitle ? callout_subtitle_->width() : 0.0f);
    // A text 100 wide gives a box of 116; short ones stop at 60, which also keeps the pointer's
    // range further down valid, from 10 to at least 50.
    const float box_width = std::max(text_width + 2 * callout_padding, 60.0f);
    const float box_height = callout_padding * 2 + callout_title_->height() +
                             (has_subtitle ? 3 + callout_subtitle_->height() : 0);
    callout_box_->set_size(box_width, box_height);
    callout_title_->x = callout_padding;
    callout_title_->y = callout_padding;
    callout_subtitle_->visible = has_subtitle;
    callout_subtitle_->x = callout_padding;
    callout_subtitle_->y = callout_padding + callout_title_->height() + 3;

    const map::ViewPoint tip = viewport_.to_view(markers_[*callout_marker_].position);
    const float above_pin =
        static_cast<float>(map::PinShape::head_above_tip * 1.2 + map::PinShape::head_radius * 1.2) +
        4;
    const float tip_y = static_cast<float>(tip.y);
    const float view_height = static_cast<float>(viewport_.height());
    // Over the pin when it fits there; else under the pin's tip, its pointer turned up; and
    // when neither side holds it whole, on the roomier side, kept inside the view.
    const float top_over = tip_y - above_pin - callout_pointer_height - box_height;
    // For a tip at y = 60, a box 50 high and a view 200 high, there is no room above, but
    // top_under is 60 + 3 + 7 = 70 and 70 + 50 = 120 is within 196, so the box goes under the pin.
    const float top_under = tip_y + callout_gap + callout_pointer_height;
    const bool fits_over = top_over >= callout_margin;
    const bool fits_under = top_under + box_height <= view_height - callout_margin;
    // With room on neither side, the space above the pin's head is weighed against the space below
    // its tip; a tie goes over.
    const bool over = fits_over || (!fits_under && tip_y - above_pin >= view_height - tip_y);
    const float top =
        std::clamp(over ? top_over : top_under, callout_margin,
                   std::max(callout_margin, view_height - callout_margin - box_height));
    // Centred on the pin, and kept inside the view sideways.
    const float view_width = static_cast<float>(viewport_.width());
    // The upper bound is raised to the margin for a box too wide for the view, since std::clamp is
    // undefined when its bounds are reversed. Such a box starts at the margin and runs past the
    // far edge; the height is handled alike.
    const float left =
        std::clamp(static_cast<float>(tip.x) - box_width / 2, callout_margin,
                   std::max(callout_margin, view_width - callout_margin - box_width));
    callout_->x = left;
    callout_->y = top;
    // Relative to the callout, and so still on the pin when the box has been pushed sideways; the
    // limits keep the pointer 10 points from the box's ends.
    callout_pointer_->x = std::clamp(static_cast<float>(tip.x) - left, 10.0f, box_width - 10);
    callout_pointer_->y = over ? box_height : 0;
    callout_pointer_->rotation = over ? 0.0f : 180.0f;
}

void MapView::on_viewport_changed() {
    place_callout();
}

// Undoes the surface's whole transform, so a view that is moved or scaled on screen still finds
// the right place. marker_point() goes the other way.
map::ViewPoint MapView::to_view_point(float root_x, float root_y) const {
    const Point local = surface_->world_transform().inverse().apply({root_x, root_y});
    return {local.x, local.y};
}

std::vector<map::ViewPoint> MapView::pin_points() const {
    std::vector<map::ViewPoint> tips;
    tips.reserve(markers_.size());
    for (const Marker& marker : markers_)
        tips.push_back(viewport_.to_view(marker.position));
    return tips;
}

// Bounds go through the surface's local transform only, so they are in this view's coordinates and
// not the root's. Skipped markers leave no gap, so a part's index need not be its marker's index.
std::vector<display::SemanticPart> MapView::semantic_parts() const {
    std::vector<display::SemanticPart> parts;
    const display::Transform surface = surface_->local_transform();
    for (const Marker& marker : markers_) {
        const map::ViewPoint tip = viewport_.to_view(marker.position);
        // A marker off the map is not drawn, so it is not described either.
        if (tip.x < 0 || tip.y < 0 || tip.x > surface_->width() || tip.y > surface_->height())
            continue;
        using Pin = map::PinShape;
        const display::Rect touch{static_cast<float>(tip.x - Pin::touch_half_width),
                                  static_cast<float>(tip.y - Pin::touch_above),
                                  static_cast<float>(2 * Pin::touch_half_width),
                                  static_cast<float>(Pin::touch_above + Pin::touch_below)};
        parts.push_back({.semantics = {.role = display::Role::button, .label = marker.title},
                         .bounds = surface.bounds_of(touch)});
    }
    return parts;
}

display::Point MapView::marker_point(std::size_t index) const {
    const map::ViewPoint tip = viewport_.to_view(markers_.at(index).position);
    return surface_->world_transform().apply(
        {static_cast<float>(tip.x), static_cast<float>(tip.y)});
}

display::Point MapView::zoom_in_button_point() const {
    return zoom_in_->world_transform().apply({button_size / 2, button_size / 2});
}

display::Point MapView::zoom_out_button_point() const {
    return zoom_out_->world_transform().apply({button_size / 2, button_size / 2});
}

bool MapView::handle_touch(const input::TouchEvent& event) {
    const map::ViewPoint at = to_view_point(event.x, event.y);
    const Point here{static_cast<float>(at.x), static_cast<float>(at.y)};
    // Without data, panning is limited to the whole world, cut at 85 degrees, close to where Web
    // Mercator ends.
    const map::GeoBounds limits =
        source_.data ? source_.data->bounds : map::GeoBounds{-85, -180, 85, 180};
    switch (event.phase) {
    case input::TouchPhase::began:
        event.set_focus(surface_);
        fingers_[event.id] = here;
        return true;
    case input::TouchPhase::moved: {
        const auto finger = fingers_.find(event.id);
        // A finger with no entry in fingers_ has no earlier point to move from, so its move is
        // taken without effect.
        if (finger == fingers_.end())
            return true;
        if (fingers_.size() >= 2) {
            // Pinch: the two fingers' distance sets the zoom, their midpoint pans.
            auto other = fingers_.begin();
            if (other->first == event.id)
                ++other;
            // One event moves one finger, so the other counts as fixed; with three or more down,
            // it is the first other one in fingers_. A finger moving straight out from 100 to 150
            // points apart zooms by 1.5 about the old midpoint, then pans by the midpoint's shift
            // of 25.
            const Point before = finger->second, fixed = other->second;
            const double old_distance = std::hypot(before.x - fixed.x, before.y - fixed.y);
            const double new_distance = std::hypot(here.x - fixed.x, here.y - fixed.y);
            const map::ViewPoint old_mid{(before.x + fixed.x) / 2.0, (before.y + fixed.y) / 2.0};
            const map::ViewPoint new_mid{(here.x + fixed.x) / 2.0, (here.y + fixed.y) / 2.0};
            // Fingers almost on one point would divide by nearly zero and make the zoom leap; then
            // only the pan is applied.
            if (old_distance > 1 && new_distance > 1)
                viewport_.zoom_about(new_distance / old_distance, old_mid);
            viewport_.pan_by(new_mid.x - old_mid.x, new_mid.y - old_mid.y, limits);
        } else {
            viewport_.pan_by(here.x - finger->second.x, here.y - finger->second.y, limits);
        }
        finger->second = here;
        on_viewport_changed();
        return true;
    }
    case input::TouchPhase::ended:
    case input::TouchPhase::cancelled:
        // When one of two fingers lifts, the other keeps its last point, so the pinch turns into a
        // pan without a jump.
        fingers_.erase(event.id);
        return true;
    }
    return true;
}

bool MapView::handle_tap(const input::TapEvent& event) {
    const auto tips = pin_points();
    // The raised (selected) pin is drawn on top, so it is hit first.
    const map::ViewPoint at = to_view_point(event.x, event.y);
    int hit = -1;
    // The span holds just the selected tip, so a hit is index 0 and stands for callout_marker_.
    // Where pins overlap, this gives the tap to the raised one.
    if (callout_marker_ && map::marker_at(std::span(&tips[*callout_marker_], 1), at) == 0)
        hit = static_cast<int>(*callout_marker_);
    else
        hit = map::marker_at(tips, at);
    if (hit < 0) {
        show_callout(std::nullopt);
        return true;
    }
    const auto index = static_cast<std::size_t>(hit);
    // The callout opens before the handler runs, so a handler that closes it or clears the markers
    // has the last word.
    show_callout(index);
    // The handler may change the markers: call a copy with a copy of the position.
    const map::LatLon position = markers_[index].position;
    if (const auto handler = markers_[index].on_tap)
        handler(position);
    return true;
}

} // namespace platform::widgets
