#pragma once
// The pieces of the spot detail screen's look, made from plain display objects: the title
// strip's parts, the search variant's own title bar, the photo tags and the grey text blocks
// and white info rows of the scrolled content. The screen wires their behaviour.

#include "guide/spots/spot_detail_content.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

#include <string>

namespace guide::spots::view {

namespace palette {
inline constexpr platform::display::Color bar{0.11f, 0.12f, 0.13f, 1};
inline constexpr platform::display::Color strip{0.18f, 0.19f, 0.21f, 1};
inline constexpr platform::display::Color page{0.08f, 0.08f, 0.09f, 1};
inline constexpr platform::display::Color block{0.90f, 0.90f, 0.91f, 1};
inline constexpr platform::display::Color ink{0.22f, 0.23f, 0.25f, 1};
inline constexpr platform::display::Color row{1, 1, 1, 1};
inline constexpr platform::display::Color rule{0.78f, 0.79f, 0.80f, 1};
inline constexpr platform::display::Color tag{0.24f, 0.31f, 0.39f, 0.78f};
inline constexpr platform::display::Color title{0.62f, 0.63f, 0.65f, 1};
inline constexpr platform::display::Color white{1, 1, 1, 1};
} // namespace palette

/// A text on a translucent backdrop, laid over a corner of the photo.
struct Tag {
    std::shared_ptr<platform::display::RectShape> backdrop;
    platform::display::TextPtr text;
};

/// The category tag: its backdrop 6 wider than the text, 3 in from the photo's lower left.
Tag category_tag(platform::display::Assets& assets, const std::string& text,
                 const platform::display::Rect& photo);

/// The distance tag with a first text; `lay_out_distance_tag` places it.
Tag distance_tag(platform::display::Assets& assets, const std::string& text);

/// Sets the tag's text and lays it out again: the backdrop 20 wider than the text, its right
/// edge 3 inside the photo's right edge, the text's right end 10 inside the backdrop's.
void lay_out_distance_tag(Tag& tag, const std::string& text, const platform::display::Rect& photo);

/// A light grey box with a heading and a text under it, its top at `top`.
struct TextBlock {
    std::shared_ptr<platform::display::RectShape> box;
    platform::display::TextPtr heading;
    platform::display::TextPtr body;
    [[nodiscard]] float bottom() const { return box->y + box->height(); }
    /// Puts the three parts into `parent`, box first.
    void insert_into(platform::display::Group& parent) const {
        parent.insert(box);
        parent.insert(heading);
        parent.insert(body);
    }
};

struct TextBlockStyle {
    std::string heading_font;
    float heading_size;
    float heading_gap; ///< from the box's top to the heading
};

TextBlock text_block(platform::display::Assets& assets, float left, float top, float width,
                     const std::string& heading, const std::string& body,
                     const TextBlockStyle& style);

/// One info row: a white band 50 high with its icon and text, and a grey rule along its top
/// unless it is the address row. `band` takes the row's taps.
struct InfoRowView {
    std::shared_ptr<platform::display::RectShape> band;
    std::shared_ptr<platform::display::RectShape> rule;
    platform::display::ObjectPtr icon;
    platform::display::TextPtr text;
};

inline constexpr float info_row_height = 50;

InfoRowView info_row_view(platform::display::Assets& assets, const InfoRow& row, float left,
                          float top, float width);

/// Adds every part of a row to `into`, band first.
void insert_all(platform::display::Group& into, const InfoRowView& row);

} // namespace guide::spots::view
