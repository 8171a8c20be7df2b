/*
 * Builds the page of one guide and leads back to the previous screen. on_create copies the guide
 * and the languages out of the parameters, then lays out a title strip and a scrolling body whose
 * boxes are stacked downwards, each starting where the one before ended. The back control, the
 * Back key and a swipe to the right all end in move_back, and one flag lets only the first of them
 * through. The title bar arrives with the parameters, joins this view once the screen is shown and
 * is handed on again on leaving.
 */
#include "guide/guides/guide_detail.hpp"

#include "guide/common/dialler.hpp"
#include "guide/common/placed.hpp"
#include "guide/guides/guide_row.hpp"
#include "guide/guides/guides_model.hpp"
#include "guide/guides/guides_params.hpp"
#include "guide/services/log.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/display/image.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"

#include <utility>

namespace guide::guides {

using common::rect_at;
using common::text_at;

using platform::display::Color;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::scenes::Effect;
using platform::scenes::SceneParams;

namespace {

// Used twice: as the strip's own height and as the amount taken off the body, so the two stay
// flush when it changes.
constexpr float kStripHeight = 40;
constexpr float kMargin = 12;
constexpr float kPhotoHeight = 198;
constexpr float kTextInset = 12;
constexpr float kTextPadding = 15;
constexpr float kEndSpace = 10;
constexpr double kBackSlideMs = 200;
// Passes before the slide of a back swipe starts, so that way back takes 200 + 200 = 400 ms,
// against 200 ms for the control or the key.
constexpr double kSwipeWaitMs = 200;

constexpr Color kStripColor{0.18f, 0.19f, 0.21f, 1};
constexpr Color kPageColor{0.08f, 0.08f, 0.09f, 1};
constexpr Color kBoxColor{1, 1, 1, 1};
constexpr Color kInk{0.22f, 0.23f, 0.25f, 1};
constexpr Color kRule{0.82f, 0.83f, 0.84f, 1};
constexpr Color kWhite{1, 1, 1, 1};

/// One white text box of the body: the box, its text and its line (top or bottom edge).
struct TextBox {
    std::shared_ptr<RectShape> box;
    platform::display::TextPtr text;
    std::shared_ptr<RectShape> line;
    // Holds because rect_at leaves y at the box's top edge. A shape placed by its centre would
    // give a value half a height too low.
    [[nodiscard]] float bottom() const { return box->y + box->height(); }
};

class GuideDetailScreen final : public shell::Screen {
public:
    explicit GuideDetailScreen(shell::App& app) : Screen(app) {}

    void on_create(const SceneParams* p) override {
        // Without parameters of this type guide_ keeps its empty defaults; the page is still built
        // from them and the case is logged.
        if (const auto* params = params_as<GuidesParams>(p)) {
            guide_ = params->guide_info;
            // Copied, so the page keeps its own table; a null pointer leaves languages_ empty.
            if (params->languages)
                languages_ = *params->languages;
        } else {
            services::log("guide detail: opened without a guide");
        }
        // Kept for the way out, when back_params hands the same group to the previous screen.
        top_bar_group_ = params_of(p).top_bar_group;
        build();
    }

    // Clears the flag set by the last departure. Without this, a screen shown a second time would
    // ignore every way back.
    void on_will_show(const SceneParams*) override { leaving_ = false; }
    [[nodiscard]] bool shows_top_bar() const override { return true; }

    /// The Back key goes the same way as the back control, and only once.
    void on_back() override { go_back(); }

    // The title bar joins this view only after the screen has been shown; when no group was handed
    // over, nothing is added.
    void on_did_show(const SceneParams* p) override {
        if (const auto& group = params_of(p).top_bar_group)
            view().insert(group);
    }

private:
    void build() {
        const Rect area = app_.stage().visible_area();
        const float status_bar = app_.stage().status_bar_height();
        const float strip_top = area.y + status_bar + shell::kTitleBarHeight;
        build_title_strip(area, strip_top);
        // The body gets what remains below the strip. With a visible height of 480, a status bar
        // of 20 and a title bar of 50, that would be 480 - 20 - 50 - 40 = 370, which ends exactly
        // at the bottom of the visible area.
        build_body(area, strip_top + kStripHeight,
                   area.height - status_bar - shell::kTitleBarHeight - kStripHeight);
    }

