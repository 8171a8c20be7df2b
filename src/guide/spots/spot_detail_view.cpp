/*
 * Builds the parts of the detail's look as loose display objects, which the caller then puts into
 * a group. Texts are made first and measured, and the boxes behind them take their size from the
 * result, so creation order differs from drawing order. The distance tag is made once and laid out
 * again for each new text; the other pieces are placed as they are made.
 */
#include "guide/spots/spot_detail_view.hpp"

#include "guide/common/placed.hpp"
#include "platform/display/image.hpp"

namespace guide::spots::view {

using common::rect_at;
using common::text_at;

using platform::display::Color;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::display::TextOptions;

namespace {

constexpr float tag_height = 26;
constexpr float tag_inset = 3;
constexpr float text_inset = 12;
constexpr float icon_size = 18;

} // namespace

// The text keeps its default anchor and sits on the backdrop's middle. With a text 60 wide and a
// photo whose left is 0 and bottom 200, the backdrop is 66 wide with its lower left corner at 3,
// 197, and the text goes to 36, 184.
Tag category_tag(platform::display::Assets& assets, const std::string& text, const Rect& photo) {
    Tag tag;
    tag.text = Text::create(assets, TextOptions{.text = text,
                                                .font = "RobotoCondensed-Bold",
                                                .size = 14,
                                                .color = palette::white});
    tag.backdrop = RectShape::create(tag.text->width() + 6, tag_height, palette::tag);
    tag.backdrop->anchor_x = 0;
    tag.backdrop->anchor_y = 1;
    tag.backdrop->x = photo.x + tag_inset;
    tag.backdrop->y = photo.bottom() - tag_inset;
    tag.text->x = tag.backdrop->x + tag.backdrop->width() / 2;
    tag.text->y = tag.backdrop->y - tag_height / 2;
    return tag;
}

// Sets the right-hand anchors once, so that a later layout only moves and resizes, and a longer
// text grows to the left. Nothing is positioned yet.
Tag distance_tag(platform::display::Assets& assets, const std::string& text) {
    Tag tag;
    tag.text = Text::create(assets, TextOptions{.text = text,
                                                .font = "RobotoCondensed-Bold",
                                                .size = 14,
                                                .color = palette::white});
    tag.text->anchor_x = 1;
    tag.backdrop = RectShape::create(tag.text->width() + 20, tag_height, palette::tag);
    tag.backdrop->anchor_x = 1;
    tag.backdrop->anchor_y = 1;
    return tag;
}

// Can be repeated for every new distance. The text is set before its width is read, else the
// backdrop would fit the previous one. A text 50 wide on a photo ending at 320 gets a backdrop
// from 247 to 317 and itself runs from 257 to 307.
void lay_out_distance_tag(Tag& tag, const std::string& text, const Rect& photo) {
    tag.text->set_text(text);
    tag.backdrop->set_size(tag.text->width() + 20, tag_height);
    tag.backdrop->x = photo.right() - tag_inset;
    tag.backdrop->y = photo.bottom() - tag_inset;
    tag.text->x = tag.backdrop->x - 10;
    tag.text->y = tag.backdrop->y - tag_height / 2;
}

// The box is made last because its height follows from the wrapped texts, yet it has to be
// inserted first to lie behind them. With top 100, a heading gap of 8, a heading 20 high and a
// body 60 high, the heading starts at 108, the body at 132, and the box ends at 202.
TextBlock text_block(platform::display::Assets& assets, float left, float top, float width,
                     const std::string& heading, const std::string& body,
                     const TextBlockStyle& style) {
    TextBlock block;
    const float wrap = width - 2 * text_inset;
    block.heading = text_at(assets, left + text_inset, top + style.heading_gap,
                            TextOptions{.text = heading,
                                        .font = style.heading_font,
                                        .size = style.heading_size,
                                        .width = wrap,
                                        .color = palette::ink});
    const float body_top = block.heading->y + block.heading->height() + 4;
    block.body = text_at(assets, left + text_inset, body_top,
                         TextOptions{.text = body,
                                     .font = "RobotoCondensed-Regular",
                                     .size = 13,
                                     .width = wrap,
                                     .color = palette::ink});
    const float bottom = body_top + block.body->height() + 10;
    block.box = rect_at(left, top, width, bottom - top, palette::block);
    return block;
}

InfoRowView info_row_view(platform::display::Assets& assets, const InfoRow& row, float left,
                          float top, float width) {
    InfoRowView view;
    view.band = rect_at(left, top, width, info_row_height, palette::row);
    view.band->name = std::string(info_row_name(row.kind));
    // Goes by kind and not by position: a list that starts with the phone row has a rule at its
    // very top.
    if (row.kind != InfoKind::address)
        view.rule = rect_at(left, top, width, 1, palette::rule);
    const float middle = top + info_row_height / 2;
    // Without a picture the row goes on with a null icon, and the text stays at its fixed offset
    // of 28. The icon covers 5 to 23 from the left edge.
    if (auto icon = platform::display::Image::create(assets, row.icon, icon_size, icon_size)) {
        icon->x = left + 5 + icon_size / 2;
        icon->y = middle;
        view.icon = icon;
    }
    // A long address or list of themes keeps to the row: the lines that fit, centred.
    view.text = Text::create(assets, TextOptions{.text = row.text,
                                                 .font = "RobotoCondensed-Regular",
                                                 .size = 12,
                                                 .width = width - 32,
                                                 .height = info_row_height - 4,
                                                 .color = palette::ink});
    view.text->anchor_x = 0;
    view.text->anchor_y = 0;
    view.text->x = left + 28;
    // Centres the lines actually laid out, not the 46 high area they may fill. In a row with its
    // top at 100, three lines of 14 start at 125 - 21 = 104.
    view.text->y =
        middle - view.text->line_height() * static_cast<float>(view.text->lines().size()) / 2;
    return view;
}

// Insertion order is drawing order, so the band must come first to lie behind the rest. Rule and
// icon may be null and are then passed over.
void insert_all(platform::display::Group& into, const InfoRowView& row) {
    into.insert(row.band);
    if (row.rule)
        into.insert(row.rule);
    if (row.icon)
        into.insert(row.icon);
    into.insert(row.text);
}

} // namespace guide::spots::view
