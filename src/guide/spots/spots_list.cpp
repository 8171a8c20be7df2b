#include "guide/spots/spots_list.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/dropdown_panel.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/content/db.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/distance.hpp"
#include "guide/services/log.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "guide/spots/spots_list_tabs.hpp"
#include "guide/spots/subcategories.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"

namespace guide::spots {

using platform::display::Color;
using platform::display::Group;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::widgets::Button;
using platform::widgets::RowPhase;
using platform::widgets::TableView;

namespace {

constexpr float kTitleBarHeight = 44;
constexpr float kFilterBarHeight = 38;
/// What the list leaves free at the bottom for a banner.
constexpr float kBannerRoom = 56;
constexpr double kDistanceRefreshMs = 30000;
constexpr double kCoverFadeMs = 300;
constexpr double kCoverOutDelayMs = 200;
constexpr double kHighlightMs = 300;
constexpr double kDetailSlideMs = 200;
constexpr double kScrollToTopMs = 400;
constexpr double kListCoverOutDelayMs = 500;

constexpr Color kStripColor{0.06f, 0.06f, 0.07f, 1};
constexpr Color kTitleBarColor{0.1f, 0.1f, 0.11f, 1};
constexpr Color kTabStripColor{0.15f, 0.15f, 0.16f, 1};
constexpr Color kFilterBarColor{0.2f, 0.2f, 0.21f, 1};
constexpr Color kTransparent{0, 0, 0, 0};

/// The first object named `name` below `group`, depth first.
ObjectPtr find_named(const Group& group, std::string_view name) {
    for (const auto& child : group.children()) {
        if (child->name == name)
            return child;
        if (const auto* inner = dynamic_cast<const Group*>(child.get()))
            if (auto found = find_named(*inner, name))
                return found;
    }
    return nullptr;
}

/// A touch area: invisible, catching touches, swallowing them and their taps.
std::shared_ptr<RectShape> touch_area(float width, float height,
                                      std::function<void()> on_tap = {}) {
    auto area = RectShape::create(width, height, kTransparent);
    area->visible = false;
    area->hit_testable = true;
    area->on_touch = [](const platform::input::TouchEvent&) { return true; };
    area->on_tap = [on_tap = std::move(on_tap)](const platform::input::TapEvent&) {
        if (on_tap)
            on_tap();
        return true;
    };
    return area;
}

class SpotsListScreen final : public shell::Screen {
public:
    explicit SpotsListScreen(shell::App& app) : Screen(app) {}

    ~SpotsListScreen() override {
        if (refresh_timer_)
            app_.clock().timers.cancel(*refresh_timer_);
    }

    void on_create(const platform::scenes::SceneParams* params) override;
    void on_will_show(const platform::scenes::SceneParams* params) override;
    void on_did_show(const platform::scenes::SceneParams* params) override;

private:
    // Layout.
    void lay_out_bars();
    void lay_out_filter_bar();
    void lay_out_build_cover();
    void adopt_top_bar_buttons();

    // The build step and its rebuilds.
    void create_sub_categ_picker();
    void destroy_list();
    void rebuild_for_toggle();
    void change_category(int category);
    void fill_rows();
    void fade_build_cover_out();

    // Panel, toggles, rows.
    void change_sub_categ();
    void tap_curiosities();
    void tap_nearby();
    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index, const GroupPtr& row);
    void open_map(const map::MapTarget& target);
    void refresh_distances();
    void show_alert(const std::string& title, const std::string& message);

