/*
 * Shows the spots of one category as a table with a filter panel, two toggles and a banner. The
 * bars and the build cover are laid out once; the panel, the fetched POIs, the banner and the
 * table come from a build step that category changes, toggles and the show-all button run again
 * after tearing the old list down. A new choice in the panel only fetches again and refills the
 * same table. Rows carry no data of their own: the table, the fetched POIs and the drawn parts are
 * matched by index and have to change together.
 */
#include "guide/spots/spots_list.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/cover.hpp"
#include "guide/common/detail_handover.hpp"
#include "guide/common/dropdown_panel.hpp"
#include "guide/common/filter_bar.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/screen_names.hpp"
#include "guide/common/section_root.hpp"
#include "guide/content/db.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/distance.hpp"
#include "guide/services/log.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/spots/screen_names.hpp"
#include "guide/spots/spot_detail.hpp"
#include "guide/spots/spots_list_bars.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "guide/spots/spots_list_tabs.hpp"
#include "guide/spots/subcategories.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <map>

namespace guide::spots {

using platform::display::Color;
using platform::display::Group;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::widgets::TableView;

namespace {

/// What the list leaves free at the bottom for a banner.
constexpr float kBannerRoom = 56;
constexpr double kDistanceRefreshMs = 30000;
// The cover waits 200 ms and then fades for 300, so it is clear about half a second after a build.
constexpr double kCoverFadeMs = 300;
constexpr double kCoverOutDelayMs = 200;
constexpr double kScrollToTopMs = 400;
constexpr double kListCoverOutDelayMs = 500;

constexpr Color kTransparent{0, 0, 0, 0};

// The category, the chosen subcategories and both toggles outlive a rebuild; the sliding group,
// the panel and the table do not, and are null between teardown and build.
class SpotsListScreen final : public common::SectionRoot {
public:
    explicit SpotsListScreen(shell::App& app) : SectionRoot(app) {}

    void on_create(const platform::scenes::SceneParams* params) override;
    // Reaches drawn rows only. Rows drawn later ask the favourites themselves in `draw_row`.
    void show_favourites(const services::Favourites& favourites) override {
        common::show_favourites(row_parts_, favourites);
    }

private:
    // Layout.
    void lay_out_build_cover();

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
    void open_detail(std::size_t index);
    void open_map(const map::MapTarget& target);
    void refresh_distances();
    void show_alert(const std::string& title, const std::string& message);
    /// What the list says of itself once it shows: "No POI" and, when a filter or the
    /// curiosities emptied it, the way back to every spot of the category.
    void show_empty_state(bool empty);
    /// The filter bar's mark, while some subcategories are left out.
    void show_filter_mark();
    /// Every subcategory and no curiosities filter: the way out of an empty filtered list.
    void show_every_spot();
    /// The POIs of the chosen subcategories and toggles; none without a database.
    [[nodiscard]] std::vector<content::Poi> fetch_shown_pois() const;

    [[nodiscard]] std::string category_name(int category) const {
        return app_.tr(category_key(category));
    }
    int category_ = kFirstCategory;
    // The choice the shown POIs were fetched with. It is copied back from the panel before the
    // panel goes, so a toggle rebuilds with the same filter; an empty map lets the next build
    // start from its default.
    content::SelectionMap chosen_subcategories_;
    bool curiosities_active_ = false;
    bool nearby_active_ = false;
    // Row i of the table shows entry i. After a change the table has to be refilled or rebuilt.
    std::vector<content::Poi> shown_pois_;

    Rect visible_;
    float status_height_ = 0;
    // The filter bar's lower edge, from which the cover, the panel and the list are all placed.
    float filter_bottom_ = 0;

    SpotsListBars bars_;
    // Lies in front with some alpha while a build is hidden, and clear at the back otherwise.
    GroupPtr build_cover_;
    std::shared_ptr<platform::widgets::Spinner> build_spinner_;
    std::shared_ptr<Text> no_poi_text_;
    GroupPtr show_all_;
    // Null when the category has no banner. Teardown leaves it alone; the next build removes it
    // before showing its own.
    ObjectPtr banner_;

