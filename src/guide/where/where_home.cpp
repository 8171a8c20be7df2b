/*
 * Lists the route plans, narrowed by the types chosen in a drop-down panel. on_create builds from
 * the top down: title bar, filter bar, a cover with a spinner, then the panel, the list and the
 * first rows while that cover is up. A new choice travels in two steps: the fetch hook queries
 * into fetched_, and the refill hook later moves the result to plans_ and replaces the rows. Rows,
 * plans_ and row_parts_ share one index, so they must change together. Drawing a row fades out the
 * list's cover, and tapping one opens its detail.
 */
#include "guide/where/where_home.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/cover.hpp"
#include "guide/common/detail_handover.hpp"
#include "guide/common/dropdown_panel.hpp"
#include "guide/common/filter_bar.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/plan_row.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/section_root.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/where/screen_names.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <map>

namespace guide::where {

using platform::display::Color;
using platform::display::Group;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::widgets::TableView;

namespace {

using common::kFilterBarHeight;
// Space between the filter bar and the build cover, and between the panel and the list.
constexpr float kListTopGap = 2;
// The build cover stays whole for 200 ms and then fades for 300 ms, so it is gone 500 ms after the
// tween starts.
constexpr double kBuildCoverDelayMs = 200;
constexpr double kBuildCoverFadeMs = 300;
constexpr double kListCoverOutDelayMs = 500;
constexpr Color kTransparent{0, 0, 0, 0};

class WhereHomeScreen final : public common::SectionRoot {
public:
    explicit WhereHomeScreen(shell::App& app) : SectionRoot(app) {}

    void on_create(const platform::scenes::SceneParams*) override;

private:
    void lay_out_filter_bar();
    void lay_out_build_cover();
    void create_where_can_i_picker();
    [[nodiscard]] std::vector<common::DropdownEntry> type_entries() const;
    [[nodiscard]] std::vector<content::Plan> fetch_plans(const content::SelectionMap& types) const;
    void fill_rows();
    void refill();
    void fade_list_cover();
    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index);

    Rect visible_;
    // Bottom edge of the filter bar, known only after lay_out_filter_bar; the cover and the panel
    // are placed from it.
    float filter_bottom_ = 0;
    common::TitleBar title_bar_;
    ObjectPtr arrow_;
    /// Shown while the list leaves some route types out.
    ObjectPtr filter_mark_;
    GroupPtr build_cover_;
    std::shared_ptr<platform::widgets::Spinner> build_spinner_;
    // Holds both the panel and the list, so they can move as one.
    GroupPtr sliding_group_;
    std::shared_ptr<common::DropdownPanel> panel_;
    std::shared_ptr<TableView> list_;
    ObjectPtr banner_;