    void build_title_strip(const Rect& area, float top) {
        // The button and the title are placed by their centres, so both take the strip's middle as
        // their y.
        const float middle = top + kStripHeight / 2;
        auto strip = rect_at(area.x, top, area.width, kStripHeight, kStripColor);
        strip->name = "title_strip";
        platform::input::ignore_events(*strip);
        view().insert(strip);

        auto back = platform::widgets::Button::create(
            app_.runtime(), {.image = "assets/img/spots/seta_back.png",
                             .pressed_image = "assets/img/spots/seta_back_press.png",
                             .width = 31,
                             .height = 31,
                             .on_release = guard([this](const auto&) { go_back(); })});
        back->name = "btn_back";
        back->x = area.x + 25;
        back->y = middle;
        view().insert(back);

        auto title = Text::create(app_.assets(), {.text = services::ucaseACC(guide_.name),
                                                  .font = "RobotoCondensed-Regular",
                                                  .size = 14,
                                                  .width = 200,
                                                  .height = 20,
                                                  .align = platform::display::Align::center,
                                                  .color = kWhite});
        title->name = "text_title_guide";
        title->x = area.x + area.width / 2;
        title->y = middle;
        view().insert(title);
    }

    void build_body(const Rect& area, float top, float height) {
        // The content is as wide as the view, so there is nothing to scroll sideways. That leaves
        // the right-hand limit free to mean "go back"; other scroll events are ignored.
        scroll_ = platform::widgets::ScrollView::create(
            app_.runtime(),
            {.width = area.width,
             .height = height,
             .scroll_width = area.width,
             .background = kPageColor,
             .on_scroll = guard([this](const platform::widgets::ScrollEvent& event) {
                 if (event.phase == platform::widgets::ScrollPhase::limit_reached &&
                     event.direction == platform::widgets::ScrollDirection::right)
                     swipe_back();
             })});
        scroll_->name = "scroll_area";
        scroll_->x = area.x + area.width / 2;
        scroll_->y = top + height / 2;
        scroll_->on_tap = [](const platform::input::TapEvent&) { return true; };
        view().insert(scroll_);

        auto& content = scroll_->content();
        // In the coordinates of the scrolled content, not of the screen. For an area 320 wide the
        // box is 296 wide and runs from 12 to 210 downwards. The text boxes below take their left
        // edge and width from it.
        const Rect photo_box{kMargin, kMargin, area.width - 2 * kMargin, kPhotoHeight};
        auto photo = guide_photo(app_.assets(), guide_, photo_box.width, photo_box.height);
        photo->name = "guide_photo";
        photo->x = photo_box.x + photo_box.width / 2;
        photo->y = photo_box.y + photo_box.height / 2;
        content.insert(photo);

        const auto texts =
            detail_texts(guide_, languages_, app_.app_lang(),
                         [&app = app_](std::string_view key) { return app.tr(key); });
        // The top edge of the next box, moved on after each one. With the photo ending at 210, the
        // first box starts at 212.
        float y = photo_box.bottom() + 2;
        const auto title = text_box(content, photo_box, y, texts.title, 12);
        title.box->name = "title_block";
        y = add_bottom_line(content, title);
        const auto languages = text_box(content, photo_box, y, texts.languages, 12);
        languages.box->name = "languages_block";
        y = add_bottom_line(content, languages);

        const auto email = text_box(content, photo_box, y, texts.email, 12);
        email.box->name = "email_block";
        // Without a URL the box still shows its text but gets neither a tap handler nor an arrow,
        // so the arrow marks just the boxes that react.
        if (const auto url = mail_url(guide_.email)) {
            offer_on_tap(*email.box, "Email Description", "Send Email", *url);
            add_arrow(content, photo_box, email);
        }
        y = add_bottom_line(content, email);

        const auto phone = text_box(content, photo_box, y, texts.phone, 12);
        phone.box->name = "phone_block";
        // Same rule as for the e-mail: no callable number, no handler and no arrow.
        if (const auto url = common::call_url(guide_.phone)) {
            offer_on_tap(*phone.box, "Call Description", "Call", *url);
            add_arrow(content, photo_box, phone);
        }
        // No bottom line here, because the disclaimer draws its own thinner line along this edge.
        y = phone.bottom();

        auto disclaimer = text_box(content, photo_box, y, app_.tr("Guide Responsability"), 11);
        disclaimer.box->name = "disclaimer_block";
        // Inserted after the disclaimer's box, since the box would otherwise cover it.
        auto line = rect_at(photo_box.x, disclaimer.box->y, photo_box.width, 1, kRule);
        line->name = "top_line";
        content.insert(line);
        // Has to come last: the content's height depends on the measured height of every text
        // above. The extra 10 points keep the disclaimer off the lower edge.
        scroll_->set_scroll_height(disclaimer.bottom() + kEndSpace);
    }

