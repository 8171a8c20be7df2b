/*
 * Runs the search screen as a loop from the text field to a list that is rebuilt at each edit.
 * `field_changed` passes the typed text through `search_text_for` to `generate_search_table_view`,
 * which replaces `search_results_`, makes a new table with one row per result and updates the
 * hint. The table then asks for rows by index: `draw_row` fills one and keeps its parts in
 * `row_parts_`, and `row_touched` uses those parts when deciding whether to call `open_detail`.
 * `search_results_`, `list_` and `row_parts_` share that index, so they must change together.
 */
#include "guide/search/search_home.hpp"

#include "guide/common/detail_handover.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/screen_names.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/services/utf8_cut.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/screen.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/text_field.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <map>

namespace guide::search {

using platform::display::Color;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::input::TouchEvent;
using platform::input::TouchPhase;
using platform::scenes::SceneParams;
using platform::widgets::TableView;
using platform::widgets::TextField;
using platform::widgets::TextFieldEvent;
using platform::widgets::TextFieldPhase;

namespace {

constexpr float kFieldImageWidth = 215;
constexpr float kFieldImageHeight = 31;
constexpr float kFieldImageLeft = 10;
constexpr float kFieldWidth = 150;
constexpr float kFieldHeight = 35;
/// From the image's left edge to the field's; the image's magnifier lies in between.
constexpr float kFieldInset = 25;
constexpr float kFieldDrop = 2;
constexpr float kClearSize = 23;
constexpr float kClearInset = 3;
constexpr float kClearTarget = 30;
constexpr float kCancelTarget = 40;
constexpr float kListGap = 2;
constexpr float kListPadding = 6;
constexpr double kLeaveFadeMs = 50;
constexpr float kHintTop = 28;
constexpr float kHintInset = 24;
/// How much of the searched text the no-match line repeats, at most, in UTF-8 bytes.
constexpr std::size_t kHintTextBytes = 40;

constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kListColor{0.07f, 0.07f, 0.08f, 1};
constexpr Color kUpperLineColor{0.24f, 0.24f, 0.26f, 1};
constexpr Color kLowerLineColor{0.02f, 0.02f, 0.02f, 1};
constexpr Color kFieldTextColor{0.93f, 0.93f, 0.95f, 1};
constexpr Color kCancelColor{0.85f, 0.85f, 0.87f, 1};
constexpr Color kHintColor{0.62f, 0.62f, 0.64f, 1};

class SearchScreen final : public shell::Screen {
public:
    explicit SearchScreen(shell::App& app) : Screen(app) {}

    void on_create(const SceneParams* params) override;
    void on_will_show(const SceneParams* params) override;
    void on_did_show(const SceneParams* params) override;
    void on_destroy() override;
    // Reaches only the rows drawn so far, as `row_parts_` holds no others; a row drawn later reads
    // its favourite state in `draw_row`.
    void show_favourites(const services::Favourites& favourites) override {
        common::show_favourites(row_parts_, favourites);
    }

    /// Back leaves the search like Cancel.
    void on_back() override { leave(); }
    /// The keyboard's screen has no side menu.
    void on_menu() override {}

private:
    void build_title_bar();
    void build_hint();
    void show_hint(std::string_view searched);
    void build_field();
    void build_clear_button();
    void build_cancel();

    /// Runs the search for `text` and shows its results in a new list, in place of the old.
    void generate_search_table_view(std::string_view text);
    void remove_list();
    void field_changed(const TextFieldEvent& event);
    void clear();
    void leave();

    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index);

    // Read once in `on_create`; the builders place everything relative to it, so it must be set
    // before they run.
    Rect visible_;
    float bar_centre_ = 0;
    Rect list_area_;
    // Set by the first `leave` and not reset, since the screen is discarded after it.
    bool leaving_ = false;

    // Result i belongs to table row i; the row handlers check their index against its size before
    // using it.
    std::vector<content::Poi> search_results_;
    std::shared_ptr<TableView> list_;
    /// The parts of every drawn row, by row index.
    std::map<std::size_t, common::PoiRowParts> row_parts_;

