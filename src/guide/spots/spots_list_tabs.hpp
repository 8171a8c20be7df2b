#pragma once
// The spots list's strip of category tabs: six names in a row that scrolls sideways, the
// current one white, with two small arrows telling whether more tabs lie to either side.

#include "guide/shell/lifetime.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/scroll_view.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guide::spots {

class CategoryTabs {
public:
    static constexpr float kHeight = 40;
    static constexpr float kSpacing = 16;
    /// How long a tap's scroll into sight takes.
    static constexpr double kScrollMs = 200;

    /// Builds the strip into `view`: `left` and `width` are the visible area's, `top` is the
    /// strip's top edge. `names` are the six tab texts in category order; `current` is 1 to
    /// 6. `on_choose` runs when a tab other than the current one is tapped, after the strip
    /// has scrolled it into sight and turned it white.
    CategoryTabs(platform::Runtime& runtime, platform::display::Group& view, float left,
                 float width, float top, const std::vector<std::string>& names, int current,
                 std::function<void(int category)> on_choose);
    CategoryTabs(const CategoryTabs&) = delete;
    CategoryTabs& operator=(const CategoryTabs&) = delete;

    [[nodiscard]] int current() const { return current_; }
    [[nodiscard]] const std::shared_ptr<platform::widgets::ScrollView>& strip() const {
        return strip_;
    }
    [[nodiscard]] bool left_arrow_shown() const { return left_arrow_->visible; }
    [[nodiscard]] bool right_arrow_shown() const { return right_arrow_->visible; }
    /// The tab's name object, for category 1 to 6.
    [[nodiscard]] const std::shared_ptr<platform::display::Text>& name_of(int category) const {
        return names_.at(static_cast<std::size_t>(category - 1));
    }
    /// A tab's left and right ends in the strip's content.
    [[nodiscard]] float tab_left(int category) const;
    [[nodiscard]] float tab_right(int category) const;

    /// The tap on a tab: nothing for the current one.
    void tap(int category);

private:
    /// Each arrow shows exactly when a tab lies, whole or in part, out of sight on its side.
    void show_arrows_for(float offset);
    void colour_names();

    platform::Runtime& runtime_;
    // The strip may outlive this object by a frame inside the discarded screen's content.
    shell::Lifetime lifetime_;
    float width_;
    int current_;
    std::function<void(int)> on_choose_;
    std::shared_ptr<platform::widgets::ScrollView> strip_;
    std::vector<std::shared_ptr<platform::display::Text>> names_;
    std::vector<platform::display::ObjectPtr> touch_areas_;
    platform::display::ObjectPtr left_arrow_;
    platform::display::ObjectPtr right_arrow_;
};

} // namespace guide::spots