    /// A white box from `top` down, as high as its text plus 15 points above and below.
    TextBox text_box(platform::display::Group& content, const Rect& photo_box, float top,
                     const std::string& text, float size) const {
        TextBox shown;
        // The text is made before its box because the wrapped height decides the box's height: a
        // text 14 high gives 14 + 2 * 15 = 44. No height is passed, so the text takes what it
        // needs.
        shown.text = Text::create(app_.assets(), {.text = text,
                                                  .font = "RobotoCondensed-Regular",
                                                  .size = size,
                                                  .width = photo_box.width - 2 * kTextInset,
                                                  .align = platform::display::Align::left,
                                                  .color = kInk});
        // With both anchors at 0, x and y mean the text's top-left corner, so it grows downwards
        // from the padding.
        shown.text->anchor_x = 0;
        shown.text->anchor_y = 0;
        shown.text->x = photo_box.x + kTextInset;
        shown.text->y = top + kTextPadding;
        shown.box = rect_at(photo_box.x, top, photo_box.width,
                            shown.text->height() + 2 * kTextPadding, kBoxColor);
        // The box goes in first so that it lies behind its text.
        content.insert(shown.box);
        content.insert(shown.text);
        return shown;
    }

    /// The 2-point line along the box's bottom edge; returns where the next box begins.
    static float add_bottom_line(platform::display::Group& content, const TextBox& box) {
        // Drawn inside the box, not below it: for a box ending at 256 the line covers 254 to 256
        // and the next box starts at 256, leaving no gap.
        auto line = rect_at(box.box->x, box.bottom() - 2, box.box->width(), 2, kRule);
        line->name = "bottom_line";
        content.insert(line);
        return box.bottom();
    }

    void add_arrow(platform::display::Group& content, const Rect& photo_box,
                   const TextBox& box) const {
        auto arrow = platform::display::Image::create(
            app_.assets(), "assets/img/guides/seta_detail_guide.png", 20, 25);
        // A missing picture costs only the arrow; the box keeps its tap handler.
        if (!arrow)
            return;
        arrow->name = "arrow";
        arrow->x = photo_box.right() - 24;
        arrow->y = box.box->y + box.box->height() / 2;
        // The arrow lies over the box, so it must not take the taps meant for it.
        platform::input::ignore_events(*arrow);
        content.insert(arrow);
    }

    /// A tap on `box` asks to confirm, then hands `url` to the system; the answer is not read.
    void offer_on_tap(RectShape& box, std::string message_key, std::string action_key,
                      std::string url) {
        // The handler owns its strings, since the arguments are gone by the time of a tap. It can
        // run many times, so the url is copied into each alert and not moved.
        box.on_tap =
            guard([this, message_key = std::move(message_key), action_key = std::move(action_key),
                   url = std::move(url)](const platform::input::TapEvent&) {
                auto& device = app_.device();
                // The answer callback holds the device and its own copy of the url, not this
                // screen, so it does not need the screen to exist when the user answers.
                app_.alerts().show(shell::kAlertTitle, app_.tr(message_key),
                                   {app_.tr("Cancel"), app_.tr(action_key)},
                                   [&device, url](std::size_t button) {
                                       // Buttons count from 0 in the order of the labels above: 0
                                       // is Cancel, 1 the action. Another index does nothing.
                                       if (button == 1)
                                           device.open_url(url);
                                   });
                return true;
            });
    }

    // Carries just the title bar; the previous screen gets no guide data back.
    [[nodiscard]] std::shared_ptr<shell::MoveParams> back_params() const {
        auto params = std::make_shared<shell::MoveParams>();
        params->top_bar_group = top_bar_group_;
        return params;
    }

    void move_back() {
        const auto previous = app_.getPrevious();
        if (!previous) {
            services::log("guide detail: no screen to go back to");
            return;
        }
        // The list's title bar stays still in front of both screens while they slide, as on
        // every other way back (the Back key included).
        shell::hold_title_bar_still(app_, top_bar_group_);
        app_.goToScreen(*previous, Effect::slide_from_left, kBackSlideMs, back_params());
    }

    // std::exchange sets the flag and returns its old value, so the first call passes and a second
    // tap or key press during the slide is dropped.
    void go_back() {
        if (std::exchange(leaving_, true))
            return;
        move_back();
    }

    // Raises the flag before the wait, so the control or the Back key cannot start a second move
    // in the meantime.
    void swipe_back() {
        if (std::exchange(leaving_, true))
            return;
        // Calls move_back directly, because go_back would find the flag already set and do
        // nothing.
        after(kSwipeWaitMs, [this] { move_back(); });
    }

    Guide guide_;
    LanguageTable languages_;
    platform::display::GroupPtr top_bar_group_;
    std::shared_ptr<platform::widgets::ScrollView> scroll_;
    // True from the first request to leave until the screen is about to be shown again.
    bool leaving_ = false;
};

} // namespace

// The class is local to this source, so this is the one way to create the screen.
std::unique_ptr<shell::Screen> make_guide_detail(shell::App& app) {
    return std::make_unique<GuideDetailScreen>(app);
}

} // namespace guide::guides
