/*
 * Shows one spot's detail: a title strip with back and favourite buttons, a banner, and a
 * scrolling page with photo, texts and info rows. One screen class serves three callers, and a
 * `SpotDetailVariant` decides where back leads, who supplies the title bar, how the banner is
 * chosen and whether a row index is returned. Parameters are copied into fields on creation, the
 * strip is built at once and the rest is queued in pieces that use each other's results. Favourite
 * toggles go to the store and the stash, and leaving by button or swipe hands the same state back
 * to the caller.
 */
#include "guide/spots/spot_detail.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/dialler.hpp"
#include "guide/common/photo.hpp"
#include "guide/common/placed.hpp"
#include "guide/common/screen_names.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/distance.hpp"
#include "guide/services/log.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/spots/spot_detail_view.hpp"
#include "platform/display/image.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"

#include <random>

namespace guide::spots {

using platform::display::Image;
using platform::display::Rect;
using platform::display::Text;
using platform::display::TextOptions;
using platform::input::TouchPhase;
using platform::scenes::Effect;
using platform::scenes::SceneParams;

SpotDetailVariant SpotDetailVariant::spots() {
    return {};
}
// Favourites hand back the index of the row the detail was opened from, and take the first banner
// where the other variants pick one at random.
SpotDetailVariant SpotDetailVariant::favorites() {
    return {.passes_row_index = true, .first_banner = true};
}
// With no caller's top bar to carry, the screen builds its own, and back goes to the search screen
// by name instead of to the previous one.
SpotDetailVariant SpotDetailVariant::search() {
    return {.back_to_previous = false, .carries_top_bar = false};
}

// The engine sits behind a shared pointer because a `std::function` may be copied: the copies then
// go on with one sequence instead of each repeating it. `count` must be at least 1, as `count - 1`
// would wrap round for zero; a count of 3 gives 0, 1 or 2.
std::function<std::size_t(std::size_t)> uniform_picker() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

namespace {

constexpr float strip_height = 40;
constexpr float margin = 12;
constexpr float photo_height = 198;
constexpr float end_space = 10;
constexpr double back_slide_ms = 200;
constexpr double swipe_fade_ms = 200;

constexpr const char* favourite_on = "assets/img/spots/favorito_on.png";
constexpr const char* favourite_off = "assets/img/spots/favorito_off.png";
constexpr const char* photo_folder = "assets/img/spots/pois_imgs/";
constexpr const char* back_image = "assets/img/spots/seta_back.png";
constexpr const char* map_image = "assets/img/spots/ico_mapa_detail.png";
constexpr const char* title_icon = "assets/img/spots/ico_spots_topo.png";

// A column that reads as a number is passed on as one; otherwise its text goes through as it is,
// and the distance service has to deal with it.
services::Coordinate coordinate_of(const content::Row& row, std::string_view column) {
    if (const auto number = row.number(column))
        return *number;
    return row.text(column);
}

// The fields fall into three groups: what the caller passed, the state of leaving and of the
// favourite, and the views and measures that one build step leaves for a later one. A step that is
// moved or dropped must keep those last ones filled before they are read.
class SpotDetailScreen final : public shell::Screen {
public:
    SpotDetailScreen(shell::App& app, SpotDetailVariant variant,
                     std::shared_ptr<const SpotDetailServices> services)
        : Screen(app), variant_(variant), services_(std::move(services)) {}

    void on_create(const SceneParams* p) override {
        const auto& params = params_of(p);
        // The row is shared with the caller, not copied, so what `build_photo` writes into it
        // shows in the caller's list. Without a row an empty one stands in, which spares the later
        // code a null check.
        poi_ = params.poi_info ? params.poi_info : std::make_shared<content::Row>();
        poi_categ_ = params.poi_categ.value_or("");
        btn_fav_ = params.btn_fav;
        top_bar_group_ = params.top_bar_group;
        row_index_ = params.row_index;
        poi_id_ = poi_->integer("id");
        // This has to be known before `build`, which picks the heart's first picture and its
        // accessibility state from it. A row without an id counts as no favourite.
        is_favorite_ = poi_id_ && app_.favoritos().is_favourite(*poi_id_);
        // A Back-key return from this screen carries only the toggles made on it.
        app_.stash.clear();
        build();
    }

