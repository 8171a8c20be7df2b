#pragma once
// The frame of a plan's detail screen (a route or a personality's suggestion): the section's
// title bar, the title strip with the back control and the map button of all the plan's POIs,
// and a scroll area holding the plan's picture, light boxes of text, a heading and one
// 50-point row per POI in plan order. A finger that moves more than 10 points on a POI row
// scrolls the area and opens nothing; a tap opens the POI. The two detail screens differ only
// in what they put into the frame.

#include "guide/common/title_bar.hpp"
#include "guide/content/catalogue.hpp"
#include "guide/content/records.hpp"
#include "guide/map/map_target.hpp"
#include "guide/shell/app.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {
class DB;
}

namespace guide::common {

inline constexpr float kPlanPoiRowHeight = 50;

/// A light box of text under the picture or under the box before it.
struct PlanTextBox {
    /// Drawn above the body when not empty.
    std::string heading;
    std::string heading_font = "RobotoCondensed-Bold";
    float heading_size = 15;
    std::string body;
    /// From the bottom of what lies above (the picture, the box before) to the first text.
    float text_gap = 14;
    std::string name;
};

struct PlanDetailLook {
    /// The section's title bar.
    TitleBarLook title_bar;
    /// The title strip's text, as shown.
    std::string title;
    /// The picture's folder and file.
    std::string picture_dir;
    std::string picture_file;
    std::vector<PlanTextBox> boxes;
    /// The heading over the POI rows, as shown.
    std::string list_heading;
    std::vector<content::Poi> pois;
};

struct PlanDetailActions {
    /// The back control was released.
    std::function<void()> back;
    /// The body was dragged rightwards past its left edge.
    std::function<void()> swipe_back;
    /// The map button was released, with all the plan's POIs.
    std::function<void(const map::MapTarget&)> open_map;
    /// A POI row was tapped.
    std::function<void(std::size_t index)> open_poi;
    /// Runs a callback `ms` from now while the screen lives (the screen's `after`).
    std::function<void(double ms, std::function<void()>)> later;
};

struct PlanPoiRowParts {
    std::shared_ptr<platform::display::RectShape> band;
    platform::display::TextPtr name;
    /// The pressed highlight, hidden.
    std::shared_ptr<platform::display::RectShape> tap_row;
};

struct PlanDetailFrame {
    TitleBar title_bar;
    platform::display::TextPtr title;
    std::shared_ptr<platform::widgets::Button> map_button;
    std::shared_ptr<platform::widgets::Button> back_button;
    std::shared_ptr<platform::widgets::ScrollView> scroll;
    platform::display::ObjectPtr picture;
    /// One per box drawn, in order.
    std::vector<std::shared_ptr<platform::display::RectShape>> boxes;
    platform::display::TextPtr list_heading;
    std::vector<PlanPoiRowParts> poi_rows;
    /// What the map button hands the map overlay.
    map::MapTarget map_target;

    /// The objects that stay still while this screen and a spot detail slide.
    [[nodiscard]] std::vector<platform::display::ObjectPtr> own_title_bar() const {
        return title_bar.parts();
    }
};

/// Builds the frame into `view`, the screen's content.
PlanDetailFrame build_plan_detail(shell::App& app, platform::display::Group& view,
                                  const PlanDetailLook& look, PlanDetailActions actions);

/// The POIs a plan shows, in plan order: its active POIs (an inactive one is withdrawn from
/// the guide and is not offered through a plan either).
[[nodiscard]] std::vector<content::Poi> plan_pois(const content::Catalogue& catalogue,
                                                  std::int64_t plan_id);

/// Lays the current top-bar group on the display root in front of the screens, so that it
/// stays still while the screen under it fades or slides.
void hold_top_bar_still(shell::App& app);

/// Back from a plan's detail to its list `list`: the screens behind the still title bar, the
/// slide from the left, the current top-bar group handed on.
void back_to_plan_list(shell::App& app, std::string_view list);

/// Opens the spot detail of the plan's POI `index` (of `pois`, as `plan_pois` gave them), with
/// the frame's title bar held still over the slide.
void open_plan_poi(shell::App& app, const PlanDetailFrame& frame,
                   const std::vector<content::Poi>& pois, std::size_t index);

} // namespace guide::common