    std::shared_ptr<TextField> field_;
    // Visible only while the field holds text, even text too short to be searched.
    ObjectPtr clear_btn_;
    std::shared_ptr<Text> cancel_text_;
    /// Under the field while the list is empty: what to type, or that nothing matched.
    std::shared_ptr<Text> hint_;
};

// The order matters: `build_title_bar` sets `bar_centre_` and `list_area_`, which the later steps
// use, and the hint must exist before the first list is generated, because that ends in
// `show_hint`.
void SearchScreen::on_create(const SceneParams*) {
    visible_ = app_.stage().visible_area();
    build_title_bar();
    build_hint();
    generate_search_table_view({});
    build_field();
    build_clear_button();
    build_cancel();
    // The keyboard opens on the empty field at once.
    field_->focus();
}

void SearchScreen::build_title_bar() {
    const auto bar = common::build_title_bar(app_, view(), {.name_prefix = "search_"});
    // Half a bar's height up from its bottom edge; the field image, the clear button and Cancel
    // are centred on this height.
    bar_centre_ = bar.bottom - shell::kTitleBarHeight / 2;
    // The two lines are one unit high and placed by their centres, at 0.5 and 1.5 below the bar.
    // They fill exactly the `kListGap` of 2 left above the list.
    float line_y = bar.bottom + 0.5f;
    for (const Color color : {kUpperLineColor, kLowerLineColor}) {
        auto line = RectShape::create(visible_.width, 1, color);
        line->name = "search_line";
        line->x = visible_.x + visible_.width / 2;
        line->y = line_y;
        view().insert(line);
        line_y += 1;
    }
    const float list_top = bar.bottom + kListGap;
    list_area_ = {visible_.x, list_top, visible_.width, visible_.bottom() - list_top};
}

// The hint is inserted once and stays while lists come and go. Each new list goes in at index 0,
// behind it; in front, the list's opaque background would cover the hint.
void SearchScreen::build_hint() {
    hint_ = Text::create(app_.assets(), {.font = "RobotoCondensed-Regular",
                                         .size = 14,
                                         .width = visible_.width - 2 * kHintInset,
                                         .align = platform::display::Align::center,
                                         .color = kHintColor});
    hint_->name = "search_hint";
    hint_->anchor_y = 0;
    hint_->x = visible_.x + visible_.width / 2;
    hint_->y = list_area_.y + kHintTop;
    view().insert(hint_);
}

// Call it after `search_results_` has been replaced, since that decides whether the hint shows.
// `searched` is the text after the length check: with "pa" in the field it is empty and the typing
// hint appears, while "praia" without a match gives the no-match line with the word in quotes.
void SearchScreen::show_hint(std::string_view searched) {
    hint_->visible = search_results_.empty();
    if (!hint_->visible)
        return;
    hint_->set_text(searched.empty()
                        ? app_.tr("Search hint")
                        : app_.tr("No spots match") + " \u201C" +
                              services::shortened_at_word(searched, kHintTextBytes) + "\u201D");
}

void SearchScreen::build_field() {
    const float image_left = visible_.x + kFieldImageLeft;
    auto image = common::picture_or_blank(app_.assets(), "assets/img/input_pesquisa.png",
                                          kFieldImageWidth, kFieldImageHeight);
    image->name = "search_field_image";
    image->x = image_left + kFieldImageWidth / 2;
    image->y = bar_centre_;
    view().insert(image);

    field_ = TextField::create(
        app_.runtime(), {.width = kFieldWidth,
                         .height = kFieldHeight,
                         .placeholder = app_.tr("Search"),
                         .font = "RobotoCondensed-Bold",
                         .font_size = 16,
                         .has_background = false,
                         .text_color = kFieldTextColor,
                         .on_event = guard([this](const TextFieldEvent& e) { field_changed(e); })});
    field_->name = "search_field";
    // Measured from the visible area's left edge, the image spans 10 to 225 and the field 35 to
    // 185, centred at 110. The 40 left over at the right end make room for the clear button.
    field_->x = image_left + kFieldInset + kFieldWidth / 2;
    field_->y = bar_centre_ + kFieldDrop;
    view().insert(field_);
}

void SearchScreen::build_clear_button() {
    // The centre lies at 10 + 215 - 3 - 11.5 = 210.5 from the visible left edge. The target of 30
    // around it starts at 195.5, past the field's end at 185, so the two do not compete for a tap.
    const float x = visible_.x + kFieldImageLeft + kFieldImageWidth - kClearInset - kClearSize / 2;
    clear_btn_ =
        common::picture_or_blank(app_.assets(), "assets/img/bt_clean.png", kClearSize, kClearSize);
    clear_btn_->name = "clear_button";
    // Shown only while there is text to clear; the wider target under it takes the tap.
    clear_btn_->semantics = {.role = platform::display::Role::button,
                             .label = app_.tr("Label Clear")};
    clear_btn_->x = x;
    clear_btn_->y = bar_centre_;
    clear_btn_->visible = false;
    view().insert(clear_btn_);

    auto target = platform::widgets::touch_catcher({.width = kClearTarget,
                                                    .height = kClearTarget,
                                                    .on_touch = guard([this](const TouchEvent& e) {
                                                        if (e.phase == TouchPhase::ended)
                                                            clear();
                                                    })});
    target->name = "clear_target";
    target->x = x;
    target->y = bar_centre_;
    view().insert(target);
}

void SearchScreen::build_cancel() {
    const float image_right = visible_.x + kFieldImageLeft + kFieldImageWidth;
    // Midway between the image and the right edge of the visible area: with a visible width of 320
    // that is (225 + 320) / 2 = 272.5 from the left.
    const float x = (image_right + visible_.right()) / 2;
    cancel_text_ = Text::create(app_.assets(), {.text = app_.tr("Cancel"),
                                                .font = "RobotoCondensed-Bold",
                                                .size = 15,
                                                .align = platform::display::Align::center,
                                                .color = kCancelColor});
    cancel_text_->name = "cancel_text";
    cancel_text_->x = x;
    cancel_text_->y = bar_centre_;
    view().insert(cancel_text_);

    auto target = platform::widgets::touch_catcher({.width = kCancelTarget,
                                                    .height = kCancelTarget,
                                                    .on_touch = guard([this](const TouchEvent& e) {
                                                        if (e.phase == TouchPhase::ended)
                                                            leave();
                                                    })});
    target->name = "cancel_target";
    target->semantics.role = platform::display::Role::button;
    target->x = x;
    target->y = bar_centre_;
    view().insert(target);
}

void SearchScreen::on_will_show(const SceneParams*) {
    // The label stays hidden while the screen is coming in; `on_did_show` brings it back.
    cancel_text_->visible = false;
}

void SearchScreen::on_did_show(const SceneParams*) {
    // Back from the detail, the rows' buttons were set from the favourites as the screen
    // began to show.
    cancel_text_->visible = true;
    // Undoes the `hide` that `open_detail` does when it leaves for a spot; without it the search
    // would come back without its field.
    field_->show();
}

void SearchScreen::on_destroy() {
    // The field is made late in `on_create`, so it may not exist if the screen goes away before
    // that.
    if (field_)
        field_->remove();
}

// `text` is only a view of the caller's string, so it is used within this call, for the query and
// the hint, and the handlers below capture `this` instead. They look up `search_results_` when
// they run, which is why the old list has to go before the results are replaced.
void SearchScreen::generate_search_table_view(std::string_view text) {
    remove_list();
    // An empty text goes through the same path as a search, so the start, a cleared field and a
    // too short text all end with a fresh list and a matching hint.
    search_results_ = app_.content().pois_named_like(text);
    list_ = TableView::create(app_.runtime(),
                              {.width = list_area_.width,
                               .height = list_area_.height,
                               .top_padding = kListPadding,
                               .bottom_padding = kListPadding,
                               .friction = 0.95f,
                               .background = kListColor,
                               .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                               .on_row_touch = guard([this](const auto& e) { row_touched(e); }),
                               .on_row_ahead = guard([this](std::size_t index) {
                                   // Prepares a row before it is drawn; the index is checked
                                   // because it comes from the table, not from the results.
                                   if (index < search_results_.size())
                                       common::prepare_poi_row(app_.runtime(),
                                                               *search_results_[index].row());
                               }),
                               .on_scroll = guard([this](const platform::widgets::ScrollEvent& e) {
                                   // A drag of the list puts the keyboard away, to show more of the
                                   // results.
                                   if (e.phase == platform::widgets::ScrollPhase::moved)
                                       field_->blur();
                               })});
    list_->name = "search_list";
    list_->x = list_area_.x + list_area_.width / 2;
    list_->y = list_area_.y + list_area_.height / 2;
    // Behind the title bar and the field.
    view().insert(0, list_);
    // One row per result, in the results' order: this loop is what makes a row's index valid in
    // `search_results_`. The rows are transparent, pressed or not, so the list's own background
    // shows through.
    for (std::size_t i = 0; i < search_results_.size(); ++i)
        list_->insert_row({.height = common::kPoiRowHeight,
                           .color = kTransparent,
                           .pressed_color = kTransparent});
    show_hint(text);
}

// The parts are dropped with the list because their keys are row indexes. If they stayed, row 0 of
// the next list could be touched, or hand over its favourite button, with the parts of the old row
// 0.
void SearchScreen::remove_list() {
    if (list_)
        list_->remove_self();
    list_.reset();
    row_parts_.clear();
}

void SearchScreen::field_changed(const TextFieldEvent& event) {
    switch (event.phase) {
    case TextFieldPhase::editing:
        // This follows the raw text, while the search follows the checked one: "pa" shows the
        // clear button but searches for nothing. The limit counts bytes, so "pá" is already
        // searched, its "á" taking two.
        clear_btn_->visible = !event.text.empty();
        generate_search_table_view(search_text_for(event.text));
        break;
    case TextFieldPhase::submitted:
        // The return key only puts the keyboard away: the list already shows this text.
        field_->blur();
        break;
    case TextFieldPhase::began:
    case TextFieldPhase::ended:
        break;
    }
}

void SearchScreen::clear() {
    // The steps an edit to empty text would cause are done here directly, so the result does not
    // depend on whether `set_text` reports an edit. The later `generate_search_table_view` calls
    // `remove_list` again, which does nothing to a list already gone.
    field_->set_text({});
    remove_list();
    clear_btn_->visible = false;
    field_->focus();
    generate_search_table_view({});
}

void SearchScreen::leave() {
    // Cancel and Back both end here. A second tap during the fade, or one while another screen
    // change is moving, is dropped, so the screen is not returned from twice.
    if (leaving_ || app_.runtime().scenes().moving())
        return;
    leaving_ = true;
    // Discards this screen: the field goes with it, and the next search starts empty.
    app_.return_to_opener(screens::search_home, kLeaveFadeMs);
}

void SearchScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    // Guards the lookup below against an index beyond the present results.
    if (event.index >= search_results_.size())
        return;
    const auto& poi = search_results_[event.index];
    const std::string& lang = app_.app_lang();
    const std::string subcategory = poi.subcategory();
    // Drawing an index again replaces its stored parts, so touches and favourite updates reach the
    // row as last drawn. A POI without an id is looked up among the favourites as 0.
    row_parts_[event.index] = common::draw_poi_row(
        app_.runtime(), event.row, poi.row(),
        {.width = event.width,
         .lang = lang,
         .favourite = app_.favoritos().is_favourite(poi.id().value_or(0)),
         .map_button = false,
         .tag = services::ucaseACC(services::shortened_at_word(subcategory, kTagBytes)),
         .favourite_label = app_.tr("Label Favourite")},
        list_, {.favourite_tapped = guard([this](common::FavouriteToggle& fav) {
                    app_.favoritos().set_favourite(fav.poi_id(), fav.isFavorite());
                    field_->blur();
                })});
}

void SearchScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    const auto parts = row_parts_.find(event.index);
    // A row with no stored parts passes a null `tap_row`; the detail opens only when the shared
    // handler returns true.
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

void SearchScreen::open_detail(std::size_t index) {
    if (index >= search_results_.size())
        return;
    // The detail receives the row itself, its main category and, if the row has been drawn, its
    // favourite button, so it need not query for the spot again.
    const auto& poi = search_results_[index];
    auto params = std::make_shared<shell::MoveParams>();
    params->poi_info = poi.row();
    params->poi_categ = poi.main_category();
    if (const auto parts = row_parts_.find(index); parts != row_parts_.end())
        params->btn_fav = parts->second.fav;
    // The detail draws its own title bar: no top-bar group goes with it.
    if (common::open_detail(app_, {.detail = screens::search_detail, .params = std::move(params)}))
        field_->hide();
}

} // namespace

void register_search_home(shell::App& app) {
    app.register_screen(screens::search_home,
                        [](shell::App& a) { return std::make_unique<SearchScreen>(a); });
}

} // namespace guide::search