    // `leaving_` blocks a second departure; clearing it here lets a screen that is shown again be
    // left again.
    void on_will_show(const SceneParams*) override { leaving_ = false; }
    /// The variants over a list keep its top bar; the search's shows the search's own.
    [[nodiscard]] bool shows_top_bar() const override { return variant_.carries_top_bar; }

    /// A change made on a screen opened over this one (the search) shows here too.
    void show_favourites(const services::Favourites& favourites) override {
        const bool now = poi_id_ && favourites.is_favourite(*poi_id_);
        // `toggle_favourite` changes `is_favorite_` before it writes to the store, so a notice of
        // its own change would end here. A change from elsewhere updates the picture but does not
        // touch the stash.
        if (now == is_favorite_)
            return;
        is_favorite_ = now;
        show_favourite_image();
    }

    void on_back() override {
        if (variant_.back_to_previous)
            Screen::on_back();
        else
            app_.go_back_to(screens::search_home);
    }
    /// The detail opened from the search keeps the keyboard's screen in front: no side menu.
    void on_menu() override {
        if (variant_.back_to_previous)
            Screen::on_menu();
    }

    void on_did_show(const SceneParams* p) override {
        // The distance is worked out on showing, not on building, and replaces the "-- kms" that
        // `build_photo` puts in the tag. The tag is laid out again because its text has changed.
        const auto km = services::gpsDistanceBetween(
            app_.position().current_position(),
            {coordinate_of(*poi_, "latitude"), coordinate_of(*poi_, "longitude")});
        view::lay_out_distance_tag(distance_, services::detail_distance_text(km), photo_box_);
        const auto& params = params_of(p);
        // With the move over, the caller's top bar goes into this screen's view. `raise_top_bar`
        // takes it up again before the screen is left.
        if (variant_.carries_top_bar && params.top_bar_group)
            view().insert(params.top_bar_group);
    }

private:
    [[nodiscard]] content::Poi poi() const { return {poi_, app_.app_lang()}; }

    // Only the title strip is built at once. The queued pieces depend on running in this order:
    // the first makes `scroll_`, the second fills it and sets `content_bottom_`, the third reads
    // the rows, and the fourth needs all of these.
    void build() {
        const Rect area = app_.stage().visible_area();
        const float status_bar = app_.stage().status_bar_height();
        const float strip_top = area.y + status_bar + shell::kTitleBarHeight;

        build_title_strip(area, strip_top);
        // The rest follows in pieces: on a phone's processor the whole build took two frames'
        // time.
        build_later(guard([this, area, status_bar, strip_top] {
            const auto banner = show_banner();
            // The page gets what is left under the bars and the banner. If the area is 480 high,
            // with a status bar of 20, a title bar of 50 and a banner of 50, that is 480 - 20 - 50
            // - 40 - 50 = 320.
            const float scroll_height =
                area.height - status_bar - shell::kTitleBarHeight - strip_height - banner.height;
            build_scroll_area(area, strip_top + strip_height, scroll_height);
            // The banner had to come first because its height sets the page's, so the scroll view
            // was inserted after it and it must be lifted back above.
            if (banner.image)
                banner.image->to_front();
            if (!variant_.carries_top_bar)
                build_own_title_bar();
        }));
        build_later(guard([this] {
            build_photo(scroll_->content());
            content_bottom_ = build_blocks(scroll_->content());
        }));
        build_later(guard([this] { info_rows_ = read_info_rows(); }));
        build_later(guard([this] {
            // The extra 1 leaves a hairline between the last text block and the first row. With
            // `content_bottom_` at 500 the rows start at 501.
            const float bottom = build_info_rows(scroll_->content(), content_bottom_ + 1);
            info_rows_.clear();
            scroll_->set_scroll_height(bottom + end_space);
        }));
    }

