/*
 * Turns map data into painted layers: the constructor projects the areas and lines to world
 * coordinates once, and each draw() converts them to view points and paints them back to front.
 * draw() first records the boxes of the pins and the dot in drawn_, because place_labels reads
 * them there to keep names clear. Placing and painting names are separate steps: place_labels
 * fills placed_ and asks the label cache for each name, render_wanted renders them together, and
 * only then are they drawn. Names lie under the route line, the dot and the pins.
 */
#include "platform/widgets/map/map_drawing.hpp"

#include "platform/widgets/map/map_style.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::widgets::map {
namespace {

using display::Color;
using display::Point;
using display::Rect;
using display::Transform;

// The equator's length on the sphere that Web Mercator uses. Mercator stretches distances by
// 1/cos(latitude), so draw_geography multiplies this by the cosine of the view's latitude to get
// the real metres across the world's width there.
constexpr double earth_circumference_m = 40075016.686;

std::vector<WorldPoint> project(const std::vector<LatLon>& line) {
    std::vector<WorldPoint> out;
    out.reserve(line.size());
    for (const LatLon& p : line)
        out.push_back(to_world(p));
    return out;
}

Color faded(Color color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

struct Box {
    float left, top, right, bottom;
    // The comparisons are strict, so boxes that merely share an edge do not overlap and two names
    // may stand flush.
    [[nodiscard]] bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// An axis-aligned box around a label of size (w, h) centred at c and turned by `angle`.
Box box_around(Point c, float w, float h, float angle_rad) {
    const float cs = std::abs(std::cos(angle_rad)), sn = std::abs(std::sin(angle_rad));
    // Half the extents of the turned rectangle. A 60 by 12 label turned by 90 degrees gives hw = 6
    // and hh = 30; the absolute sine and cosine make a turn of -90 give the same box.
    const float hw = (w * cs + h * sn) / 2, hh = (w * sn + h * cs) / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// Cuts the segment a-b to the rectangle (0, 0, w, h) (Liang-Barsky); false when no part of
// it lies inside.
bool clip_segment(ViewPoint& a, ViewPoint& b, double w, double h) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // One entry per edge, in the order left, right, top, bottom. A negative p means that the
    // segment runs inward across that edge, a positive one that it runs outward; a negative q
    // means that a lies beyond the edge.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x, w - a.x, a.y, h - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, so there is no crossing to compute and p would divide by zero. A
        // segment of no length takes this path for all four edges and is kept if its point is
        // inside.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Inward crossings raise the start and outward ones lower the end. From (-10, 5) to (10,
        // 5) in a 100 by 100 view, the left edge gives t = -10 / -20 = 0.5, so the kept part
        // starts at (0, 5).
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const ViewPoint start = a;
    a = {start.x + t0 * dx, start.y + t0 * dy};
    b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

} // namespace

MapDrawing::MapDrawing(std::shared_ptr<const MapData> data, display::Assets& assets)
    : data_(std::move(data)), labels_(assets) {
    for (const Ring& ring : data_->land)
        land_.push_back(project(ring));
    for (const Area& beach : data_->beaches)
        beaches_.push_back(project(beach.polygon));
    for (const Area& park : data_->parks)
        parks_.push_back(project(park.polygon));
    if (data_->hill)
        for (const Contour& contour : data_->hill->contours)
            contours_.push_back(project(contour.ring));
    for (const WideLine& river : data_->rivers)
        rivers_.emplace_back(project(river.line), river.width_m);
    for (const WideLine& breakwater : data_->breakwaters)
        breakwaters_.emplace_back(project(breakwater.line), breakwater.width_m);
    // Each entry points into data_->streets for the class and name. The shared, const data_ keeps
    // those streets alive as long as the drawing.
    for (const Street& street : data_->streets)
        streets_.push_back({&street, project(street.line)});
    // A square is drawn as a paved area around its point, the streets meeting at its edges.
    for (const Place& named : data_->places) {
        if (named.kind != "square")
            continue;
        // Half a side in degrees, at about 111,320 metres to a degree of latitude: 32 m is some
        // 0.00029 degrees. A degree of longitude is shorter by cos(latitude), so half_lon is
        // divided by it; at 60 degrees it would be twice half_lat.
        const double half_lat = style::square_side_m / 2 / 111'320.0;
        const double half_lon =
            half_lat / std::cos(named.position.latitude * std::numbers::pi / 180);
        const double lat = named.position.latitude, lon = named.position.longitude;
        squares_.push_back(project({{lat - half_lat, lon - half_lon},
                                    {lat - half_lat, lon + half_lon},
                                    {lat + half_lat, lon + half_lon},
                                    {lat + half_lat, lon - half_lon}}));
    }
}

void MapDrawing::draw(display::Painter& painter, const Transform& to_root, float alpha,
                      const MapViewport& view, std::span<const ViewPoint> pins,
                      std::optional<std::size_t> selected, std::optional<ViewPoint> user,
                      bool itinerary) {
    const Rect frame{0, 0, static_cast<float>(view.width()), static_cast<float>(view.height())};
    drawn_ = {};
    // Names keep clear of what stands over the map: every pin and the visitor's dot.
    for (const ViewPoint& tip : pins) {
        // Every pin is boxed at the raised size of 1.2 with the 1.5 rim of draw_pin, whichever is
        // selected, so selecting another pin does not make the names jump. The box reaches 3
        // points below the tip to cover the dot of radius 2.5 there.
        const auto r = static_cast<float>(PinShape::head_radius) * 1.2f + 1.5f;
        const auto top = static_cast<float>(tip.y - PinShape::head_above_tip * 1.2) - r;
        drawn_.pins.push_back(
            {static_cast<float>(tip.x) - r, top, 2 * r, static_cast<float>(tip.y) + 3 - top});
    }
    if (user)
        drawn_.user =
            Rect{static_cast<float>(user->x) - 9, static_cast<float>(user->y) - 9, 18, 18};
    painter.push_clip(to_root, frame);
    painter.fill_rect(to_root, frame, faded(style::water, alpha));
    draw_geography(painter, to_root, alpha, view);
    place_labels(to_root, alpha, view);
    // Every name placed is rendered at once (see LabelCache::render_wanted), and so are the
    // numbers of an itinerary's stops.
    if (itinerary)
        for (std::size_t i = 0; i < pins.size(); ++i)
            if (auto* label = number_label(i + 1))
                labels_.want(*label);
    labels_.render_wanted();
    // The route line, the dot and the pins come later and may cover names: only the boxes of the
    // pins and the dot are kept free, not the line's path.
    for (const PlacedLabel& placed : placed_)
        labels_.draw(painter, placed.to_root, *placed.label, placed.color, placed.halo);
    if (itinerary)
        draw_route_line(painter, to_root, alpha, pins);
    if (user) {
        const Point at{static_cast<float>(user->x), static_cast<float>(user->y)};
        painter.fill_circle(to_root, at, 14, faded(style::user_halo, alpha));
        painter.fill_circle(to_root, at, 7, faded(style::user_ring, alpha));
        painter.fill_circle(to_root, at, 5, faded(style::user_dot, alpha));
    }
    const auto number = [&](std::size_t i) {
        return itinerary ? std::optional<std::size_t>(i + 1) : std::nullopt;
    };
    // An empty `selected` differs from every index, so then all the pins are drawn here. An index
    // past the end also matches none, and the bounds check below keeps it from being read.
    for (std::size_t i = 0; i < pins.size(); ++i)
        if (i != selected)
            draw_pin(painter, to_root, alpha, pins[i], false, number(i));
    if (selected && *selected < pins.size())
        draw_pin(painter, to_root, alpha, pins[*selected], true, number(*selected));
    painter.pop_clip();
}

void MapDrawing::draw_route_line(display::Painter& painter, const Transform& to_root, float alpha,
                                 std::span<const ViewPoint> pins) {
    if (pins.size() < 2)
        return;
    for (const ViewPoint& tip : pins)
        drawn_.route_line.push_back({static_cast<float>(tip.x), static_cast<float>(tip.y)});
    painter.stroke_polyline(to_root, drawn_.route_line, 6, faded(style::route_casing, alpha));
    painter.stroke_polyline(to_root, drawn_.route_line, 3, faded(style::route_line, alpha));
}

void MapDrawing::draw_geography(display::Painter& painter, const Transform& to_root, float alpha,
                                const MapViewport& view) {
    // The span returned looks into scratch_, which the next call clears and refills. Use each
    // result before converting another line; an older one would show the wrong points or dangle.
    const auto to_points = [&](const WorldLine& line) -> std::span<const Point> {
        scratch_.clear();
        for (const WorldPoint& w : line) {
            const ViewPoint v = view.to_view(w);
            scratch_.push_back({static_cast<float>(v.x), static_cast<float>(v.y)});
        }
        return scratch_;
    };
    const double points_per_metre =
        view.scale() /
        (earth_circumference_m * std::cos(view.centre().latitude * std::numbers::pi / 180));
    // Widths follow the real size until that gets too thin to see. At 0.05 points per metre an
    // avenue of 16 m would be 0.8 points wide, so its minimum of 1.6 is used.
    const auto width_of = [&](double metres, double least) {
        return static_cast<float>(std::max(metres * points_per_metre, least));
    };

    // Areas are painted from the ground up, each over the one before: beaches, parks and squares
    // would vanish if the land came after them.
    for (const WorldLine& ring : land_)
        painter.fill_polygon(to_root, to_points(ring), faded(style::land, alpha));
    for (const WorldLine& ring : beaches_)
        painter.fill_polygon(to_root, to_points(ring), faded(style::beach, alpha));
    for (const WorldLine& ring : parks_)
        painter.fill_polygon(to_root, to_points(ring), faded(style::park, alpha));
    for (const WorldLine& ring : squares_)
        painter.fill_polygon(to_root, to_points(ring), faded(style::square, alpha));
    for (const WorldLine& ring : contours_) {
        // The ring is stroked as an open line, so its first point is repeated to close it. front()
        // needs a ring with at least one point.
        WorldLine closed = ring;
        closed.push_back(ring.front());
        painter.stroke_polyline(to_root, to_points(closed), 1, faded(style::contour, alpha));
    }
    for (const auto& [line, metres] : rivers_)
        painter.stroke_polyline(to_root, to_points(line), width_of(metres, 3),
                                faded(style::water, alpha));
    for (const auto& [line, metres] : breakwaters_)
        painter.stroke_polyline(to_root, to_points(line), width_of(metres, 1.5),
                                faded(style::breakwater, alpha));

    // Lanes first and avenues last, so the bigger roads run over the smaller ones.
    constexpr StreetClass order[] = {StreetClass::lane, StreetClass::promenade, StreetClass::street,
                                     StreetClass::avenue};
    const bool casing = view.zoom() >= 15;
    for (const StreetClass kind : order) {
        const float width = width_of(style::street_width_m(kind), style::street_min_width_pt(kind));
        for (const ProjectedStreet& street : streets_) {
            if (street.street->street_class != kind)
                continue;
            const auto points = to_points(street.line);
            if (casing)
                painter.stroke_polyline(to_root, points, width + 1.5f,
                                        faded(style::street_casing, alpha));
            painter.stroke_polyline(to_root, points, width,
                                    faded(style::street_color(kind), alpha));
        }
    }
}

// Two digits get a smaller size to fit the same head. draw() requests the label through here and
// draw_pin fetches it again, so text, font and size match in both.
LabelCache::Label* MapDrawing::number_label(std::size_t number) {
    return labels_.get(std::to_string(number), "RobotoCondensed-Bold", number < 10 ? 11 : 9);
}

void MapDrawing::place_labels(const Transform& to_root, float alpha, const MapViewport& view) {
    placed_.clear();
    std::vector<Box> taken;
    const auto box_of = [](const Rect& r) { return Box{r.x, r.y, r.x + r.width, r.y + r.height}; };
    for (const Rect& pin : drawn_.pins)
        taken.push_back(box_of(pin));
    if (drawn_.user)
        taken.push_back(box_of(*drawn_.user));
    const auto inside = [&](Point p) {
        return p.x >= 0 && p.y >= 0 && p.x <= view.width() && p.y <= view.height();
    };
    const auto fits = [&](const Box& box) {
        // A name cut by the view's edge reads as a fault: only whole names are drawn.
        if (box.left < 0 || box.top < 0 || box.right > view.width() || box.bottom > view.height())
            return false;
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Box& other) { return box.overlaps(other); });
    };
    // Commits an accepted name in one go: its box for later names, the record for last_drawn(),
    // the request for rendering, and the entry that draw() paints.
    const auto draw_at = [&](const std::string& text, LabelCache::Label& label, Point at,
                             float angle_deg, const Box& box, Color color) {
        taken.push_back(box);
        drawn_.labels.push_back(
            {text, Rect{box.left, box.top, box.right - box.left, box.bottom - box.top}});
        labels_.want(label);
        placed_.push_back({&label, to_root.compose(Transform::of(at.x, at.y, angle_deg, 1, 1)),
                           faded(color, alpha), faded(style::label_halo, alpha)});
    };
    const auto place = [&](const std::string& text, LabelCache::Label& label, Point at,
                           float angle_deg, Color color) {
        const Box box = box_around(at, label.width, label.height,
                                   angle_deg * static_cast<float>(std::numbers::pi) / 180);
        if (fits(box))
            draw_at(text, label, at, angle_deg, box, color);
    };
    // A district's name may move off its point, nearest place first, when a pin, the dot or
    // another name stands there; with nowhere free it is left out.
    const auto place_near = [&](const std::string& text, LabelCache::Label& label, Point at,
                                Color color) {
        const float w = label.width, h = label.height;
        // Steps are in the label's own width and height, so a long name moves further. For an 80
        // by 14 label the tries are its point, 14 up, 14 down, 48 right, 48 left, and so on; the
        // first that fits wins.
        const Point offsets[] = {
            {0, 0},         {0, -h},         {0, h},        {w * 0.6f, 0},      {-w * 0.6f, 0},
            {w * 0.5f, -h}, {-w * 0.5f, -h}, {w * 0.5f, h}, {-w * 0.5f, h},     {0, -2 * h},
            {0, 2 * h},     {w, 0},          {-w, 0},       {w * 0.8f, -2 * h}, {-w * 0.8f, 2 * h}};
        for (const Point& offset : offsets) {
            const Point moved{at.x + offset.x, at.y + offset.y};
            const Box box = box_around(moved, w, h, 0);
            if (fits(box)) {
                draw_at(text, label, moved, 0, box, color);
                return;
            }
        }
    };

    if (view.zoom() < style::street_label_zoom) {
        const float size = view.zoom() < 13.5 ? 10 : 12;
        for (const District& district : data_->districts) {
            const ViewPoint v = view.to_view(district.label);
            const Point at{static_cast<float>(v.x), static_cast<float>(v.y)};
            // The capitals are made on a copy, and that copy is both the text drawn and the one
            // last_drawn() reports.
            std::string caps = district.name;
            // District names are ASCII; capitals read as names on a map.
            std::transform(caps.begin(), caps.end(), caps.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (inside(at))
                if (auto* label = labels_.get(caps, "RobotoCondensed-Bold", size))
                    place_near(caps, *label, at, style::district_label);
        }
        return;
    }

    // Water names first, then each street along its longest stretch in sight.
    for (const WideLine& river : data_->rivers) {
        // The midpoint is that of the whole river, not of the part in sight: once it leaves the
        // view, the river has no name. At -90 degrees the name needs a box as tall as its text is
        // long.
        const ViewPoint v = view.to_view(midpoint_along(river.line));
        if (auto* label = labels_.get(river.name, "RobotoCondensed-Italic", 12);
            label && inside({static_cast<float>(v.x), static_cast<float>(v.y)}))
            place(river.name, *label, {static_cast<float>(v.x), static_cast<float>(v.y)}, -90,
                  style::water_label);
    }
    // Named places (squares, the castle, markets...) before the streets that pass them.
    for (const Place& named : data_->places) {
        if (named.kind == "river" || named.kind == "bridge" || named.kind == "hill")
            continue;
        const ViewPoint v = view.to_view(named.position);
        const Point at{static_cast<float>(v.x), static_cast<float>(v.y)};
        if (inside(at))
            if (auto* label = labels_.get(named.name, "RobotoCondensed-Italic", 11))
                place(named.name, *label, at, 0, style::place_label);
    }
    const float size = view.zoom() >= 16.5 ? 11 : 10;
    for (const ProjectedStreet& street : streets_) {
        // The name lies along the longest run in sight whose segments turn little from one
        // to the next, so that a lane that bends around the hill is named along its bend.
        double best_length = 0;
        // With no part of the street in sight these stay at (0, 0), which counts as inside the
        // view; the width test further down then rejects the street, as best_length is still 0.
        ViewPoint best_a{}, best_b{};
        double run_length = 0;
        ViewPoint run_a{}, run_b{};
        double run_heading = 0;
        bool in_run = false;
        for (std::size_t i = 0; i + 1 < street.line.size(); ++i) {
            ViewPoint a = view.to_view(street.line[i]);
            ViewPoint b = view.to_view(street.line[i + 1]);
            // Only the part in sight can carry the name.
            if (!clip_segment(a, b, view.width(), view.height())) {
                // A part out of sight breaks the run, so that a name does not span the gap.
                in_run = false;
                continue;
            }
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const double heading = std::atan2(b.y - a.y, b.x - a.x);
            double turn = std::abs(heading - run_heading);
            // Headings wrap at pi: 3.1 and -3.1 differ by 6.2 as numbers but by only about 0.08 as
            // a turn.
            turn = std::min(turn, 2 * std::numbers::pi - turn);
            // The limit of 0.35 radians is about 20 degrees. A line that leaves the view and comes
            // back at another point of the edge starts a new run.
            const bool goes_on = in_run && run_b.x == a.x && run_b.y == a.y && turn < 0.35;
            if (goes_on) {
                run_length += length;
                run_b = b;
            } else {
                run_length = length;
                run_a = a;
                run_b = b;
            }
            run_heading = heading;
            in_run = true;
            // The chord stands for the run: it must still be nearly as long as the run.
            const double chord = std::hypot(run_b.x - run_a.x, run_b.y - run_a.y);
            // Two stretches of 100 that meet at a turn of 0.35 have a chord of about 197, above
            // 0.97 * 200 = 194, and pass. A run that fails keeps growing while the best so far
            // stands.
            if (chord > best_length && chord > 0.97 * run_length) {
                best_length = chord;
                best_a = run_a;
                best_b = run_b;
            }
        }
        const Point middle{static_cast<float>((best_a.x + best_b.x) / 2),
                           static_cast<float>((best_a.y + best_b.y) / 2)};
        if (!inside(middle))
            continue;
        auto* label = labels_.get(street.street->name, "RobotoCondensed-Regular", size);
        if (!label || label->width + 8 > best_length)
            continue;
        // atan2 gives -180 to 180, so one half turn is enough to bring the angle within -90 to 90:
        // 135 becomes -45.
        double angle =
            std::atan2(best_b.y - best_a.y, best_b.x - best_a.x) * 180 / std::numbers::pi;
        // Keep the text upright.
        if (angle > 90)
            angle -= 180;
        else if (angle < -90)
            angle += 180;
        place(street.street->name, *label, middle, static_cast<float>(angle), style::street_label);
    }
}

void MapDrawing::draw_pin(display::Painter& painter, const Transform& to_root, float alpha,
                          ViewPoint tip, bool selected, std::optional<std::size_t> number) {
    const float grow = selected ? 1.2f : 1.0f;
    const Point point{static_cast<float>(tip.x), static_cast<float>(tip.y)};
    const float radius = static_cast<float>(PinShape::head_radius) * grow;
    const Point head{point.x, point.y - static_cast<float>(PinShape::head_above_tip) * grow};
    // The upper corners lie within the head's circle, about 0.9 of the radius from its centre, so
    // the triangle joins the head without a gap. The body below does the same with a narrower
    // shape, leaving this one as a dark rim.
    const Point shadow[] = {{head.x - radius * 0.75f, head.y + radius * 0.5f},
                            {head.x + radius * 0.75f, head.y + radius * 0.5f},
                            {point.x, point.y}};
    painter.fill_circle(to_root, {point.x, point.y}, 2.5f, faded({0, 0, 0, 0.45f}, alpha));
    painter.fill_circle(to_root, head, radius + 1.5f, faded(style::accent_dark, alpha));
    painter.fill_polygon(to_root, shadow, faded(style::accent_dark, alpha));
    const Point body[] = {{head.x - radius * 0.62f, head.y + radius * 0.55f},
                          {head.x + radius * 0.62f, head.y + radius * 0.55f},
                          {point.x, point.y - 1.5f}};
    painter.fill_polygon(to_root, body, faded(style::accent, alpha));
    painter.fill_circle(to_root, head, radius, faded(style::accent, alpha));
    if (!number) {
        painter.fill_circle(to_root, head, radius * 0.38f, faded({1, 1, 1, 0.95f}, alpha));
        return;
    }
    // An itinerary's stop carries its number in its head.
    if (auto* label = number_label(*number)) {
        labels_.draw(painter, to_root.compose(Transform::of(head.x, head.y, 0, 1, 1)), *label,
                     faded({1, 1, 1, 1}, alpha), faded(style::accent_dark, alpha));
        drawn_.numbers.emplace_back(label->text, head);
    }
}

} // namespace platform::widgets::map
