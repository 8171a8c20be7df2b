/*
 * Builds a list's POI row as a set of display objects and returns them as PoiRowParts, through
 * which the list can reach them later. draw_poi_row works from left to right and top to bottom
 * with fixed sizes: the photo and the panel set the edges that the name box, buttons, distance and
 * tag are measured from. The favourite toggle holds its own state, which a tap flips and
 * show_favourites sets again from the stored favourites. Button handlers reach the list and the
 * toggle through weak pointers. prepare_poi_row can run earlier to get the photo ready.
 */
#include "guide/common/poi_row.hpp"

#include "guide/common/photo.hpp"
#include "guide/common/picture.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/runtime.hpp"

namespace guide::common {

using platform::display::Align;
using platform::display::Color;
using platform::display::ObjectPtr;
using platform::display::RectShape;
using platform::display::Text;
using platform::input::TouchPhase;
using platform::widgets::Button;
using platform::widgets::ButtonEvent;
using platform::widgets::TableView;

namespace {

constexpr float kButtonWidth = 58;
constexpr float kButtonHeight = 32;
// Used both as the margin inside the panel and as the gap between the two buttons.
constexpr float kInset = 5;
const Color kPanelColor{0.13f, 0.13f, 0.14f, 1};
const Color kNameBoxColor{0.05f, 0.05f, 0.06f, 0.62f};
const Color kTagColor{0.33f, 0.42f, 0.52f, 0.78f};
constexpr float kTagHeight = 26;
constexpr float kTagGap = 7;

/// Hands a button's touch to the list, so that a drag beginning on it scrolls the list.
void pass_on(const std::weak_ptr<TableView>& list, const ButtonEvent& event) {
    // A button's handler can outlive the list, in which case the touch is dropped.
    if (auto view = list.lock())
        view->take_touch(event.touch);
}

/// The tag whose right edge stands at `right`, centred on `centre_y`; an empty text gets no
/// backdrop, so a POI without the tag's text shows nothing there.
void add_tag(platform::Runtime& runtime, platform::display::Group& row, const std::string& text,
             PoiRowParts& parts, float right, float centre_y) {
    // The text is made before its backdrop because the backdrop's width comes from the measured
    // text. It is created and inserted even when empty, so `parts.tag` is set whenever a tag was
    // asked for, while `parts.tag_backdrop` may still be null.
    parts.tag = Text::create(runtime.assets(), {.text = text,
                                                .font = "RobotoCondensed-Bold",
                                                .size = 12,
                                                .align = Align::center,
                                                .color = {1, 1, 1, 1}});
    parts.tag->name = "poi_tag";
    // Three points of air on each side: a text 40 wide gets a backdrop 46 wide, and with `right`
    // at 238 both are centred on 215.
    const float width = parts.tag->width() + 6;
    if (!text.empty()) {
        parts.tag_backdrop = RectShape::create(width, kTagHeight, kTagColor);
        parts.tag_backdrop->name = "poi_tag_backdrop";
        parts.tag_backdrop->x = right - width / 2;
        parts.tag_backdrop->y = centre_y;
        // Goes in ahead of the text, so that the text lies over it.
        row.insert(parts.tag_backdrop);
    }
    parts.tag->x = right - width / 2;
    parts.tag->y = centre_y;
    row.insert(parts.tag);
}

} // namespace

// Construction takes two steps: the constructor stores the id and the state, then the button is
// made and inserted here. Until that is done `button_` is null and neither button() nor
// set_favorite() may be called, which is why the private Key keeps other code from constructing a
// toggle directly.
std::shared_ptr<FavouriteToggle> FavouriteToggle::create(platform::Runtime& runtime,
                                                         std::int64_t poi_id, bool favourite,
                                                         std::string label) {
    auto toggle = std::make_shared<FavouriteToggle>(Key{}, poi_id, favourite);
    toggle->button_ =
        Button::create(runtime, {.image = favourite ? kFavouriteOnImage : kFavouriteOffImage,
                                 .width = kButtonWidth,
                                 .height = kButtonHeight,
                                 .label = std::move(label)});
    // Set here as well as in set_favorite, which returns early when the state is unchanged and so
    // would not set it for a new toggle.
    toggle->button_->semantics.on = favourite;
    toggle->button_->name = "fav_button";
    toggle->insert(toggle->button_);
    return toggle;
}

FavouriteToggle::FavouriteToggle(Key, std::int64_t poi_id, bool favourite)
    : poi_id_(poi_id), is_favorite_(favourite) {
    name = "fav";
}

void FavouriteToggle::set_favorite(bool favourite) {
    // An unchanged state leaves the button alone, so refreshing a whole list sets new pictures
    // only where the state differs.
    if (favourite == is_favorite_)
        return;
    is_favorite_ = favourite;
    button_->set_image(favourite ? kFavouriteOnImage : kFavouriteOffImage);
    button_->semantics.on = favourite;
}

void show_favourites(const std::map<std::size_t, PoiRowParts>& rows,
                     const services::Favourites& favourites) {
    // The lookup goes by the POI id kept in the toggle, not by the row index, and rows whose
    // toggle is null are passed over. No tap callback runs from here.
    for (const auto& [index, parts] : rows)
        if (parts.fav)
            parts.fav->set_favorite(favourites.is_favourite(parts.fav->poi_id()));
}

// `poi` must not be null, as it is dereferenced throughout. Positions are relative to the row's
// top-left corner, and most objects are placed by their centre, hence the many half widths. The
// worked numbers below are for a width of 320.
PoiRowParts draw_poi_row(platform::Runtime& runtime, platform::display::Group& row,
                         const std::shared_ptr<content::Row>& poi, const PoiRowLook& look,
                         const std::shared_ptr<TableView>& list, PoiRowActions actions) {
    auto& assets = runtime.assets();
    const std::string lang = look.lang;
    const content::Poi typed(poi, lang);
    // `map`, `tag`, `tag_backdrop` and `star` stay null unless the look or the POI calls for them,
    // so a list has to test them before use.
    PoiRowParts parts;
    const float photo_left = kPoiRowMargin;
    // Centres the photo vertically: (132 - 120) / 2 leaves 6 points above and below, so it spans 6
    // to 126.
    const float photo_top = (kPoiRowHeight - kPoiPhotoHeight) / 2;
    const float photo_right = photo_left + kPoiPhotoWidth;
    const float photo_bottom = photo_top + kPoiPhotoHeight;
    const float panel_right = look.width - kPoiRowMargin;

    // The detail screen opened from this row reads the same row, so it shows the same picture.
    parts.photo = photo_or_fallback(runtime.assets(), *poi, "file_name", look.photo_dir,
                                    kPoiPhotoWidth, kPoiPhotoHeight);
    parts.photo->name = "poi_photo";
    parts.photo->x = photo_left + kPoiPhotoWidth / 2;
    parts.photo->y = kPoiRowHeight / 2;
    row.insert(parts.photo);

    // The panel fills what the photo and both margins leave: 320 - 24 - 180 = 116 points, from 192
    // to 308.
    const float panel_width = look.width - 2 * kPoiRowMargin - kPoiPhotoWidth;
    auto panel = RectShape::create(panel_width, kPoiPhotoHeight, kPanelColor);
    panel->name = "poi_panel";
    panel->x = photo_right + panel_width / 2;
    panel->y = kPoiRowHeight / 2;
    row.insert(panel);

    // The name box begins 40 points inside the photo, which gives the name more room than the
    // panel alone: it runs from 152 to 303, 151 points wide.
    const float box_left = photo_right - 40;
    const float box_width = panel_right - kInset - box_left;
    const float box_height = 50;
    auto box = RectShape::create(box_width, box_height, kNameBoxColor);
    box->name = "poi_name_box";
    box->x = box_left + box_width / 2;
    box->y = photo_top + kInset + box_height / 2;
    row.insert(box);

    parts.name = Text::create(assets, {.text = services::ucaseACC(typed.name()),
                                       .font = "RobotoCondensed-Bold",
                                       .size = 15,
                                       .width = box_width - 6,
                                       .height = box_height - 6,
                                       .align = Align::left,
                                       .color = {1, 1, 1, 1}});
    parts.name->name = "poi_name";
    // Anchored at its top-left corner, so the name starts 3 points inside the box however long it
    // is.
    parts.name->anchor_x = 0;
    parts.name->anchor_y = 0;
    parts.name->x = box_left + 3;
    parts.name->y = photo_top + kInset + 3;
    row.insert(parts.name);

    const std::weak_ptr<TableView> weak_list = list;
    // A row without an id gets a toggle for POI 0.
    const auto poi_id = poi->integer("id").value_or(0);
    parts.fav = FavouriteToggle::create(runtime, poi_id, look.favourite, look.favourite_label);
    const float buttons_y = photo_bottom - kInset - kButtonHeight / 2;
    parts.fav->x = panel_right - kInset - kButtonWidth / 2;
    parts.fav->y = buttons_y;
    {
        // The toggle owns the button and the button owns this handler, so a shared pointer here
        // would form a cycle and the toggle would never be freed.
        const std::weak_ptr<FavouriteToggle> weak_fav = parts.fav;
        auto& button = parts.fav->button();
        button.on_event = [weak_list](const ButtonEvent& event) { pass_on(weak_list, event); };
        button.on_release = [weak_fav, tapped = actions.favourite_tapped](const ButtonEvent&) {
            auto fav = weak_fav.lock();
            if (!fav)
                return;
            // The flip comes before the callback, so the callback reads the new state from the
            // toggle. Storing the favourite is left to the callback.
            fav->set_favorite(!fav->isFavorite());
            if (tapped)
                tapped(*fav);
        };
    }
    row.insert(parts.fav);

    // Created even without a distance, with an empty text, so `parts.distance` is not null in a
    // drawn row.
    parts.distance = Text::create(assets, {.text = look.distance.value_or(""),
                                           .font = "RobotoCondensed-Bold",
                                           .size = 13,
                                           .align = Align::right,
                                           .color = {1, 1, 1, 1}});
    parts.distance->name = "poi_distance";
    // Anchored at its right edge, so a longer distance grows to the left and stays inside the
    // panel's right inset.
    parts.distance->anchor_x = 1;
    parts.distance->x = panel_right - kInset;
    parts.distance->y = buttons_y - kButtonHeight / 2 - 15;
    row.insert(parts.distance);

    if (look.map_button) {
        parts.map =
            Button::create(runtime, {.image = "assets/img/spots/bt_big_map.png",
                                     .pressed_image = "assets/img/spots/bt_big_map_hover.png",
                                     .width = kButtonWidth,
                                     .height = kButtonHeight,
                                     .label = look.map_label});
        parts.map->name = "map_button";
        // Placed left of the toggle: 274 - 58 - 5 = 211, so the button spans 182 to 240 and
        // reaches 10 points over the photo. The tag's right edge, at 238, falls in the same space,
        // so a look should ask for the map button or the tag, not both.
        parts.map->x = parts.fav->x - kButtonWidth - kInset;
        parts.map->y = buttons_y;
        // The map target is made once, when the row is drawn, and not at the tap.
        parts.map->on_event = [weak_list, target = map::MapTarget::of_poi(*poi, lang),
                               tapped = actions.map_tapped](const ButtonEvent& event) {
            // The list's phase is read before this event is handed on, because the test needs the
            // phase that came before it: began then ended is a tap, began, moved, ended is not.
            // The locked pointer also keeps the list alive while `tapped` runs, so the touch can
            // still be handed on afterwards.
            auto view = weak_list.lock();
            // The list's last phase tells a clean tap: a touch that has not moved since it began.
            const bool clean = event.phase() == TouchPhase::ended && view &&
                               view->last_phase() == TouchPhase::began;
            if (clean) {
                if (tapped)
                    tapped(target);
                // The list still hears the end, to let the touch go; it never counts as a row tap.
            }
            if (view)
                view->take_touch(event.touch);
        };
        row.insert(parts.map);
    }
    if (look.tag)
        add_tag(runtime, row, *look.tag, parts, parts.fav->x - kButtonWidth / 2 - kTagGap,
                buttons_y);

    // The curiosity is read in the look's language, so the same POI can have a star in one
    // language and none in another. The star is centred on the photo's corner, not set inside it.
    if (!typed.curiosity().empty()) {
        parts.star = picture_or_blank(assets, "assets/img/star_curio.png", 15, 15);
        parts.star->name = "curiosity_star";
        parts.star->x = photo_left;
        parts.star->y = photo_top;
        row.insert(parts.star);
    }

    parts.tap_row = RectShape::create(look.width, kPoiRowHeight, {1, 1, 1, 0.2f});
    parts.tap_row->name = "tap_row";
    parts.tap_row->x = look.width / 2;
    parts.tap_row->y = kPoiRowHeight / 2;
    // Covers the whole row but starts hidden; the list switches it on and off.
    parts.tap_row->visible = false;
    row.insert(parts.tap_row);
    return parts;
}

void prepare_poi_row(platform::Runtime& runtime, const content::Row& poi,
                     const std::string& photo_dir) {
    // The column and the folder have to match those draw_poi_row loads from, or the work done
    // ahead is of no use to it. The row is only read here; the fallback name is written when the
    // row is drawn.
    decode_photo_ahead(runtime, poi, "file_name", photo_dir);
}

} // namespace guide::common