    /// `where_can_i_list`: the plans the list's rows were inserted for.
    std::vector<content::Plan> plans_;
    /// The plans fetched for a new choice, listed once the closing slide ends.
    std::vector<content::Plan> fetched_;
    // What draw_row made for each drawn row, by row index; fill_rows empties it.
    std::map<std::size_t, common::PlanRowParts> row_parts_;
    // True from the start of a list-cover fade until its end is reported.
    bool fading_cover_ = false;
};

void WhereHomeScreen::on_create(const platform::scenes::SceneParams*) {
    visible_ = app_.stage().visible_area();
    title_bar_ = common::build_title_bar(
        app_, view(), {.title = app_.tr("Where"), .icon = "assets/img/where/ico_where_topo.png"});
    // The order matters: the filter bar reads title_bar_.bottom, the cover needs filter_bottom_,
    // and the picker needs arrow_ and build_cover_ to exist.
    lay_out_filter_bar();
    lay_out_build_cover();
    create_where_can_i_picker();
}

void WhereHomeScreen::lay_out_filter_bar() {
    const auto bar = common::build_filter_bar(
        app_, view(), {.label = app_.tr("Where can i types"), .top = title_bar_.bottom},
        guard([this] {
            // The bar exists before the panel, so a tap that comes before the panel is created
            // does nothing.
            if (panel_)
                panel_->toggle();
        }));
    arrow_ = bar.arrow;
    filter_mark_ = bar.mark;
    filter_bottom_ = bar.bottom;
}

void WhereHomeScreen::lay_out_build_cover() {
    const float status = app_.stage().status_bar_height();
    const float height =
        visible_.height - shell::kTitleBarHeight - kFilterBarHeight - kListTopGap - status;
    const auto cover = common::make_cover(
        app_.runtime(), {visible_.x, filter_bottom_ + kListTopGap, visible_.width, height},
        "build_cover");
    build_cover_ = cover.group;
    build_spinner_ = cover.spinner;
    build_spinner_->start();
    view().insert(build_cover_);
}

std::vector<common::DropdownEntry> WhereHomeScreen::type_entries() const {
    std::vector<common::DropdownEntry> entries;
    // A type without an id is left out, since the id is the key of the choice.
    for (const auto& type : app_.content().plan_types())
        if (const auto id = type.id())
            entries.push_back({static_cast<int>(*id), type.name()});
    return entries;
}

std::vector<content::Plan> WhereHomeScreen::fetch_plans(const content::SelectionMap& types) const {
    return app_.content().plans_of_types(types);
}

void WhereHomeScreen::create_where_can_i_picker() {
    sliding_group_ = Group::create();
    sliding_group_->name = "sliding_group";
    view().insert(0, sliding_group_);

    auto entries = type_entries();
    content::SelectionMap chosen;
    // Id 0 alone starts chosen: ids 0, 1 and 2 give true, false, false.
    for (const auto& entry : entries)
        chosen[entry.id] = entry.id == 0;
    const Rect title_area{visible_.x, title_bar_.bar->y - shell::kTitleBarHeight / 2,
                          visible_.width, shell::kTitleBarHeight};
    // The hooks look at panel_ when they run, not now: it is still null here and is assigned from
    // create below.
    common::DropdownHooks hooks{
        .fetch = guard([this] {
            // The result waits in fetched_ so that plans_ keeps matching the rows still in the
            // list until refill.
            fetched_ = fetch_plans(panel_->chosen());
            filter_mark_->visible = common::filters_some_out(panel_->chosen());
        }),
        .refill = guard([this] { refill(); }),
        .alert = guard([this](const std::string& title, const std::string& message) {
            app_.alerts().show(title, message, {"OK"});
        }),
    };
    // entries is moved away here, but chosen is not: the first fetch below still needs it.
    panel_ = common::DropdownPanel::create(
        app_, sliding_group_,
        {.left = visible_.x,
         .width = visible_.width,
         .top = filter_bottom_,
         .bar_catcher = title_area},
        std::move(entries), chosen, "Tem de escolher um tipo de roteiro", arrow_, std::move(hooks));

    plans_ = fetch_plans(chosen);
    const auto banners = app_.content().banners_of_list(kRoutesBannerList);
    const float status = app_.stage().status_bar_height();
    const bool has_banner = !banners.empty();
    // The list lies below the panel inside the sliding group, so its top counts the panel's
    // height. With a banner, its height gives up the strip's room.
    const Rect list_area{visible_.x, filter_bottom_ + panel_->height() + kListTopGap,
                         visible_.width,
                         visible_.height - shell::kTitleBarHeight - kFilterBarHeight - status -
                             (has_banner ? common::banner_strip_height : 0)};
    list_ = TableView::create(app_.runtime(),
                              {.width = list_area.width,
                               .height = list_area.height,
                               .top_padding = 6,
                               .bottom_padding = 6,
                               .friction = 0.95f,
                               .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                               .on_row_touch = guard([this](const auto& e) { row_touched(e); })});
    list_->name = "where_list";
    list_->x = list_area.x + list_area.width / 2;
    list_->y = list_area.y + list_area.height / 2;
    sliding_group_->insert(0, list_);
    fill_rows();

    panel_->attach_list_cover(list_area, platform::widgets::Spinner::create(app_.runtime()));

    tween(build_cover_, {.alpha = 0.0f},
          {.time = kBuildCoverFadeMs, .delay = kBuildCoverDelayMs, .on_complete = [this] {
               // Fading changes only the alpha, so the cover must still be sent behind the rest
               // and its spinner stopped.
               build_cover_->to_back();
               build_spinner_->stop();
           }});

    if (has_banner) {
        const auto strip = common::show_banner_strip(app_, view(), banners);
        // The strip may come without a picture, so banner_ can be null even when there are
        // banners.
        banner_ = strip.image;
        if (banner_)
            platform::input::ignore_events(*banner_);
    }
}

void WhereHomeScreen::fill_rows() {
    // Rows and their parts go together: a part kept from the old list would be taken for the tap
    // row of a new row with the same index.
    list_->delete_all_rows();
    row_parts_.clear();
    for (std::size_t i = 0; i < plans_.size(); ++i)
        list_->insert_row({.height = common::kPlanRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});
}

void WhereHomeScreen::refill() {
    plans_ = std::move(fetched_);
    // A moved-from vector has no promised contents here, so it is cleared. A second refill with no
    // fetch between would therefore list nothing.
    fetched_.clear();
    fill_rows();
    // Only a drawn row fades the cover out; with no row to draw, the empty list must not stay
    // hidden under it.
    if (plans_.empty())
        fade_list_cover();
}

void WhereHomeScreen::fade_list_cover() {
    // One fade at a time, and only of a cover that is up: a row drawn while scrolling must not
    // start a fade that would end (and send the cover back) in the middle of the next refill.
    const auto& cover = panel_ ? panel_->list_cover() : nullptr;
    // A cover at alpha 0 is not showing, and a null one means that there is nothing to fade.
    if (fading_cover_ || !cover || cover->alpha == 0)
        return;
    fading_cover_ = true;
    panel_->fade_cover_out(kListCoverOutDelayMs, guard([this] { fading_cover_ = false; }));
}

void WhereHomeScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    // Comes before the index check, so a row event lifts the cover even when the index has no
    // plan.
    fade_list_cover();
    if (event.index >= plans_.size())
        return;
    const auto& plan = plans_[event.index];
    // The title is given 70 - 25 = 45 of the box's height of 70, which leaves 25 for the type and
    // the spacing.
    row_parts_[event.index] =
        common::draw_plan_row(app_.assets(), event.row, *plan.row(),
                              {.width = event.width,
                               .picture_dir = "assets/img/where/where_imgs/",
                               .picture_column = "file_name",
                               .box_height = 70,
                               .lines = {{.text = services::ucaseACC(plan.title()),
                                          .font = "RobotoCondensed-Bold",
                                          .size = 15,
                                          .narrower = 12,
                                          .height = 70 - 25,
                                          .place = {.by = 5},
                                          .name = "plan_title"},
                                         {.text = services::ucaseACC(plan.type_name()),
                                          .font = "RobotoCondensed-Bold",
                                          .size = 13,
                                          .color = common::kPlanAccent,
                                          .narrower = 12,
                                          .wraps = false,
                                          .name = "plan_type"}}});
}

void WhereHomeScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    // An undrawn row has no parts, and then null is passed as its tap row; find adds no entry for
    // it.
    const auto parts = row_parts_.find(event.index);
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

void WhereHomeScreen::open_detail(std::size_t index) {
    if (index >= plans_.size())
        return;
    auto params = std::make_shared<shell::MoveParams>();
    params->where_info = plans_[index].row();
    common::open_detail(app_, {.detail = screens::where_detail,
                               .params = std::move(params),
                               .own_title_bar = title_bar_.parts(),
                               .with_map_close = false});
}

} // namespace

void register_where_home(shell::App& app) {
    app.register_screen(screens::where_home,
                        [](shell::App& a) { return std::make_unique<WhereHomeScreen>(a); });
}

} // namespace guide::where