    void build_title_strip(const Rect& area, float top) {
        auto& assets = app_.assets();
        const float middle = top + strip_height / 2;
        auto strip = common::rect_at(area.x, top, area.width, strip_height, view::palette::strip);
        strip->name = "title_strip";
        platform::input::ignore_events(*strip);
        view().insert(strip);

        auto back = platform::widgets::Button::create(
            app_.runtime(), {.image = back_image,
                             .pressed_image = "assets/img/spots/seta_back_press.png",
                             .width = 31,
                             .height = 31,
                             .touch_width = 44,
                             .touch_height = 44,
                             .label = app_.tr("Label Back"),
                             .on_release = guard([this](const auto&) { go_back(); })});
        back->name = "btn_back";
        // Objects are placed by their centre: 15.5 is half the button's 31, which puts its left
        // edge exactly `margin` from the side. The favourite picture mirrors this with half of its
        // 30.
        back->x = area.x + margin + 15.5f;
        back->y = middle;
        view().insert(back);

        auto name = Text::create(assets, TextOptions{.text = services::ucaseACC(poi().name()),
                                                     .font = "RobotoCondensed-Regular",
                                                     .size = 14,
                                                     .width = 200,
                                                     .height = 20,
                                                     .align = platform::display::Align::center,
                                                     .color = view::palette::white});
        name->name = "poi_name";
        name->x = area.x + area.width / 2;
        name->y = middle;
        view().insert(name);

        const float fav_x = area.right() - margin - 15;
        fav_image_ = Image::create(assets, is_favorite_ ? favourite_on : favourite_off, 30, 30);
        // The picture may fail to load; the touch target below is made all the same, so the toggle
        // still works without it.
        if (fav_image_) {
            fav_image_->name = "fav_toggle";
            fav_image_->x = fav_x;
            fav_image_->y = middle;
            platform::input::ignore_events(*fav_image_);
            view().insert(fav_image_);
        }
        // The picture is small; a larger invisible button takes the finger around it, with
        // the tap rules of every other button (the touch must end on it).
        auto target = platform::widgets::Button::create(
            app_.runtime(), {.width = 44,
                             .height = 44,
                             .label = app_.tr("Label Favourite"),
                             .on_release = guard([this](const auto&) { toggle_favourite(); })});
        // Assistive technology reads the state from here, not from the picture, so
        // `show_favourite_image` must keep both in step.
        target->semantics.on = is_favorite_;
        target->name = "fav_touch";
        fav_touch_ = target;
        target->x = fav_x;
        target->y = middle;
        view().insert(target);
    }

    // A spot without an id has no banners of its own, so the strip is given an empty list together
    // with the app's default banners. The result is returned because `build` needs its height and
    // image.
    common::BannerStrip show_banner() {
        const auto banners =
            poi_id_ ? app_.content().banners_of_poi(*poi_id_) : std::vector<content::Banner>{};
        auto strip = common::show_banner_strip(app_, view(), banners,
                                               {.choice = variant_.first_banner
                                                              ? common::BannerChoice::first
                                                              : common::BannerChoice::random,
                                                .defaults = app_.banners_default(),
                                                .pick = services_->pick});
        if (strip.image)
            platform::input::ignore_events(*strip.image);
        return strip;
    }

    void build_scroll_area(const Rect& area, float top, float height) {
        scroll_ = platform::widgets::ScrollView::create(
            app_.runtime(),
            {.width = area.width,
             .height = height,
             .scroll_width = area.width,
             .background = view::palette::page,
             .on_scroll = guard([this](const platform::widgets::ScrollEvent& event) {
                 // Pulling right when the page can go no further that way counts as the gesture
                 // for going back.
                 if (event.phase == platform::widgets::ScrollPhase::limit_reached &&
                     event.direction == platform::widgets::ScrollDirection::right)
                     swipe_back();
             })});
        scroll_->name = "scroll_area";
        scroll_->x = area.x + area.width / 2;
        scroll_->y = top + height / 2;
        view().insert(scroll_);
        const float photo_width = area.width - 2 * margin;
        // The box is in the coordinates of the scrolled content, not of the screen. An area 320
        // wide gives x 12, y 12, width 296 and height 198, so the right edge is 308 and the bottom
        // 210. Tags, text blocks and info rows all take their position or width from it, so it
        // must be set before they are built.
        photo_box_ = {margin, margin, photo_width, photo_height};
    }

