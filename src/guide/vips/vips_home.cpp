/*
 * Lists the personalities' plans in a table and opens the detail of the one tapped. on_create
 * loads the plans once and inserts one blank row for each; the table then calls draw_row to fill a
 * row and row_touched for its touches. A row index is also the index into plans_, and row_parts_
 * carries what draw_row made over to row_touched. open_detail hands the plan's database row to the
 * detail screen.
 */
#include "guide/vips/vips_home.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/detail_handover.hpp"
#include "guide/common/plan_row.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/section_root.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/vips/screen_names.hpp"
#include "guide/vips/vips_text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/table_view.hpp"

#include <map>

namespace guide::vips {

using platform::display::Color;
using platform::display::Group;
using platform::display::Rect;
using platform::display::RectShape;
using platform::widgets::TableView;

namespace {

// Rows have no fill of their own, pressed or not, so only what draw_plan_row puts in them shows.
constexpr Color kTransparent{0, 0, 0, 0};
constexpr float kNameBoxHeight = 110;

class VipsHomeScreen final : public common::SectionRoot {
public:
    explicit VipsHomeScreen(shell::App& app) : SectionRoot(app) {}

    void on_create(const platform::scenes::SceneParams*) override;

private:
    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index);

    // Kept after on_create because open_detail passes its parts on with the move.
    common::TitleBar title_bar_;
    // Filled once in on_create, before the rows are inserted, and neither reordered nor resized
    // later, so row indices stay valid.
    std::vector<content::Plan> plans_;
    std::shared_ptr<TableView> list_;
    // Parts of the rows drawn so far, by row index; a row not yet drawn has no entry.
    std::map<std::size_t, common::PlanRowParts> row_parts_;
};

void VipsHomeScreen::on_create(const platform::scenes::SceneParams*) {
    const Rect visible = app_.stage().visible_area();
    const float status = app_.stage().status_bar_height();
    plans_ = app_.content().plans_of_type(kVipPlanType);

    title_bar_ = common::build_title_bar(
        app_, view(), {.title = app_.tr("Vips"), .icon = "assets/img/vips/ico_vips_topo.png"});
    map::map_overlay(app_).create_close_btn();

    // Two lines, each 1 high, are stacked under the title bar. Shapes are placed by their centre,
    // so offsets 0 and 1 give a y of lines_top + 0.5 and lines_top + 1.5, and together they fill
    // the 2 units above list_top.
    const float lines_top = title_bar_.bottom;
    for (const auto& [offset, colour] :
         {std::pair{0.0f, Color{0, 0, 0, 1}}, std::pair{1.0f, Color{0.27f, 0.27f, 0.29f, 1}}}) {
        auto line = RectShape::create(visible.width, 1, colour);
        line->name = "title_line";
        line->x = visible.x + visible.width / 2;
        line->y = lines_top + offset + 0.5f;
        view().insert(line);
    }

    const auto banners = app_.content().banners_of_list(kVipsBannerList);
    // Without banners no room is kept, and the list is taller by the strip's height.
    const float banner_room = banners.empty() ? 0 : common::banner_strip_height;
    const float list_top = lines_top + 2;
    const float list_height = visible.height - shell::kTitleBarHeight - status - banner_room;
    list_ = TableView::create(app_.runtime(),
                              {.width = visible.width,
                               .height = list_height,
                               .top_padding = 6,
                               .bottom_padding = 6,
                               .friction = 0.95f,
                               .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                               .on_row_touch = guard([this](const auto& e) { row_touched(e); })});
    list_->name = "vips_list";
    list_->x = visible.x + visible.width / 2;
    list_->y = list_top + list_height / 2;
    view().insert(0, list_);
    for (std::size_t i = 0; i < plans_.size(); ++i)
        list_->insert_row({.height = common::kPlanRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});

    if (!banners.empty())
        if (const auto strip = common::show_banner_strip(app_, view(), banners); strip.image)
            platform::input::ignore_events(*strip.image);
}

void VipsHomeScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    if (event.index >= plans_.size())
        return;
    const auto& plan = plans_[event.index];
    // Only the first two words of the name are drawn: "ANA MARIA SILVA" gives ANA on the first
    // line and MARIA on the second, and a one-word name leaves the second line empty.
    const auto words = split_words(services::ucaseACC(plan.title()));
    const auto word = [&words](std::size_t i) { return i < words.size() ? words[i] : ""; };
    const common::PlanRowLine name_line{
        .font = "RobotoCondensed-Regular", .size = 20, .narrower = 6, .wraps = false};
    // The first line is placed from the top of the row, the second from the bottom of the first
    // and the excerpt from the bottom of the second, so moving one line moves those after it.
    auto first = name_line;
    first.text = word(0);
    first.place = {common::LinePlace::From::row_top_to_centre, 27};
    first.name = "vip_name_first";
    auto second = name_line;
    second.text = word(1);
    second.place = {common::LinePlace::From::previous_bottom_to_centre, 6};
    second.name = "vip_name_second";
    // A row drawn again replaces its entry, so row_touched gets the parts of the latest drawing.
    row_parts_[event.index] = common::draw_plan_row(
        app_.assets(), event.row, *plan.row(),
        {.width = event.width,
         .picture_dir = "assets/img/vips/vips_imgs/",
         .picture_column = "image",
         .box_height = kNameBoxHeight,
         .lines = {first,
                   second,
                   {.text = excerpt(plan.intro()),
                    .font = "RobotoCondensed-Regular",
                    .size = 12,
                    .color = common::kPlanAccent,
                    .narrower = 10,
                    .place = {common::LinePlace::From::previous_bottom_to_top, 5},
                    .name = "vip_excerpt"}}});
}

void VipsHomeScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    // Using find keeps a touch on an undrawn row from adding an entry; such a touch passes a null
    // tap row.
    const auto parts = row_parts_.find(event.index);
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

void VipsHomeScreen::open_detail(std::size_t index) {
    if (index >= plans_.size())
        return;
    auto params = std::make_shared<shell::MoveParams>();
    params->vip_info = plans_[index].row();
    common::open_detail(app_, {.detail = screens::vips_detail,
                               .params = std::move(params),
                               .own_title_bar = title_bar_.parts()});
}

} // namespace

void register_vips_home(shell::App& app) {
    app.register_screen(screens::vips_home,
                        [](shell::App& a) { return std::make_unique<VipsHomeScreen>(a); });
}

} // namespace guide::vips
