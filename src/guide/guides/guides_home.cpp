/*
 * Shows the list of guides under a title bar and a filter bar with a drop-down language picker.
 * The picker's refill hook filters the full set into shown_guides_ and rebuilds the rows; the
 * table then asks for each row's drawing, and a touch on a row leads to the detail page. Row
 * indices are positions in shown_guides_, so that table, the list's rows and row_parts_ have to
 * change together. The bars come first, then the panel, then the list, because each takes its
 * place from the one before.
 */
#include "guide/guides/guides_home.hpp"

#include "guide/common/banner_strip.hpp"
#include "guide/common/detail_handover.hpp"
#include "guide/common/dropdown_panel.hpp"
#include "guide/common/filter_bar.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/row_touch.hpp"
#include "guide/common/section_root.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/content/db.hpp"
#include "guide/guides/guide_row.hpp"
#include "guide/guides/guides_model.hpp"
#include "guide/guides/guides_params.hpp"
#include "guide/guides/screen_names.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <map>

namespace guide::guides {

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
/// What the list leaves free for a banner: its last point lies under the 60-point strip.
constexpr float kBannerRoom = 59;
/// The language the picker starts with.
constexpr int kFirstLanguage = 1;

constexpr Color kTransparent{0, 0, 0, 0};

class GuidesHomeScreen final : public common::SectionRoot {
public:
    // The members are initialised in the order of their declaration, and the later two read data_,
    // so data_ must stay declared first. A null data pointer is not allowed, as it is dereferenced
    // here.
    GuidesHomeScreen(shell::App& app, std::shared_ptr<const GuidesData> data)
        : SectionRoot(app), data_(std::move(data)),
          languages_(std::make_shared<const LanguageTable>(data_->languages)),
          shown_guides_(data_->guides) {}

    void on_create(const platform::scenes::SceneParams* params) override;

private:
    void lay_out_bars();
    void lay_out_filter_bar();
    void create_languages_picker();
    void filter_guides();
    void fill_rows();
    void draw_row(const platform::widgets::RowRenderEvent& event);
    void row_touched(const platform::widgets::RowTouchEvent& event);
    void open_detail(std::size_t index);

    std::shared_ptr<const GuidesData> data_;
    // Shared with the detail page through its parameters; const, so neither side can change it
    // under the other.
    std::shared_ptr<const LanguageTable> languages_;
    // The guides now in the list: row i shows element i. It starts as the full set and is replaced
    // on each refill.
    GuideTable shown_guides_;