    GroupPtr sliding_group_;
    std::shared_ptr<common::DropdownPanel> panel_;
    std::shared_ptr<TableView> list_;
    /// The parts of every drawn row, by row index.
    std::map<std::size_t, common::PoiRowParts> row_parts_;
};

// Reads the filters, the toggles and the position as they are now and stores nothing, so
// `chosen_subcategories_` must be up to date before the call.
std::vector<content::Poi> SpotsListScreen::fetch_shown_pois() const {
    return fetch_pois(app_.content(), {chosen_subcategories_, curiosities_active_, nearby_active_},
                      app_.position().current_position());
}

void SpotsListScreen::on_create(const platform::scenes::SceneParams* params) {
    const auto& p = params_of(params);
    // A missing or unknown category falls back to the first one rather than giving an empty
    // screen.
    category_ = p.categ && valid_category(*p.categ) ? *p.categ : kFirstCategory;
    visible_ = app_.stage().visible_area();
    status_height_ = app_.stage().status_bar_height();

    // The map overlay's close control, which the top-bar group carries.
    map::map_overlay(app_).create_close_btn();
    bars_ = lay_out_spots_list_bars(
        app_, view(), category_,
        {.scroll_to_top = guard([this] {
             // The bars exist before the first list does, and teardown clears `list_`, so a tap
             // may find none.
             if (list_)
                 list_->scroll_to_top(kScrollToTopMs);
         }),
         .choose_category = guard([this](int category) { change_category(category); }),
         .curiosities = guard([this] { tap_curiosities(); }),
         .nearby = guard([this] { tap_nearby(); }),
         .filter = guard([this] { change_sub_categ(); })});
    // Order matters from here: the cover is placed by this edge, and the build step then uses the
    // cover and the empty-state objects made along with it.
    filter_bottom_ = bars_.filter_bottom;
    lay_out_build_cover();
    create_sub_categ_picker();
    // A row's tap opens the detail: its own pictures, the glyphs of its texts and its
    // statements are made ready while the list rests, after the photos of the rows below.
    for (auto& picture : spot_detail_pictures())
        app_.runtime().decode_ahead().ask(std::move(picture));
    for (auto& font : spot_detail_fonts())
        app_.runtime().decode_ahead().ask_glyphs(std::move(font.face), font.size);
    app_.runtime().decode_ahead().ask_task(guard([this] { app_.content().prepare_poi_details(); }));
    every(kDistanceRefreshMs, [this](const platform::anim::TimerEvent&) { refresh_distances(); });
}

void SpotsListScreen::lay_out_build_cover() {
    // Covers everything from the filter bar down to the visible bottom: with a visible area from 0
    // to 480 and the edge at 130, it is 350 high. The bars stay uncovered.
    const float height = visible_.y + visible_.height - filter_bottom_;
    const auto cover = common::make_cover(
        app_.runtime(), {visible_.x, filter_bottom_, visible_.width, height}, "build_cover");
    build_cover_ = cover.group;
    build_spinner_ = cover.spinner;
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
    // Taking the cover's own index pushes the cover one place up, so the text lies just beneath it
    // and stays hidden during a build.
    view().insert(view().index_of(*build_cover_), no_poi_text_);

    show_all_ = Group::create();
    show_all_->name = "show_all_spots";
    auto label = Text::create(app_.assets(), {.text = services::ucaseACC(app_.tr("Show all spots")),
                                              .font = "RobotoCondensed-Bold",
                                              .size = 14,
                                              .align = platform::display::Align::center,
                                              .color = {1, 1, 1, 1}});
    label->name = "show_all_spots_text";
    // The button follows the translated label: a text 100 wide gives a box 128 wide, with the
    // touch area of the same size on top.
    const float width = label->width() + 28;
    show_all_->insert(RectShape::create(width, 36, {0.33f, 0.42f, 0.52f, 1}));
    show_all_->insert(label);
    auto button = platform::widgets::touch_catcher(
        {.width = width, .height = 36, .on_tap = guard([this] { show_every_spot(); })});
    button->name = "show_all_spots_button";
    show_all_->insert(button);
    show_all_->x = no_poi_text_->x;
    show_all_->y = no_poi_text_->y + 40;
    show_all_->visible = false;
    view().insert(view().index_of(*build_cover_), show_all_);
}

void SpotsListScreen::show_empty_state(bool empty) {
    no_poi_text_->visible = empty;
    // A category that is empty without any filter shows the text alone, since showing every spot
    // would change nothing. The near-by toggle does not count here either, because
    // `show_every_spot` leaves it as it is.
    show_all_->visible =
        empty && (common::filters_some_out(chosen_subcategories_) || curiosities_active_);
}

void SpotsListScreen::show_filter_mark() {
    bars_.filter_mark->visible = common::filters_some_out(chosen_subcategories_);
}

void SpotsListScreen::show_every_spot() {
    // Ignored while the panel is open, as the panel then holds a choice still being made.
    if (panel_ && panel_->shown())
        return;
    curiosities_active_ = false;
    bars_.curiosities_toggle->set_image(toggle_image("bt_curio_", false, app_.app_lang()));
    destroy_list();
    // After the list went, which keeps the panel's choice: the rebuild chooses "All".
    chosen_subcategories_.clear();
    show_empty_state(false);
    create_sub_categ_picker();
}

// The build step: panel, fetch, banner, list and covers, for the current category.
void SpotsListScreen::create_sub_categ_picker() {
    // Index 0 puts the group behind the bars, the texts and the cover, so whatever moves inside it
    // passes under them.
    sliding_group_ = Group::create();
    sliding_group_->name = "sliding_group";
    view().insert(0, sliding_group_);

    // After a toggle this starts from the choice saved by `destroy_list`; after a category change
    // or "show all" the map is empty.
    const auto choice = rebuilt_choice(category_, chosen_subcategories_);
    std::vector<common::DropdownEntry> entries;
    for (const auto& entry : subcategories_of(category_))
        entries.push_back({entry.id, std::string(entry.name(app_.app_lang()))});
    // Title bar, tab strip and filter bar are stacked, so going up three heights from the filter
    // bar's lower edge finds the top without asking for the status bar.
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
        .opening = guard([this] { show_empty_state(false); }),
        .fetch = guard([this] {
            // The table still has its old rows at this point, until the refill hook runs. The
            // index checks in the row callbacks cover the time between, when a shorter result
            // leaves rows without a POI.
            chosen_subcategories_ = panel_->chosen();
            shown_pois_ = fetch_shown_pois();
            show_filter_mark();
        }),
        .refill = guard([this] {
            // The empty message is left to the end of the fade, so that it does not appear while
            // the list cover is still up.
            fill_rows();
            panel_->fade_cover_out(kListCoverOutDelayMs,
                                   guard([this] { show_empty_state(shown_pois_.empty()); }));
        }),
        .closed = guard([this] { show_empty_state(shown_pois_.empty()); }),
        .show_banner = guard([this](bool shown) {
            // Reads the member at the time of the call, so it acts on the banner of the latest
            // build, or on none.
            if (banner_)
                banner_->visible = shown;
        }),
        .alert = guard([this](const std::string& title, const std::string& message) {
            show_alert(title, message);
        }),
    };
    panel_ = common::DropdownPanel::create(app_, sliding_group_, layout, std::move(entries), choice,
                                           "Tem que escolher uma categoria", bars_.filter_arrow,
                                           std::move(hooks));
    // Has to precede the filter mark and the fetch, as both read the member and not the panel.
    chosen_subcategories_ = choice;
    show_filter_mark();

