#pragma once
// What one screen hands the next: one struct of optional, named fields, shared by the moves
// that every section makes (list to detail and back).

#include "platform/display/group.hpp"
#include "platform/scenes/scene.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace guide::content {
class Row;
}

namespace guide::shell {

struct MoveParams : platform::scenes::SceneParams {
    /// The favourite button of the list row the detail screen was opened from.
    std::shared_ptr<platform::display::DisplayObject> btn_fav;
    /// The spot's favourite state after the last toggle on the detail screen.
    std::optional<bool> is_favorito;
    /// The index of the list row (favourites list).
    std::optional<int> row_index;
    /// The title bar objects that stay still while screens slide.
    platform::display::GroupPtr top_bar_group;
    /// Category of the spots list.
    std::optional<int> categ;
    std::shared_ptr<content::Row> poi_info;
    /// The spot's category name in the interface language.
    std::optional<std::string> poi_categ;
    std::shared_ptr<content::Row> vip_info;
    std::shared_ptr<content::Row> where_info;
};

// A section whose screens hand each other more than these fields derives its own struct from
// MoveParams and reads it with `Screen::params_as<T>()`: no field here is typed loosely.

} // namespace guide::shell
