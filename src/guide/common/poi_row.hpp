#pragma once
// The 132-point row of a POI in the spots, favourites and search lists: the photo (falling
// back to "no_pic.png", which is written into the row), the dark info panel, the translucent
// name box, the favourite toggle, the distance, the map button or a tag, the curiosity star
// and the pressed highlight. Touches on the two buttons are handed on to the list, so that a drag
// that starts on a button scrolls the list; a clean tap acts on the button alone.

#include "guide/content/records.hpp"
#include "guide/content/row.hpp"
#include "guide/map/map_target.hpp"
#include "guide/services/favourites.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/table_view.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace guide::common {

inline constexpr float kPoiRowHeight = 132;
inline constexpr float kPoiPhotoWidth = 180;
inline constexpr float kPoiPhotoHeight = 120;
inline constexpr float kPoiRowMargin = 12;
inline constexpr const char* kFavouriteOnImage = "assets/img/spots/bt_big_fav_ON.png";
inline constexpr const char* kFavouriteOffImage = "assets/img/spots/bt_big_fav_OFF.png";
inline constexpr const char* kPoiPhotoDir = "assets/img/spots/pois_imgs/";

/// A row's favourite toggle: the button with the POI it stands for and its state. Lists hand
/// it to the detail screen as `btn_fav` and set it from `is_favorito` on the way back.
class FavouriteToggle final : public platform::display::Group {
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<FavouriteToggle> create(platform::Runtime& runtime, std::int64_t poi_id,
                                                   bool favourite, std::string label);
    FavouriteToggle(Key, std::int64_t poi_id, bool favourite);

    [[nodiscard]] std::int64_t poi_id() const { return poi_id_; }
    [[nodiscard]] bool isFavorite() const { return is_favorite_; }
    /// Shows the ON or OFF picture and keeps the state; the caller saves `favoritos`.
    void set_favorite(bool favourite);
    [[nodiscard]] platform::widgets::Button& button() const { return *button_; }
    /// Set by the favourites list: the index of the row it belongs to.
    std::optional<std::size_t> row_index;

private:
    std::int64_t poi_id_;
    bool is_favorite_;
    std::shared_ptr<platform::widgets::Button> button_;
};

/// What a drawn row is made of, for the list that owns it.
struct PoiRowParts {
    platform::display::ObjectPtr photo;
    std::shared_ptr<platform::display::Text> name;
    std::shared_ptr<FavouriteToggle> fav;
    std::shared_ptr<platform::display::Text> distance;
    /// Null in rows without a map button.
    std::shared_ptr<platform::widgets::Button> map;
    /// The tag left of the favourite toggle and its backdrop; null in rows without one.
    std::shared_ptr<platform::display::Text> tag;
    std::shared_ptr<platform::display::RectShape> tag_backdrop;
    platform::display::ObjectPtr star;
    /// The pressed highlight, hidden.
    std::shared_ptr<platform::display::RectShape> tap_row;
};

struct PoiRowLook {
    /// The row's width: the visible width.
    float width = 320;
    std::string lang = "en";
    bool favourite = false;
    /// The distance text, or nothing for a POI 1000 km or more away.
    std::optional<std::string> distance;
    /// The folder of the photos.
    std::string photo_dir = kPoiPhotoDir;
    /// Whether the row has the map button beside the favourite toggle.
    bool map_button = true;
    /// A short text shown as a tag left of the favourite toggle (the search shows the
    /// subcategory); none when absent, and no backdrop either when empty.
    std::optional<std::string> tag;
    /// The names of the favourite toggle and the map button, in the interface language.
    std::string favourite_label;
    std::string map_label;
};

struct PoiRowActions {
    /// A clean tap on the favourite toggle, after it has flipped.
    std::function<void(FavouriteToggle&)> favourite_tapped;
    /// A clean tap on the map button.
    std::function<void(const map::MapTarget&)> map_tapped;
};

/// Sets the favourite toggle of every drawn row (by row index) from `favourites`.
void show_favourites(const std::map<std::size_t, PoiRowParts>& rows,
                     const services::Favourites& favourites);

/// Fills `row` (origin at its top-left corner) with the POI's row. `poi` gets "no_pic.png" as
/// its `file_name` when its photo can't be loaded. `list` is the table the row lives in; the
/// buttons hand their touches to it.
PoiRowParts draw_poi_row(platform::Runtime& runtime, platform::display::Group& row,
                         const std::shared_ptr<content::Row>& poi, const PoiRowLook& look,
                         const std::shared_ptr<platform::widgets::TableView>& list,
                         PoiRowActions actions);

/// Makes the photo of a POI's row ready before the row is drawn: for a list's rows that
/// will scroll in soon (`TableViewOptions::on_row_ahead`).
void prepare_poi_row(platform::Runtime& runtime, const content::Row& poi,
                     const std::string& photo_dir = kPoiPhotoDir);

} // namespace guide::common
