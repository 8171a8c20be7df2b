/*
 * Assembles the filter bar from back to front: band, optional lines, label, magnifier, mark, arrow
 * and, last, the touch area that lies over them all. Positions derive from the visible area and
 * the label's measured edges. The returned struct hands the arrow and the hidden mark to the
 * caller, which turns the one and shows the other.
 */
#include "guide/common/filter_bar.hpp"

#include "guide/common/picture.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace guide::common {

using platform::display::RectShape;
using platform::display::Text;

namespace {
constexpr float kMarkSize = 6;
constexpr platform::display::Color kMarkColor{0.45f, 0.78f, 0.95f, 1};
} // namespace

platform::display::ObjectPtr make_filter_mark(platform::display::Group& view, float x, float y) {
    // A round dot: a polygon of sixteen sides is round at this size.
    auto mark = platform::display::CustomShape::create(
        kMarkSize, kMarkSize,
        [](platform::display::Painter& painter, const platform::display::Transform& to_root,
           float alpha) {
            constexpr int kSides = 16;
            std::array<platform::display::Point, kSides> corners{};
            for (int i = 0; i < kSides; ++i) {
                const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
                // Corners run round a box from 0 to 6, not round the origin: i = 0 gives (6, 3)
                // and i = 4 gives (3, 6).
                corners[static_cast<std::size_t>(i)] = {kMarkSize / 2 * (1 + std::cos(angle)),
                                                        kMarkSize / 2 * (1 + std::sin(angle))};
            }
            auto fill = kMarkColor;
            // Scaling by the alpha passed in lets the dot fade with it instead of staying opaque.
            fill.a *= alpha;
            painter.fill_polygon(to_root, corners, fill);
        });
    mark->name = "filter_mark";
    mark->x = x;
    mark->y = y;
    mark->visible = false;
    platform::input::ignore_events(*mark);
    view.insert(mark);
    return mark;
}

bool filters_some_out(const content::SelectionMap& choice) {
    // A choice without entry 0 counts as filtering, an empty one included. {0: true} gives false;
    // {0: false, 3: true} gives true.
    const auto all = choice.find(0);
    return all == choice.end() || !all->second;
}

FilterBar build_filter_bar(shell::App& app, platform::display::Group& view,
                           const FilterBarLook& look, std::function<void()> on_tap) {
    auto& assets = app.assets();
    const auto visible = app.stage().visible_area();
    const float centre_x = visible.x + visible.width / 2;
    const float centre_y = look.top + kFilterBarHeight / 2;
    FilterBar built{.bottom = look.top + kFilterBarHeight};

    auto bar = RectShape::create(visible.width, kFilterBarHeight, kFilterBarColor);
    bar->name = "filter_bar";
    bar->x = centre_x;
    bar->y = centre_y;
    platform::input::ignore_events(*bar);
    view.insert(bar);

    if (look.title_lines) {
        // Centres at 0.5 and 1.5 make the one-point lines fill the bar's top two points, black
        // above dark grey.
        for (const auto& [offset, level] : {std::pair{0.5f, 0.0f}, std::pair{1.5f, 0.27f}}) {
            auto line = RectShape::create(visible.width, 1, {level, level, level, 1});
            line->name = "title_line";
            line->x = centre_x;
            line->y = look.top + offset;
            view.insert(line);
        }
    }

    auto label = Text::create(assets, {.text = services::ucaseACC(look.label),
                                       .font = "RobotoCondensed-Regular",
                                       .size = 14,
                                       .align = platform::display::Align::center});
    label->name = "text_filter_bar";
    label->x = centre_x;
    label->y = centre_y;
    view.insert(label);

    auto magnifier = picture_or_blank(assets, "assets/img/spots/ico_lupa.png", 16, 16);
    magnifier->name = "filter_magnifier";
    // The label must be placed before its edges are read. 8 is half the picture's width, which
    // leaves a gap of 9; on the other side the mark's centre at 8 less its half-width of 3 leaves
    // 5.
    magnifier->x = platform::display::xMin(*label) - 9 - 8;
    magnifier->y = centre_y;
    view.insert(magnifier);
    built.mark = make_filter_mark(view, platform::display::xMax(*label) + 8, centre_y);

    built.arrow = picture_or_blank(assets, "assets/img/spots/setinha.png", 11, 8);
    built.arrow->name = "filter_arrow";
    built.arrow->x = centre_x;
    // Half the arrow's height of 8, so its lower side meets the bar's edge.
    built.arrow->y = built.bottom - 4;
    built.arrow->rotation = 180;
    view.insert(built.arrow);

    // Inserted last to lie in front, so one handler serves the whole bar.
    auto touch = platform::widgets::touch_catcher(
        {.width = visible.width, .height = kFilterBarHeight, .on_tap = std::move(on_tap)});
    touch->name = "filter_touch";
    touch->x = centre_x;
    touch->y = centre_y;
    view.insert(touch);
    return built;
}

} // namespace guide::common
