#include "guide/favorites/favourites_list.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/cover.hpp"
#include "guide/common/detail_handover.hpp"
#include "guide/common/poi_distance.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/screen_names.hpp"
#include "guide/common/section_root.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/favorites/favourites_model.hpp"
#include "guide/favorites/screen_names.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/distance.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"

#include <map>
#include <optional>
#include <utility>

namespace guide::favorites {

using platform::display::Color;
using platform::display::Group;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::widgets::TableView;

namespace {

constexpr std::int64_t kBannerList = 1;
constexpr double kCoverInMs = 300;
constexpr double kCoverOutMs = 300;
constexpr double kCoverOutDelayMs = 200;
constexpr float kListPadding = 6;

constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kListBackground{0.07f, 0.07f, 0.08f, 1};
constexpr Color kTitleGrey{0.62f, 0.62f, 0.64f, 1};

class FavouritesListScreen final : public common::SectionRoot {
public:
    explicit FavouritesListScreen(shell::App& app) : SectionRoot(app) {}

    void on_create(const platform::scenes::SceneParams* params) override;
    /// A change whose save still waited for the cover is saved now, not lost.
    void on_destroy() override { save_pending_change(); }
    void show_favourites(const services::Favourites& favourites) override;

private:
    void make_list_cover();
    void create_favorites_table();
    void remove_list();
    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index);
    void favourite_tapped(const common::FavouriteToggle& fav);
    void rebuild_under_cover(std::int64_t poi_id, bool favourite);
    void save_pending_change();
    void remove_row(std::size_t index);
    void show_empty_text();

    Rect visible_;
    common::TitleBar title_bar_;
    /// Where the user stood when the screen was built: every distance counts from here.
    services::GpsPosition built_at_;
    float list_height_ = 0;

    /// The list and the empty text live here, behind the bars, the banner and the cover.
    GroupPtr list_layer_;
    std::shared_ptr<TableView> list_;
    std::vector<content::Poi> shown_pois_;
    /// The parts of every drawn row, by row index (0 for the first row).
    std::map<std::size_t, common::PoiRowParts> row_parts_;
    GroupPtr list_cover_;
    std::shared_ptr<platform::widgets::Spinner> cover_spinner_;
    bool rebuilding_ = false;
    /// The row button's change, from the tap until the list is rebuilt with it.
    std::optional<std::pair<std::int64_t, bool>> pending_change_;
};

void FavouritesListScreen::on_create(const platform::scenes::SceneParams*) {
    visible_ = app_.stage().visible_area();
    const float status_height = std::max(app_.stage().status_bar_height(), 0.0f);

    // The map overlay's close control, which the top-bar group carries.
    map::map_overlay(app_).create_close_btn();

    list_layer_ = Group::create();
    list_layer_->name = "favourites_list_layer";
    view().insert(list_layer_);

    title_bar_ = common::build_title_bar(app_, view(),
                                         {.title = app_.tr("Favorites"),
                                          .icon = "assets/img/favorites/ico_favoritos_topo.png",
                                          .title_color = kTitleGrey,
                                          // The icon's centre 12 points left of the title.
                                          .icon_gap = 12 - 19.0f / 2});

    built_at_ = app_.position().current_position();
    make_list_cover();

    const auto banners = app_.content().banners_of_list(kBannerList);
    // The list lies in its layer behind the banner whichever comes first; the banner first
    // tells whether its picture loaded, and so whether it takes room.
    const auto strip = common::show_banner_strip(app_, view(), banners);
    if (strip.image)
        platform::input::ignore_events(*strip.image);
    list_height_ = visible_.height - status_height - shell::kTitleBarHeight + 2 - strip.height;
    create_favorites_table();
}

void FavouritesListScreen::make_list_cover() {
    const float top = title_bar_.bottom;
    const float height = visible_.bottom() - top;
    const auto cover =
        common::make_cover(app_.runtime(), {visible_.x, top, visible_.width, height}, "list_cover");
    list_cover_ = cover.group;
    cover_spinner_ = cover.spinner;
    list_cover_->alpha = 0;
    view().insert(0, list_cover_);
}

void FavouritesListScreen::create_favorites_table() {
    const float top = title_bar_.bottom;
    list_ = TableView::create(
        app_.runtime(), {.width = visible_.width,
                         .height = list_height_,
                         .top_padding = kListPadding,
                         .bottom_padding = kListPadding,
                         .friction = 0.95f,
                         .background = kListBackground,
                         .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                         .on_row_touch = guard([this](const auto& e) { row_touched(e); }),
                         .on_row_ahead = guard([this](std::size_t index) {
                             if (index < shown_pois_.size())
                                 common::prepare_poi_row(app_.runtime(), *shown_pois_[index].row());
                         })});
    list_->name = "favourites_list";
    list_->x = visible_.x + visible_.width / 2;
    list_->y = top + list_height_ / 2;
    list_layer_->insert(list_);

    shown_pois_ = fetch_favourite_pois(app_.content(), app_.favoritos().table(), built_at_);
    for (std::size_t i = 0; i < shown_pois_.size(); ++i)
        list_->insert_row({.height = common::kPoiRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});

    if (shown_pois_.empty())
        show_empty_text();
}

void FavouritesListScreen::show_empty_text() {
    auto empty = Text::create(app_.assets(), {.text = app_.tr("Empty Favorites"),
                                              .font = "RobotoCondensed-Bold",
                                              .size = 16,
                                              .align = platform::display::Align::center,
                                              .color = {1, 1, 1, 1}});
    empty->name = "empty_favourites_text";
    empty->x = platform::display::Stage::content_width / 2;
    empty->y = platform::display::Stage::content_height / 2;
    list_layer_->insert(empty);
}

void FavouritesListScreen::remove_list() {
    if (list_)
        list_->delete_all_rows();
    list_layer_->remove_all();
    list_.reset();
    row_parts_.clear();
    shown_pois_.clear();
}

void FavouritesListScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    if (event.index >= shown_pois_.size())
        return;
    const auto& poi = shown_pois_[event.index];
    auto parts = common::draw_poi_row(
        app_.runtime(), event.row, poi.row(),
        {.width = event.width,
         .lang = app_.app_lang(),
         .favourite = app_.favoritos().is_favourite(poi.id().value_or(0)),
         .distance = services::list_distance_text(common::distance_of(*poi.row())),
         .favourite_label = app_.tr("Label Remove favourite"),
         .map_label = app_.tr("Label Map")},
        list_,
        {.favourite_tapped = guard([this](common::FavouriteToggle& fav) { favourite_tapped(fav); }),
         .map_tapped = guard([this](const map::MapTarget& target) {
             map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended,
                                                         target);
         })});
    // Counted from 1, as the detail hands it back.
    parts.fav->row_index = event.index + 1;
    row_parts_[event.index] = std::move(parts);
}

void FavouritesListScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    const auto parts = row_parts_.find(event.index);
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

void FavouritesListScreen::open_detail(std::size_t index) {
    if (index >= shown_pois_.size() || rebuilding_)
        return;
    const auto& poi = shown_pois_[index];
    auto params = std::make_shared<shell::MoveParams>();
    params->poi_info = poi.row();
    params->poi_categ = poi.category();
    params->row_index = static_cast<int>(index) + 1;
    if (const auto parts = row_parts_.find(index); parts != row_parts_.end())
        params->btn_fav = parts->second.fav;
    common::open_detail(app_, {.detail = screens::favorites_detail,
                               .params = std::move(params),
                               .own_title_bar = title_bar_.parts()});
}

void FavouritesListScreen::favourite_tapped(const common::FavouriteToggle& fav) {
    if (rebuilding_)
        return;
    rebuild_under_cover(fav.poi_id(), fav.isFavorite());
}

void FavouritesListScreen::rebuild_under_cover(std::int64_t poi_id, bool favourite) {
    rebuilding_ = true;
    pending_change_ = {poi_id, favourite};
    // In front, the cover's shade swallows touches from the first frame on, while still
    // transparent: no second tap reaches a list that is about to go.
    list_cover_->to_front();
    cover_spinner_->start();
    tween(list_cover_, {.alpha = 1.0f},
          {.time = kCoverInMs, .on_complete = [this] {
               remove_list();
               save_pending_change();
               create_favorites_table();
               tween(list_cover_, {.alpha = 0.0f},
                     {.time = kCoverOutMs, .delay = kCoverOutDelayMs, .on_complete = [this] {
                          list_cover_->to_back();
                          cover_spinner_->stop();
                          rebuilding_ = false;
                      }});
           }});
}

void FavouritesListScreen::save_pending_change() {
    if (const auto change = std::exchange(pending_change_, std::nullopt))
        app_.favoritos().set_favourite(change->first, change->second);
}

void FavouritesListScreen::show_favourites(const services::Favourites& favourites) {
    // While the cover is up the list is about to be rebuilt with the row button's change.
    if (rebuilding_ || !list_)
        return;
    const auto now = fetch_favourite_pois(app_.content(), favourites.table(), built_at_);
    // Taken off elsewhere: those rows go, and the rows below move up as they do after a
    // removal on the detail; the list keeps its place. Added elsewhere: the list is built
    // again, as it is after a change with a row's button.
    std::size_t kept = 0;
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < shown_pois_.size(); ++i) {
        if (kept < now.size() && now[kept].id() == shown_pois_[i].id())
            ++kept;
        else
            gone.push_back(i);
    }
    if (kept < now.size()) {
        remove_list();
        create_favorites_table();
        return;
    }
    for (auto index = gone.rbegin(); index != gone.rend(); ++index)
        remove_row(*index);
    common::show_favourites(row_parts_, favourites);
    if (!gone.empty() && shown_pois_.empty())
        show_empty_text();
}

void FavouritesListScreen::remove_row(std::size_t index) {
    shown_pois_.erase(shown_pois_.begin() + static_cast<std::ptrdiff_t>(index));
    // The list moves the drawn rows below up; their parts and buttons follow.
    std::map<std::size_t, common::PoiRowParts> moved;
    for (auto& [i, parts] : row_parts_) {
        if (i == index)
            continue;
        const std::size_t now = i > index ? i - 1 : i;
        parts.fav->row_index = now + 1;
        moved.emplace(now, std::move(parts));
    }
    row_parts_ = std::move(moved);
    list_->delete_row(index);
}

} // namespace

void register_favourites_list(shell::App& app) {
    app.register_screen(screens::favorites_home,
                        [](shell::App& a) { return std::make_unique<FavouritesListScreen>(a); });
}

} // namespace guide::favorites