    shown_pois_ = fetch_shown_pois();
    show_empty_state(shown_pois_.empty());

    if (banner_)
        banner_->remove_self();
    const auto strip = common::show_banner_strip(
        app_, view(), app_.content().banners_of_list(banner_list_of(category_)));
    banner_ = strip.image;
    // Without a banner the list takes the 56 as well.
    const float banner_room = strip.height > 0 ? kBannerRoom : 0;
    if (banner_)
        platform::input::ignore_events(*banner_);
    // While the build cover hides the screen, it hides the new banner too.
    if (build_cover_->alpha > 0)
        build_cover_->to_front();

    // The height is what the bars, the status bar and the banner leave. For example, a visible
    // height of 480 less bars of 44, 40 and 30, a status bar of 20 and the banner's 56 gives 290;
    // without a banner it is 346.
    const Rect list_area{visible_.x, filter_bottom_ + panel_->height() + 2, visible_.width,
                         visible_.height - kTitleBarHeight - CategoryTabs::kHeight -
                             kFilterBarHeight - status_height_ - banner_room};
    list_ = TableView::create(
        app_.runtime(), {.width = list_area.width,
                         .height = list_area.height,
                         .top_padding = 6,
                         .bottom_padding = 6,
                         .friction = 0.95f,
                         .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                         .on_row_touch = guard([this](const auto& e) { row_touched(e); }),
                         .on_row_ahead = guard([this](std::size_t index) {
                             // The table may ask for a row that a newer, shorter fetch no longer
                             // has.
                             if (index < shown_pois_.size())
                                 common::prepare_poi_row(app_.runtime(), *shown_pois_[index].row());
                         })});
    list_->name = "spots_list";
    // The table is placed by its centre, while `list_area` holds its upper left corner.
    list_->x = list_area.x + list_area.width / 2;
    list_->y = list_area.y + list_area.height / 2;
    sliding_group_->insert(list_);
    fill_rows();

