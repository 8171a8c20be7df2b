/*
 * Shows or hides the top bar's objects by name, searching from the stage root on each call. No
 * pointer is kept between calls, so an object made or replaced later is still found next time.
 */
#include "guide/map/top_bar_buttons.hpp"

#include "platform/display/group.hpp"

namespace guide::map {

namespace {

using platform::display::DisplayObject;

constexpr std::string_view top_bar_names[] = {"menu_home_btn", "menu_home_touch_handler",
                                              "search_btn", "search_touch_handler"};

// Searches depth first, an object before its children, and stops at the first match; of two
// objects with one name only the first met is returned.
std::shared_ptr<DisplayObject> find_named(const std::shared_ptr<DisplayObject>& object,
                                          std::string_view name) {
    if (object->name == name)
        return object;
    if (const auto* group = dynamic_cast<const platform::display::Group*>(object.get())) {
        for (const auto& child : group->children()) {
            if (auto found = find_named(child, name))
                return found;
        }
    }
    return nullptr;
}

} // namespace

void show_top_bar_buttons(shell::App& app, bool shown) {
    const auto& root = app.stage().root_ptr();
    for (const std::string_view name : top_bar_names) {
        const auto object = find_named(root, name);
        if (!object)
            continue;
        object->visible = shown;
        // The touch areas are invisible catchers; the buttons take touches by being shown.
        object->hit_testable = shown && name.ends_with("_handler");
    }
}

} // namespace guide::map