    Rect visible_;
    float filter_bottom_ = 0;
    common::TitleBar title_bar_;
    ObjectPtr filter_arrow_;
    GroupPtr sliding_group_;
    std::shared_ptr<common::DropdownPanel> panel_;
    std::shared_ptr<platform::widgets::Spinner> cover_spinner_;
    std::shared_ptr<TableView> list_;
    /// The parts of every drawn row, by row index.
    std::map<std::size_t, GuideRowParts> row_parts_;
};

void GuidesHomeScreen::on_create(const platform::scenes::SceneParams*) {
    visible_ = app_.stage().visible_area();
    // Must precede the picker, which reads filter_bottom_ and filter_arrow_.
    lay_out_bars();
    create_languages_picker();
}

void GuidesHomeScreen::lay_out_bars() {
    title_bar_ = common::build_title_bar(
        app_, view(),
        {.title = app_.tr("Guides"), .icon = "assets/img/guides/ico_binoculos_topo.png"});
    lay_out_filter_bar();
}

void GuidesHomeScreen::lay_out_filter_bar() {
    const auto bar = common::build_filter_bar(
        app_, view(), {.label = app_.tr("Filter"), .top = title_bar_.bottom, .title_lines = true},
        guard([this] {
            // The bar is built before the panel exists, so the handler looks the panel up when it
            // is tapped.
            if (panel_)
                panel_->toggle();
        }));
    filter_arrow_ = bar.arrow;
    filter_bottom_ = bar.bottom;
}

void GuidesHomeScreen::create_languages_picker() {
    sliding_group_ = Group::create();
    sliding_group_->name = "sliding_group";
    // Index 0 puts the group behind the bars already in the view, so its contents pass under them
    // as they slide.
    view().insert(0, sliding_group_);

    std::vector<common::DropdownEntry> entries;
    content::SelectionMap chosen;
    for (const auto& language : *languages_) {
        entries.push_back({language.id, language.name(app_.app_lang())});
        // Every language gets an entry in the map, and only the one with id 1 starts as chosen.
        chosen[language.id] = language.id == kFirstLanguage;
    }
    // The catcher covers the title bar's area, which begins below the status bar and not at the
    // top of the visible area.
    const float bar_top = visible_.y + app_.stage().status_bar_height();
    common::DropdownLayout layout{
        .left = visible_.x,
        .width = visible_.width,
        .top = filter_bottom_,
        .bar_catcher = {visible_.x, bar_top, visible_.width, shell::kTitleBarHeight},
    };
    // The hooks read the members when they run, not now: list_ and cover_spinner_ are still null
    // at this point and are set further down. In use, fetch starts the spinner, refill rebuilds
    // the list, and the end of the cover's fade stops the spinner.
    common::DropdownHooks hooks{
        .fetch = guard([this] { cover_spinner_->start(); }),
        .refill = guard([this] { filter_guides(); }),
        .alert = guard([this](const std::string& title, const std::string& message) {
            app_.alerts().show(title, message, {"OK"});
        }),
    };
    panel_ = common::DropdownPanel::create(app_, sliding_group_, layout, std::move(entries),
                                           std::move(chosen), "Tem que escolher uma lingua",
                                           filter_arrow_, std::move(hooks));

    const auto banners = app_.content().banners_of_list(10);
    const auto strip = common::show_banner_strip(app_, view(), banners);
    // The strip may come without a picture.
    if (strip.image)
        platform::input::ignore_events(*strip.image);

    // The panel's height counts towards the list's top but is not taken off its height. The panel
    // must therefore exist by now. The banner's room is given up only when a strip is really
    // shown.
    const Rect list_area{visible_.x, filter_bottom_ + panel_->height() + 2, visible_.width,
                         visible_.height - shell::kTitleBarHeight - kFilterBarHeight -
                             app_.stage().status_bar_height() -
                             (strip.height > 0 ? kBannerRoom : 0)};
    list_ = TableView::create(app_.runtime(),
                              {.width = list_area.width,
                               .height = list_area.height,
                               .top_padding = 6,
                               .bottom_padding = 6,
                               .friction = 0.95f,
                               .on_row_render = guard([this](const auto& e) { draw_row(e); }),
                               .on_row_touch = guard([this](const auto& e) { row_touched(e); })});
    list_->name = "guides_list";
    list_->x = list_area.x + list_area.width / 2;
    list_->y = list_area.y + list_area.height / 2;
    // Index 0 puts the list behind whatever the group already holds.
    sliding_group_->insert(0, list_);
    fill_rows();

    cover_spinner_ = platform::widgets::Spinner::create(app_.runtime());
    // The cover gets the same rectangle as the list, so it lies exactly over the rows while they
    // are replaced.
    panel_->attach_list_cover(list_area, cover_spinner_);
}

void GuidesHomeScreen::filter_guides() {
    // Filters the full set, not the guides now shown; otherwise a language chosen again could not
    // bring its guides back. The namespace is needed because this method hides the free function
    // of the same name.
    shown_guides_ = guides::filter_guides(data_->guides, panel_->chosen());
    fill_rows();
    panel_->fade_cover_out(0, guard([this] { cover_spinner_->stop(); }));
}

void GuidesHomeScreen::fill_rows() {
    // Old rows and their parts go together, since a part left behind would belong to a deleted row
    // under an index that is used again. shown_guides_ must already hold the new guides, because
    // draw_row reads it by index. The rows are transparent in both states, as the row's own
    // tap_row serves as the pressed highlight.
    list_->delete_all_rows();
    row_parts_.clear();
    for (std::size_t i = 0; i < shown_guides_.size(); ++i)
        list_->insert_row(
            {.height = kGuideRowHeight, .color = kTransparent, .pressed_color = kTransparent});
}

void GuidesHomeScreen::draw_row(const platform::widgets::RowRenderEvent& event) {
    // An index past the current guides is left undrawn and gets no parts.
    if (event.index >= shown_guides_.size())
        return;
    // Drawing a row again overwrites its old parts, so a touch finds the highlight now on screen.
    row_parts_[event.index] = draw_guide_row(app_.assets(), event.row, shown_guides_[event.index],
                                             event.width, *languages_, app_.app_lang());
}

void GuidesHomeScreen::row_touched(const platform::widgets::RowTouchEvent& event) {
    // A row that was not drawn has no highlight to pass on. The shared helper judges the touch
    // phase, and its result decides whether the detail opens.
    const auto parts = row_parts_.find(event.index);
    if (common::row_touched(
            event.phase, parts != row_parts_.end() ? parts->second.tap_row : nullptr, lifetime()))
        open_detail(event.index);
}

void GuidesHomeScreen::open_detail(std::size_t index) {
    // While the picker slides or the list is refilled, the row may not be the guide it was.
    if (index >= shown_guides_.size() || !app_.input_free())
        return;
    auto params = std::make_shared<GuidesParams>();
    // The guide is copied into the parameters, so a later refill of the list does not affect the
    // page; the languages are only shared.
    params->guide_info = shown_guides_[index];
    params->languages = languages_;
    common::open_detail(app_, {.detail = screens::guides_detail,
                               .params = std::move(params),
                               .own_title_bar = title_bar_.parts()});
}

} // namespace

// Takes over the caller's share of the data and passes it to the new screen, which keeps it for as
// long as it lives.
std::unique_ptr<shell::Screen> make_guides_home(shell::App& app,
                                                std::shared_ptr<const GuidesData> data) {
    return std::make_unique<GuidesHomeScreen>(app, std::move(data));
}

} // namespace guide::guides