    panel_->attach_list_cover(list_area, platform::widgets::Spinner::create(app_.runtime()));
    fade_build_cover_out();
}

// Run after each change of `shown_pois_`. The drawn parts are dropped with the rows they belong
// to, since the same index may now stand for another POI. Rows go in bare, with only a height and
// clear colours; their content comes from `draw_row` when the table asks for it.
void SpotsListScreen::fill_rows() {
    list_->delete_all_rows();
    row_parts_.clear();
    for (std::size_t i = 0; i < shown_pois_.size(); ++i)
        list_->insert_row({.height = common::kPoiRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});
}

// Needed after every build, even when the cover is already clear: the new sliding group went in
// below it, and only the move to the back puts the cover beneath the list again. The spinner runs
// until the fade has ended.
void SpotsListScreen::fade_build_cover_out() {
    tween(build_cover_, {.alpha = 0.0f},
          {.time = kCoverFadeMs, .delay = kCoverOutDelayMs, .on_complete = [this] {
               build_cover_->to_back();
               build_spinner_->stop();
           }});
}

// The choice must be read before the panel is released. The fetched POIs and the banner stay until
// the next build replaces them, so this is to be followed by `create_sub_categ_picker`.
void SpotsListScreen::destroy_list() {
    if (panel_)
        chosen_subcategories_ = panel_->chosen();
    panel_.reset();
    if (sliding_group_)
        sliding_group_->remove_self();
    sliding_group_.reset();
    list_.reset();
    row_parts_.clear();
}

void SpotsListScreen::rebuild_for_toggle() {
    destroy_list();
    show_empty_state(false);
    create_sub_categ_picker();
}

// Nothing is torn down until the cover is opaque, so the swap is not seen and the old list keeps
// matching its category during the fade. The toggles carry over to the new category.
void SpotsListScreen::change_category(int category) {
    build_cover_->to_front();
    build_spinner_->start();
    tween(build_cover_, {.alpha = 1.0f}, {.time = kCoverFadeMs, .on_complete = [this, category] {
                                              destroy_list();
                                              // Cleared after the teardown, which would otherwise
                                              // write the old category's choice back; those
                                              // subcategories do not belong to the new one.
                                              chosen_subcategories_.clear();
                                              category_ = category;
                                              create_sub_categ_picker();
                                          }});
}

void SpotsListScreen::change_sub_categ() {
    if (panel_)
        panel_->toggle();
}

void SpotsListScreen::tap_curiosities() {
    // An open panel is told to close before the rebuild replaces it.
    if (panel_ && panel_->shown())
        change_sub_categ();
    curiosities_active_ = !curiosities_active_;
    // Picture and accessibility state both follow the flag, so they are set together, before the
    // list is rebuilt.
    bars_.curiosities_toggle->set_image(
        toggle_image("bt_curio_", curiosities_active_, app_.app_lang()));
    bars_.curiosities_toggle->semantics.on = curiosities_active_;
    rebuild_for_toggle();
}

void SpotsListScreen::tap_nearby() {
    // Checked before anything changes, so without a position the toggle, its picture and the list
    // stay as they were.
    if (app_.position().position_missing()) {
        show_alert("Error", app_.tr("Not GPS"));
        return;
    }
    if (panel_ && panel_->shown())
        change_sub_categ();
    nearby_active_ = !nearby_active_;
    bars_.nearby_toggle->set_image(toggle_image("bt_nearby_", nearby_active_, app_.app_lang()));
    bars_.nearby_toggle->semantics.on = nearby_active_;
    rebuild_for_toggle();
}

// Called by the table for each row it needs drawn. The parts are kept under the row's index,
// replacing those of an earlier drawing, so that touches, favourite updates and the detail can
// find them.
void SpotsListScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    if (event.index >= shown_pois_.size())
        return;
    const auto& poi = shown_pois_[event.index];
    // The distance comes from the value stored in the POI's row, not from a new measurement, so it
    // is as old as the last fetch or refresh.
    row_parts_[event.index] = common::draw_poi_row(
        app_.runtime(), event.row, poi.row(),
        {.width = event.width,
         .lang = app_.app_lang(),
         .favourite = app_.favoritos().is_favourite(poi.id().value_or(0)),
         .distance = services::list_distance_text(common::distance_of(*poi.row())),
         .favourite_label = app_.tr("Label Favourite"),
         .map_label = app_.tr("Label Map")},
        list_,
        {.favourite_tapped = guard([this](common::FavouriteToggle& fav) {
             app_.favoritos().set_favourite(fav.poi_id(), fav.isFavorite());
         }),
         .map_tapped = guard([this](const map::MapTarget& target) { open_map(target); })});
}