    void build_photo(platform::display::Group& content) {
        auto& assets = app_.assets();
        // The caller's row learns the fallback too, so its list shows the same picture.
        auto photo = common::photo_or_fallback(assets, *poi_, "file_name", photo_folder,
                                               photo_box_.width, photo_box_.height);
        photo->name = "photo";
        photo->semantics = {.role = platform::display::Role::image, .label = poi().name()};
        photo->x = photo_box_.x + photo_box_.width / 2;
        photo->y = photo_box_.y + photo_box_.height / 2;
        content.insert(photo);

        // The category comes from the caller and may be absent; then there is no tag at all
        // instead of an empty one.
        if (!poi_categ_.empty()) {
            auto tag = view::category_tag(assets, services::ucaseACC(poi_categ_), photo_box_);
            tag.backdrop->name = "categ_tag";
            tag.text->name = "categ_text";
            content.insert(tag.backdrop);
            content.insert(tag.text);
        }

        distance_ = view::distance_tag(assets, "-- kms");
        distance_.backdrop->name = "distance_tag";
        distance_.text->name = "distance_text";
        view::lay_out_distance_tag(distance_, "-- kms", photo_box_);
        content.insert(distance_.backdrop);
        content.insert(distance_.text);

        const auto target = map::MapTarget::of_poi(*poi_, app_.app_lang());
        auto map = platform::widgets::Button::create(
            app_.runtime(),
            {.image = map_image,
             .pressed_image = "assets/img/spots/ico_mapa_detail_press.png",
             .width = 36,
             .height = 36,
             .touch_width = 44,
             .touch_height = 44,
             .label = app_.tr("Label Map"),
             .on_release = guard([this, target](const auto&) { open_map(target); })});
        map->name = "btn_map";
        map->x = photo_box_.right() - 3 - 18;
        // The map button stands above the distance tag: 18 is half its own 36 and 3 is the gap. It
        // is placed once, from the tag as laid out with the placeholder, and does not move when
        // the real distance arrives.
        map->y = distance_.backdrop->y - distance_.backdrop->height() - 3 - 18;
        // Kept for the address row, which a later piece builds and which opens the same map as
        // this button.
        map_target_ = target;
        content.insert(map);
    }

    /// The description and, when there is one, the curiosity; returns the last block's bottom.
    float build_blocks(platform::display::Group& content) {
        auto& assets = app_.assets();
        const auto description = view::text_block(
            assets, photo_box_.x, photo_box_.bottom(), photo_box_.width,
            services::ucaseACC(poi().name()), description_text(poi().description()),
            {.heading_font = "RobotoCondensed-Bold", .heading_size = 12, .heading_gap = 6});
        description.box->name = "description_block";
        description.body->name = "description_text";
        description.insert_into(content);
        float bottom = description.bottom();

        // An empty curiosity adds no block, and the description's bottom is returned unchanged.
        // Otherwise the block starts 1 below the description and its own bottom takes over.
        const auto curiosity = poi().curiosity();
        if (!curiosity.empty()) {
            const auto block = view::text_block(
                assets, photo_box_.x, bottom + 1, photo_box_.width,
                services::ucaseACC(app_.tr("Curiosity")), curiosity_text(curiosity),
                {.heading_font = "RobotoCondensed-Bold", .heading_size = 16, .heading_gap = 8});
            block.box->name = "curiosity_block";
            block.body->name = "curiosity_text";
            block.insert_into(content);
            bottom = block.bottom();
        }
        return bottom;
    }

    // Gathers data only and makes no views, so that reading the content and building the rows are
    // separate pieces of work. Without an id the themes, cuisines and payment cards stay empty,
    // and only the row itself feeds `info_rows`.
    [[nodiscard]] std::vector<InfoRow> read_info_rows() const {
        auto& app = app_;
        InfoSources sources{.tr = [&app](std::string_view key) { return app.tr(key); }};
        if (poi_id_) {
            const auto& catalogue = app_.content();
            sources.themes = catalogue.themes_of(*poi_id_);
            sources.cuisines = catalogue.cuisines_of(*poi_id_);
            sources.payment_cards = catalogue.payment_cards_of(*poi_id_);
        }
        return info_rows(*poi_, sources);
    }