    [[nodiscard]] std::string toggle_image(std::string_view stem, bool on) const {
        return "assets/img/" + std::string(stem) + (on ? "on_" : "off_") + app_.app_lang() + ".png";
    }
    [[nodiscard]] std::string category_name(int category) const {
        return app_.tr(category_key(category));
    }
    /// Wraps a callback so that it does nothing once the screen is gone.
    template <class F> auto guarded(F f) {
        return [weak = std::weak_ptr<int>(alive_), f = std::move(f)](auto&&... args) {
            if (weak.lock())
                f(std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    int category_ = kFirstCategory;
    content::SelectionMap chosen_subcategories_;
    bool curiosities_active_ = false;
    bool nearby_active_ = false;
    content::RowList shown_pois_;

    Rect visible_;
    float status_height_ = 0;
    float filter_bottom_ = 0;

    std::shared_ptr<RectShape> status_strip_;
    std::shared_ptr<RectShape> title_bar_;
    std::shared_ptr<Text> title_text_;
    ObjectPtr title_icon_;
    std::unique_ptr<CategoryTabs> tabs_;
    std::shared_ptr<Button> curiosities_toggle_;
    std::shared_ptr<Button> nearby_toggle_;
    ObjectPtr filter_arrow_;
    GroupPtr build_cover_;
    std::shared_ptr<platform::widgets::Spinner> build_spinner_;
    std::shared_ptr<Text> no_poi_text_;
    ObjectPtr banner_;

    GroupPtr sliding_group_;
    std::shared_ptr<common::DropdownPanel> panel_;
    std::shared_ptr<TableView> list_;
    std::optional<platform::anim::TimerId> refresh_timer_;
};

void SpotsListScreen::on_create(const platform::scenes::SceneParams* params) {
    const auto& p = params_of(params);
    category_ = p.categ && valid_category(*p.categ) ? *p.categ : kFirstCategory;
    visible_ = app_.stage().visible_area();
    status_height_ = app_.stage().status_bar_height();

    // The map overlay's close control, which the top-bar group carries.
    map::map_overlay(app_).create_close_btn();
    lay_out_bars();
    lay_out_filter_bar();
    lay_out_build_cover();
    adopt_top_bar_buttons();
    create_sub_categ_picker();
    refresh_timer_ = app_.clock().after(
        kDistanceRefreshMs,
        guarded([this](const platform::anim::TimerEvent&) { refresh_distances(); }), 0);
}

void SpotsListScreen::lay_out_bars() {
    auto& assets = app_.assets();
    const float centre_x = visible_.x + visible_.width / 2;
    const float top = visible_.y;

    status_strip_ = RectShape::create(visible_.width, std::max(status_height_, 0.0f), kStripColor);
    status_strip_->name = "status_strip";
    status_strip_->x = centre_x;
    status_strip_->y = top + status_height_ / 2;
    platform::input::ignore_events(*status_strip_);
    view().insert(status_strip_);

    const float title_centre_y = top + status_height_ + kTitleBarHeight / 2;
    title_bar_ = RectShape::create(visible_.width, kTitleBarHeight, kTitleBarColor);
    title_bar_->name = "title_bar";
    title_bar_->x = centre_x;
    title_bar_->y = title_centre_y;
    platform::input::ignore_events(*title_bar_);
    view().insert(title_bar_);

    title_text_ = Text::create(assets, {.text = app_.tr("Spots"),
                                        .font = "RobotoCondensed-Bold",
                                        .size = 20,
                                        .align = platform::display::Align::center});
    title_text_->name = "title_text";
    title_text_->x = centre_x;
    title_text_->y = title_centre_y;
    view().insert(title_text_);

    title_icon_ = common::picture_or_blank(assets, "assets/img/spots/ico_spots_topo.png", 19, 19);
    title_icon_->name = "title_icon";
    title_icon_->x = platform::display::xMin(*title_text_) - 9;
    title_icon_->y = title_centre_y;
    view().insert(title_icon_);

    auto to_top = touch_area(100, kTitleBarHeight, guarded([this] {
                                 if (list_)
                                     list_->scroll_to_top(kScrollToTopMs);
                             }));
    to_top->name = "title_touch";
    to_top->x = centre_x;
    to_top->y = title_centre_y;
    view().insert(to_top);

    std::vector<std::string> names;
    for (int category = kFirstCategory; category <= kLastCategory; ++category)
        names.push_back(services::ucaseACC(category_name(category)));
    const float tabs_top = top + status_height_ + kTitleBarHeight;
    auto tab_background = RectShape::create(visible_.width, CategoryTabs::kHeight, kTabStripColor);
    tab_background->x = centre_x;
    tab_background->y = tabs_top + CategoryTabs::kHeight / 2;
    view().insert(tab_background);
    tabs_ = std::make_unique<CategoryTabs>(
        app_.runtime(), view(), visible_.x, visible_.width, tabs_top, names, category_,
        guarded([this](int category) { change_category(category); }));
    filter_bottom_ = tabs_top + CategoryTabs::kHeight + kFilterBarHeight;
}

void SpotsListScreen::lay_out_filter_bar() {
    auto& assets = app_.assets();
    const float bar_top = filter_bottom_ - kFilterBarHeight;
    const float bar_centre_y = bar_top + kFilterBarHeight / 2;
    const float left = visible_.x;
    const float right = visible_.x + visible_.width;

    auto bar = RectShape::create(visible_.width, kFilterBarHeight, kFilterBarColor);
    bar->name = "filter_bar";
    bar->x = left + visible_.width / 2;
    bar->y = bar_centre_y;
    platform::input::ignore_events(*bar);
    view().insert(bar);

    curiosities_toggle_ = Button::create(
        app_.runtime(), {.image = toggle_image("bt_curio_", false), .width = 85, .height = 29});
    curiosities_toggle_->name = "curiosities_toggle";
    curiosities_toggle_->x = left + 47.5f;
    curiosities_toggle_->y = bar_centre_y;
    curiosities_toggle_->on_release =
        guarded([this](const platform::widgets::ButtonEvent&) { tap_curiosities(); });
    view().insert(curiosities_toggle_);

    nearby_toggle_ = Button::create(
        app_.runtime(), {.image = toggle_image("bt_nearby_", false), .width = 85, .height = 29});
    nearby_toggle_->name = "nearby_toggle";
    nearby_toggle_->x = platform::display::xMax(*curiosities_toggle_) + 47.5f;
    nearby_toggle_->y = bar_centre_y;
    nearby_toggle_->on_release =
        guarded([this](const platform::widgets::ButtonEvent&) { tap_nearby(); });
    view().insert(nearby_toggle_);

    auto label = Text::create(assets, {.text = services::ucaseACC(app_.tr("Filter")),
                                       .font = "RobotoCondensed-Regular",
                                       .size = 14});
    label->name = "filter_label";
    label->anchor_x = 1;
    label->x = right - 15;
    label->y = bar_centre_y;
    view().insert(label);
    const float label_left = platform::display::xMin(*label);
    const float label_centre_x = label_left + label->width() / 2;

    auto magnifier = common::picture_or_blank(assets, "assets/img/spots/ico_lupa.png", 16, 16);
    magnifier->name = "filter_magnifier";
    magnifier->x = label_left - 9;
    magnifier->y = bar_centre_y;
    view().insert(magnifier);

    filter_arrow_ = common::picture_or_blank(assets, "assets/img/spots/setinha.png", 11, 8);
    filter_arrow_->name = "filter_arrow";
    filter_arrow_->x = label_centre_x;
    filter_arrow_->y = filter_bottom_ - 5;
    filter_arrow_->rotation = 180;
    view().insert(filter_arrow_);

    auto area =
        touch_area(label->width() + 20, kFilterBarHeight, guarded([this] { change_sub_categ(); }));
    area->name = "filter_touch";
    area->x = label_centre_x;
    area->y = bar_centre_y;
    view().insert(area);
}

void SpotsListScreen::lay_out_build_cover() {
    const float height = visible_.y + visible_.height - filter_bottom_;
    build_cover_ = Group::create();
    build_cover_->name = "build_cover";
    auto shade = RectShape::create(visible_.width, height, {0, 0, 0, 1});
    shade->x = visible_.x + visible_.width / 2;
    shade->y = filter_bottom_ + height / 2;
    platform::input::ignore_events(*shade);
    build_cover_->insert(shade);
    build_spinner_ = platform::widgets::Spinner::create(app_.runtime());
    build_spinner_->x = shade->x;
    build_spinner_->y = shade->y;
    build_cover_->insert(build_spinner_);
    build_spinner_->start();
    view().insert(build_cover_);

    no_poi_text_ = Text::create(app_.assets(), {.text = app_.tr("No POI"),
                                                .font = "RobotoCondensed-Bold",
                                                .size = 16,
                                                .align = platform::display::Align::center});
    no_poi_text_->name = "no_poi_text";
    no_poi_text_->x = platform::display::Stage::content_width / 2;
    no_poi_text_->y = platform::display::Stage::content_height / 2;
    no_poi_text_->visible = false;
    view().insert(view().index_of(*build_cover_), no_poi_text_);
}

void SpotsListScreen::adopt_top_bar_buttons() {
    if (auto* bar = shell::top_bar_of(app_))
        bar->take_into(view());
}

void SpotsListScreen::on_will_show(const platform::scenes::SceneParams* params) {
    app_.wait_for_transition = true;
    auto* bar = shell::top_bar_of(app_);
    if (!bar)
        return;
    // Back from a screen that took the buttons without handing them back in a group.
    if (!params_of(params).top_bar_group && bar->menu_home_btn &&
        !find_named(view(), bar->menu_home_btn->name))
        bar->take_into(view());
    bar->show_and_catch();
}

void SpotsListScreen::on_did_show(const platform::scenes::SceneParams* params) {
    const auto& p = params_of(params);
    if (auto fav = std::dynamic_pointer_cast<common::FavouriteToggle>(p.btn_fav))
        fav->set_favorite(p.is_favorito.value_or(false));
    if (p.top_bar_group)
        view().insert(p.top_bar_group);
    app_.wait_for_transition = false;
}

// The build step: panel, fetch, banner, list and covers, for the current category.
void SpotsListScreen::create_sub_categ_picker() {
    sliding_group_ = Group::create();
    sliding_group_->name = "sliding_group";
    view().insert(0, sliding_group_);

    const auto choice = rebuilt_choice(category_, chosen_subcategories_);
    std::vector<common::DropdownEntry> entries;
    for (const auto& entry : subcategories_of(category_))
        entries.push_back({entry.id, std::string(entry.name(app_.app_lang()))});
    const float bar_top = filter_bottom_ - kFilterBarHeight - CategoryTabs::kHeight -
                          kTitleBarHeight; // the title bar's top
    common::DropdownLayout layout{
        .left = visible_.x,
        .width = visible_.width,
        .top = filter_bottom_,
        // Over the title bar and the tab strip, centred on the title bar's lower edge.
        .bar_catcher = {visible_.x, bar_top + kTitleBarHeight - 42, visible_.width, 84},
    };
    common::DropdownHooks hooks{
        .opening = guarded([this] { no_poi_text_->visible = false; }),
        .fetch = guarded([this] {
            chosen_subcategories_ = panel_->chosen();
            shown_pois_ =
                fetch_pois(app_.db(), {chosen_subcategories_, curiosities_active_, nearby_active_},
                           app_.position().current_position());
        }),
        .refill = guarded([this] {
            fill_rows();
            panel_->fade_cover_out(kListCoverOutDelayMs, guarded([this] {
                                       no_poi_text_->visible = shown_pois_.empty();
                                   }));
        }),
        .closed = guarded([this] { no_poi_text_->visible = shown_pois_.empty(); }),
        .show_banner = guarded([this](bool shown) {
            if (banner_)
                banner_->visible = shown;
        }),
        .alert = guarded([this](const std::string& title, const std::string& message) {
            show_alert(title, message);
        }),
    };
    panel_ = common::DropdownPanel::create(app_, view(), sliding_group_, layout, std::move(entries),
                                           choice, "Tem que escolher uma categoria", filter_arrow_,
                                           std::move(hooks));
    chosen_subcategories_ = choice;

    shown_pois_ =
        fetch_pois(app_.db(), {chosen_subcategories_, curiosities_active_, nearby_active_},
                   app_.position().current_position());
    no_poi_text_->visible = shown_pois_.empty();

    if (banner_)
        banner_->remove_self();
    const auto strip = common::show_banner_strip(
        app_, view(),
        app_.db().returnAsTable(app_.db().get_banner_list_by_id(banner_list_of(category_))));
    banner_ = strip.image;
    const float banner_room = strip.height > 0 ? kBannerRoom : 0;
    if (banner_)
        platform::input::ignore_events(*banner_);
    // While the build cover hides the screen, it hides the new banner too.
    if (build_cover_->alpha > 0)
        build_cover_->to_front();

    const Rect list_area{visible_.x, filter_bottom_ + panel_->height() + 2, visible_.width,
                         visible_.height - kTitleBarHeight - CategoryTabs::kHeight -
                             kFilterBarHeight - status_height_ - banner_room};
    list_ = TableView::create(app_.runtime(),
                              {.width = list_area.width,
                               .height = list_area.height,
                               .top_padding = 6,
                               .bottom_padding = 6,
                               .friction = 0.95f,
                               .on_row_render = guarded([this](const auto& e) { draw_row(e); }),
                               .on_row_touch = guarded([this](const auto& e) { row_touched(e); })});
    list_->name = "spots_list";
    list_->x = list_area.x + list_area.width / 2;
    list_->y = list_area.y + list_area.height / 2;
    sliding_group_->insert(list_);
    fill_rows();

    auto spinner = platform::widgets::Spinner::create(app_.runtime());
    spinner->start();
    panel_->attach_list_cover(list_area, spinner);
    fade_build_cover_out();
}

void SpotsListScreen::fill_rows() {
    list_->delete_all_rows();
    for (std::size_t i = 0; i < shown_pois_.size(); ++i)
        list_->insert_row({.height = common::kPoiRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});
}

void SpotsListScreen::fade_build_cover_out() {
    app_.clock().tween_to(
        build_cover_, {.alpha = 0.0f},
        {.time = kCoverFadeMs, .delay = kCoverOutDelayMs, .on_complete = guarded([this] {
                                                              build_cover_->to_back();
                                                              build_spinner_->stop();
                                                          })});
}

void SpotsListScreen::destroy_list() {
    if (panel_)
        chosen_subcategories_ = panel_->chosen();
    panel_.reset();
    if (sliding_group_)
        sliding_group_->remove_self();
    sliding_group_.reset();
    list_.reset();
}

void SpotsListScreen::rebuild_for_toggle() {
    destroy_list();
    no_poi_text_->visible = false;
    create_sub_categ_picker();
}

void SpotsListScreen::change_category(int category) {
    build_cover_->to_front();
    build_spinner_->start();
    app_.clock().tween_to(build_cover_, {.alpha = 1.0f},
                          {.time = kCoverFadeMs, .on_complete = guarded([this, category] {
                                                     destroy_list();
                                                     chosen_subcategories_.clear();
                                                     category_ = category;
                                                     create_sub_categ_picker();
                                                 })});
}

void SpotsListScreen::change_sub_categ() {
    if (panel_)
        panel_->toggle();
}

void SpotsListScreen::tap_curiosities() {
    if (panel_ && panel_->shown())
        change_sub_categ();
    curiosities_active_ = !curiosities_active_;
    curiosities_toggle_->set_image(toggle_image("bt_curio_", curiosities_active_));
    rebuild_for_toggle();
}

void SpotsListScreen::tap_nearby() {
    if (app_.position().position_missing()) {
        show_alert("Error", app_.tr("Not GPS"));
        return;
    }
    if (panel_ && panel_->shown())
        change_sub_categ();
    nearby_active_ = !nearby_active_;
    nearby_toggle_->set_image(toggle_image("bt_nearby_", nearby_active_));
    rebuild_for_toggle();
}

void SpotsListScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    if (event.index >= shown_pois_.size())
        return;
    const auto& poi = shown_pois_[event.index];
    common::draw_poi_row(
        app_.runtime(), event.row, poi,
        {.width = event.width,
         .lang = app_.app_lang(),
         .favourite = app_.favoritos().is_favourite(poi->integer("id").value_or(0)),
         .distance = services::list_distance_text(distance_of(*poi))},
        list_,
        {.favourite_tapped = guarded([this](common::FavouriteToggle& fav) {
             app_.favoritos().set_favourite(fav.poi_id(), fav.isFavorite());
         }),
         .map_tapped = guarded([this](const map::MapTarget& target) { open_map(target); })});
}

void SpotsListScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    const auto highlight = event.row ? find_named(*event.row, "tap_row") : nullptr;
    switch (event.phase) {
    case RowPhase::pressed:
        if (highlight)
            highlight->visible = true;
        break;
    case RowPhase::released:
        if (highlight) {
            highlight->visible = true;
            app_.clock().after(kHighlightMs,
                               [weak = std::weak_ptr<platform::display::DisplayObject>(highlight)](
                                   const platform::anim::TimerEvent&) {
                                   if (auto shown = weak.lock())
                                       shown->visible = false;
                               });
        }
        open_detail(event.index, event.row);
        break;
    default:
        if (highlight)
            highlight->visible = false;
        break;
    }
}

void SpotsListScreen::open_detail(std::size_t index, const GroupPtr& row) {
    if (index >= shown_pois_.size())
        return;
    const std::string detail(shell::screens::spots_detail);
    if (!app_.runtime().scenes().registered(detail)) {
        services::log("spots list: no screen " + detail + " to open; the list stays");
        return;
    }
    auto& stage = app_.stage();
    stage.screen_layer().to_front();
    auto group = Group::create();
    group->name = "top_bar_group";
    const GroupPtr previous = app_.top_bar_group;
    for (const ObjectPtr& own :
         {ObjectPtr(title_bar_), ObjectPtr(status_strip_), ObjectPtr(title_text_), title_icon_})
        group->insert(own);
    auto& overlay = map::map_overlay(app_);
    for (const ObjectPtr& close :
         {ObjectPtr(overlay.close_map_overlay()), ObjectPtr(overlay.close_map_overlay_touch())})
        if (close)
            group->insert(close);
    if (auto* bar = shell::top_bar_of(app_))
        for (const auto& shared : bar->objects())
            if (shared)
                group->insert(shared);
    if (previous && previous->children().empty())
        previous->remove_self();
    stage.root().insert(group);
    app_.top_bar_group = group;

    auto params = std::make_shared<shell::MoveParams>();
    params->poi_info = shown_pois_[index];
    params->poi_categ = category_name(category_);
    params->btn_fav = row ? find_named(*row, "fav") : nullptr;
    params->top_bar_group = group;
    app_.discard(detail);
    app_.goToScreen(detail, platform::scenes::Effect::slide_from_right, kDetailSlideMs, params);
}

void SpotsListScreen::open_map(const map::MapTarget& target) {
    map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended, target);
}

void SpotsListScreen::refresh_distances() {
    // Only the stored distances change: rows drawn later show them, drawn rows and the
    // near-by order stay as they are.
    if (!shown_pois_.empty())
        set_distances(shown_pois_, app_.position().current_position());
}

void SpotsListScreen::show_alert(const std::string& title, const std::string& message) {
    app_.alerts().show(title, message, {"OK"});
}

} // namespace

void register_spots_list(shell::App& app) {
    app.register_screen(shell::screens::spots_list,
                        [](shell::App& a) { return std::make_unique<SpotsListScreen>(a); });
}

} // namespace guide::spots
