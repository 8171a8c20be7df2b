#include "guide/common/filter_bar.hpp"

#include "guide/common/picture.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <utility>

namespace guide::common {

using platform::display::RectShape;
using platform::display::Text;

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
    magnifier->x = platform::display::xMin(*label) - 9 - 8;
    magnifier->y = centre_y;
    view.insert(magnifier);

    built.arrow = picture_or_blank(assets, "assets/img/spots/setinha.png", 11, 8);
    built.arrow->name = "filter_arrow";
    built.arrow->x = centre_x;
    built.arrow->y = built.bottom - 4;
    built.arrow->rotation = 180;
    view.insert(built.arrow);

    auto touch = platform::widgets::touch_catcher(
        {.width = visible.width, .height = kFilterBarHeight, .on_tap = std::move(on_tap)});
    touch->name = "filter_touch";
    touch->semantics.role = platform::display::Role::button;
    touch->x = centre_x;
    touch->y = centre_y;
    view.insert(touch);
    return built;
}

} // namespace guide::common