    /// The info rows read from `top` down; returns the bottom of the last one (or `top` - 1).
    float build_info_rows(platform::display::Group& content, float top) {
        float y = top;
        for (const auto& row : info_rows_) {
            const auto shown =
                view::info_row_view(app_.assets(), row, photo_box_.x, y, photo_box_.width);
            if (row.kind == InfoKind::address || row.kind == InfoKind::phone)
                shown.band->semantics.role = platform::display::Role::button;
            if (row.kind == InfoKind::address) {
                // The target is read from the field at the moment of the tap, whereas the call
                // address below is moved into its handler, since the rows are cleared once their
                // views are built.
                shown.band->on_tap = guard([this](const auto&) {
                    open_map(map_target_);
                    return true;
                });
            } else if (row.kind == InfoKind::phone) {
                // A number the dialler could misread (or be misled by) offers no call.
                if (auto url = common::call_url(row.text)) {
                    shown.band->on_tap = guard([this, url = std::move(*url)](const auto&) {
                        offer_call(url);
                        return true;
                    });
                }
            }
            view::insert_all(content, shown);
            y += view::info_row_height;
        }
        // With no rows the caller's extra 1 is taken off again: a `top` of 501 returns 500, so the
        // page ends where the texts end. With rows, `y` already stands one row height below the
        // last row's top.
        return y == top ? top - 1 : y;
    }

    void build_own_title_bar() {
        const auto bar = common::build_title_bar(app_, view(),
                                                 {.title = app_.tr("Spot"),
                                                  .icon = title_icon,
                                                  .strip_color = view::palette::bar,
                                                  .bar_color = view::palette::bar,
                                                  .title_color = view::palette::title,
                                                  .icon_gap = 4,
                                                  .name_prefix = "own_"});
        bar.title->name = "own_title";
    }

    // Both pointers are checked because the picture may not have loaded and either may still be
    // unset.
    void show_favourite_image() {
        if (fav_image_)
            fav_image_->set_picture(app_.assets(), is_favorite_ ? favourite_on : favourite_off);
        if (fav_touch_)
            fav_touch_->semantics.on = is_favorite_;
    }

    // The picture changes first, for an immediate answer to the finger. The stash then carries the
    // change to the caller for a return by the Back key, which does not go through `back_params`.
    // Only a spot with an id reaches the store.
    void toggle_favourite() {
        is_favorite_ = !is_favorite_;
        show_favourite_image();
        app_.stash.btn_fav = btn_fav_;
        app_.stash.is_favorito = is_favorite_;
        if (variant_.passes_row_index)
            app_.stash.row_index = row_index_;
        if (poi_id_)
            app_.favoritos().set_favourite(*poi_id_, is_favorite_);
    }

    // A function in the services takes the place of the overlay. The overlay is called with the
    // ended phase, as if a touch on its own button had just finished.
    void open_map(const map::MapTarget& target) const {
        if (services_->open_map)
            services_->open_map(target);
        else
            map::map_overlay(app_).toggle_close_map_btn(TouchPhase::ended, target);
    }

    void offer_call(const std::string& url) const {
        auto& device = app_.device();
        // Button numbers follow the order of the labels, so 0 is Cancel and 1 is Call; any other
        // answer does nothing either. The handler holds the device and a copy of the address but
        // not the screen, so it does not need the screen to be there still when the answer comes.
        app_.alerts().show(shell::kAlertTitle, app_.tr("Call POI"),
                           {app_.tr("Cancel"), app_.tr("Call")},
                           [&device, url](std::size_t button) {
                               if (button == 1)
                                   device.open_url(url);
                           });
    }

    // Going back.

    [[nodiscard]] std::shared_ptr<shell::MoveParams> back_params() const {
        auto params = std::make_shared<shell::MoveParams>();
        params->btn_fav = btn_fav_;
        params->is_favorito = is_favorite_;
        if (variant_.carries_top_bar)
            params->top_bar_group = top_bar_group_;
        if (variant_.passes_row_index)
            params->row_index = row_index_;
        return params;
    }

    /// Keeps the caller's title bar still above both screens while they slide.
    void raise_top_bar() const {
        if (!variant_.carries_top_bar)
            return;
        shell::hold_title_bar_still(app_, top_bar_group_);
    }