// A row without recorded parts passes a null tap area. The shared helper judges the phase, and the
// detail opens only when it answers true.
void SpotsListScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    const auto parts = row_parts_.find(event.index);
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

// Hands the detail the POI's row, the category's name and, if the row has been drawn, its
// favourite button. The title bar's parts go along too, for the handover between the two screens.
void SpotsListScreen::open_detail(std::size_t index) {
    if (index >= shown_pois_.size())
        return;
    auto params = std::make_shared<shell::MoveParams>();
    params->poi_info = shown_pois_[index].row();
    params->poi_categ = category_name(category_);
    if (const auto parts = row_parts_.find(index); parts != row_parts_.end())
        params->btn_fav = parts->second.fav;
    common::open_detail(app_, {.detail = screens::spots_detail,
                               .params = std::move(params),
                               .own_title_bar = {bars_.title_bar, bars_.status_strip,
                                                 bars_.title_text, bars_.title_icon}});
}

void SpotsListScreen::open_map(const map::MapTarget& target) {
    // Passes the phase "ended" because the tap is already complete, just as a release on a map
    // button would.
    map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended, target);
}

void SpotsListScreen::refresh_distances() {
    // Only the stored distances change: rows drawn later show them, drawn rows and the
    // near-by order stay as they are.
    if (!shown_pois_.empty())
        common::set_distances(shown_pois_, app_.position().current_position());
}

void SpotsListScreen::show_alert(const std::string& title, const std::string& message) {
    app_.alerts().show(title, message, {"OK"});
}

} // namespace

// The screen is constructed only when the app calls the factory, which receives the app as its
// argument and so captures nothing.
void register_spots_list(shell::App& app) {
    app.register_screen(screens::spots_list,
                        [](shell::App& a) { return std::make_unique<SpotsListScreen>(a); });
}

} // namespace guide::spots