    void move_back(std::shared_ptr<shell::MoveParams> params) const {
        // The search variant names its target outright, while the others ask the app, which may
        // have no previous screen to give. The explicit optional gives both branches the same
        // type.
        const auto target = variant_.back_to_previous
                                ? app_.getPrevious()
                                : std::optional<std::string>(screens::search_home);
        if (!target) {
            services::log("spot detail: no screen to go back to");
            return;
        }
        app_.goToScreen(*target, Effect::slide_from_left, back_slide_ms, std::move(params));
    }

    void go_back() {
        // `std::exchange` returns the old value while setting the new one, so the first call goes
        // on and a second tap, or a swipe during the move, ends here.
        if (std::exchange(leaving_, true))
            return;
        auto params = back_params();
        raise_top_bar();
        move_back(std::move(params));
    }

    void swipe_back() {
        if (std::exchange(leaving_, true))
            return;
        auto params = back_params();
        // The bar must be raised before the fade starts: `on_did_show` put it into this view, and
        // it would fade out with the rest.
        raise_top_bar();
        tween(view_ptr(), {.alpha = 0},
              {.time = swipe_fade_ms,
               .on_complete = [this, params = std::move(params)] { move_back(params); }});
    }

    SpotDetailVariant variant_;
    std::shared_ptr<const SpotDetailServices> services_;
    std::shared_ptr<content::Row> poi_;
    // Empty when the row has no integer id; banners, linked lists and the favourites store are
    // then left out.
    std::optional<std::int64_t> poi_id_;
    std::string poi_categ_;
    platform::display::ObjectPtr btn_fav_;
    platform::display::GroupPtr top_bar_group_;
    std::optional<int> row_index_;
    bool is_favorite_ = false;
    bool leaving_ = false;

    platform::display::ImagePtr fav_image_;
    std::shared_ptr<platform::widgets::Button> fav_touch_;
    std::shared_ptr<platform::widgets::ScrollView> scroll_;
    Rect photo_box_;
    float content_bottom_ = 0;       // the last text block's, once built
    std::vector<InfoRow> info_rows_; // read, and waiting for their views
    view::Tag distance_;
    map::MapTarget map_target_;
};

} // namespace

// These are the fixed pictures in their normal state; the pressed looks of the buttons and the
// spot's own photo are not among them. A new icon on the screen has to be added here by hand.
std::vector<std::string> spot_detail_pictures() {
    return {favourite_off, favourite_on,  back_image,       map_image,
            title_icon,    kAddressIcon,  kPhoneIcon,       kAverageCostIcon,
            kThemesIcon,   kCuisinesIcon, kPaymentCardsIcon};
}

// The pairs repeat fonts and sizes set where the texts are made, such as Regular 14 for the name
// in the strip and Bold 12 and 16 for the two block headings. A change there must be carried over
// here.
std::vector<SpotDetailFont> spot_detail_fonts() {
    return {{"RobotoCondensed-Regular", 13}, {"RobotoCondensed-Bold", 12},
            {"RobotoCondensed-Regular", 14}, {"RobotoCondensed-Bold", 14},
            {"RobotoCondensed-Regular", 12}, {"RobotoCondensed-Bold", 16}};
}

std::unique_ptr<shell::Screen>
make_spot_detail(shell::App& app, SpotDetailVariant variant,
                 std::shared_ptr<const SpotDetailServices> services) {
    return std::make_unique<SpotDetailScreen>(app, variant, std::move(services));
}

void register_spot_detail_screens(shell::App& app,
                                  std::shared_ptr<const SpotDetailServices> services) {
    const std::pair<std::string_view, SpotDetailVariant> variants[] = {
        {screens::spots_detail, SpotDetailVariant::spots()},
        {screens::favorites_detail, SpotDetailVariant::favorites()},
        {screens::search_detail, SpotDetailVariant::search()},
    };
    for (const auto& [name, variant] : variants) {
        // The closure outlives the local table, so it holds its own copy of the variant and a
        // share in the services. Each call makes a new screen.
        app.register_screen(name, [variant = variant, services](shell::App& a) {
            return make_spot_detail(a, variant, services);
        });
    }
}

} // namespace guide::spots
