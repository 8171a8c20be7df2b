// The guide detail: its blocks with their arrows and lines, the call and e-mail alerts and
// exactly what is handed to the system, and the ways back to the list.

#include "guide/guides/guide_data.hpp"
#include "guide/services/text_fold.hpp"
#include "guides_fixture.hpp"

namespace {

using namespace guides_test;
using guide::guides::Guide;
using guide::guides::guides_list;

/// Where in the shipped table the guide without an e-mail address is.
std::size_t index_without_email() {
    // Looked up by content, so the tests survive a reordered table. If every guide had an address
    // the result would be the table's size, which is no valid row; the shipped table must keep one
    // guide without.
    const auto& guides = guides_list();
    return static_cast<std::size_t>(
        std::ranges::find_if(guides, [](const Guide& g) { return g.email.empty(); }) -
        guides.begin());
}

class GuideDetail : public GuidesTest {
protected:
    // With no setup given, the defaults of GuidesSetup apply and the tests compare with
    // guides_list(); a derived fixture passes a table of its own here.
    explicit GuideDetail(GuidesSetup setup = {}) : GuidesTest(std::move(setup)) {}

    /// Opens the guide of table row `index` from the unfiltered list.
    void open_guide(std::size_t index) {
        open_list();
        // Row 0 shows as soon as the list opens. Others may lie below the edge, so they are
        // scrolled to without animation before being opened.
        if (index > 0) {
            list()->scroll_to_index(index, 0);
            h.advance(100);
        }
        open_detail(index);
    }
    /// A box's tap, made inside the scroll area where the box shows.
    void tap_block(const std::string& name) {
        auto scroll = get<platform::widgets::ScrollView>("scroll_area");
        const auto box = get(name);
        ASSERT_TRUE(box);
        const auto b = box->world_bounds();
        // The tap goes to the middle of the box, so that point must lie at least 5 above the lower
        // edge of the scroll area. Only boxes that are too low are handled; one scrolled out at
        // the top is not brought back.
        if (b.y + b.height / 2 > scroll->world_bounds().bottom() - 5) {
            // Asks for the offset that puts the box 40 below the top of the area. With offset 0,
            // the area at 64 and the box at 500, that is 0 + 500 - 64 - 40 = 396, which moves the
            // box to 104.
            scroll->scroll_to_position(
                0, scroll->scroll_offset().y + b.y - scroll->world_bounds().y - 40, 0);
            h.advance(50);
        }
        // Takes the box itself, not the bounds read above, which are out of date after a scroll.
        h.tap(*box);
        h.advance(50);
    }
    /// Objects named `name` whose vertical middle lies within the block's box.
    std::size_t count_on(const std::string& name, const std::string& block) const {
        // A block that is not there counts as 0, the same as a block with nothing on it, so a test
        // expecting 0 should also establish that the block exists.
        const auto box = find(block);
        if (!box)
            return 0;
        const auto b = box->world_bounds();
        std::size_t n = 0;
        for (const auto& o : find_all(name)) {
            const auto ob = o->world_bounds();
            const float middle = ob.y + ob.height / 2;
            // Both edges belong to the block. The middle is compared because a thin line at the
            // border can reach over it; one centred exactly on a shared border would count for
            // both blocks.
            n += middle >= b.y && middle <= b.bottom();
        }
        return n;
    }
};

TEST_F(GuideDetail, ShowsTheGuidesBlocksInOrderWithTheirArrowsAndLines) {
    open_guide(0);
    const auto& guide = guides_list()[0];
    EXPECT_EQ(text_of("text_title_guide"), guide::services::ucaseACC(guide.name));
    // The blocks, top to bottom, each directly under the one before.
    const char* blocks[] = {"title_block", "languages_block", "email_block", "phone_block",
                            "disclaimer_block"};
    // Starts 2 below the photo and then carries each block's lower edge on to the next, so a gap,
    // an overlap or a changed order fails at the block concerned.
    float bottom = get("guide_photo")->world_bounds().bottom() + 2;
    for (const char* block : blocks) {
        const auto b = get(block)->world_bounds();
        EXPECT_NEAR(b.y, bottom, 0.01) << block;
        bottom = b.bottom();
    }
    EXPECT_EQ(count_on("arrow", "title_block") + count_on("arrow", "languages_block"), 0u);
    EXPECT_EQ(count_on("arrow", "email_block"), 1u);
    EXPECT_EQ(count_on("arrow", "phone_block"), 1u);
    for (const char* block : {"title_block", "languages_block", "email_block"})
        EXPECT_EQ(count_on("bottom_line", block), 1u) << block;
    // The phone block has no line of its own at the bottom; the top line of the disclaimer under
    // it separates the two.
    EXPECT_EQ(count_on("bottom_line", "phone_block"), 0u);
    EXPECT_EQ(count_on("top_line", "disclaimer_block"), 1u);
    EXPECT_NEAR(get("top_line")->world_bounds().y, get("disclaimer_block")->world_bounds().y, 0.01);
    const auto scroll = get<platform::widgets::ScrollView>("scroll_area");
    // The content ends 10 below the disclaimer. Taking this from world bounds works only while the
    // area is unscrolled, so no block may be tapped before this check.
    EXPECT_NEAR(scroll->scroll_height(),
                get("disclaimer_block")->world_bounds().bottom() - scroll->world_bounds().y + 10,
                0.01);

    // The texts: title, the languages in the guide's own order, address and number.
    const auto& visible = h.visible_texts();
    const auto shows = [&](const std::string& text) {
        return std::ranges::find(visible, text) != visible.end();
    };
    EXPECT_TRUE(shows(guide.description_en));
    EXPECT_TRUE(shows("Languages: Portuguese, English, Spanish"));
    EXPECT_TRUE(shows("E-mail: " + guide.email));
    EXPECT_TRUE(shows("Tel: " + guide.phone));
    const auto shot = h.screenshot("guide_detail");
    const auto photo = get("guide_photo")->world_bounds();
    EXPECT_GT(shot.colours(photo), 10u);
    // The title block: white around its dark text.
    const auto title_box = get("title_block")->world_bounds();
    // A point 4 in from the corner lies in the margin, clear of the text, and so shows the
    // background.
    EXPECT_EQ(shot.at({title_box.x + 4, title_box.y + 4}), (testing_support::Rgb{255, 255, 255}));
    EXPECT_GT(shot.colours(title_box), 3u);
}

TEST_F(GuideDetail, TheLanguagesBlockFollowsTheGuidesOwnOrder) {
    const auto& guides = guides_list();
    // The guide is found by its first language, whose id 6 stands for Russian, as the expected
    // text shows. front() needs every guide passed on the way to have at least one language.
    const auto index = static_cast<std::size_t>(
        std::ranges::find_if(guides, [](const Guide& g) { return g.languages.front() == 6; }) -
        guides.begin());
    // find_if gives the end when nothing matches, which makes the index equal to the size;
    // stopping here keeps a wrong row from being opened.
    ASSERT_LT(index, guides.size()) << "a guide whose first language is Russian";
    open_guide(index);
    const auto texts = h.visible_texts();
    // Russian comes first although its id is higher than those of the others here: the text keeps
    // the guide's order and does not sort.
    EXPECT_NE(std::ranges::find(texts, "Languages: Russian, Portuguese, English, Spanish"),
              texts.end());
}

TEST_F(GuideDetail, CallingAsksFirstAndDialsTheNumberExactlyAsStored) {
    const auto& guide = guides_list()[0];
    open_guide(0);
    tap_block("phone_block");
    auto alert = h.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "CalvessaLumivar");
    EXPECT_EQ(alert->message, app().tr("Call Description"));
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Cancel", app().tr("Call")}));
    // Answers go by button position: 0 is Cancel and 1 is the action, in the order of the list
    // just checked.
    h.driver().answer_alert(0);
    h.advance(50);
    EXPECT_TRUE(h.urls().empty()) << "Cancel dials nothing";

    tap_block("phone_block");
    h.driver().answer_alert(1);
    h.advance(50);
    ASSERT_EQ(h.urls().size(), 1u);
    EXPECT_EQ(h.urls().back(), "tel:" + guide.phone);
    // The five characters are "tel:" and the leading plus, which has to arrive as it is and not as
    // %2B.
    EXPECT_EQ(h.urls().back().substr(0, 5), "tel:+");
    EXPECT_EQ(h.current(), std::string(s::guides_detail));
}

TEST_F(GuideDetail, WritingAsksFirstAndOpensTheAddressExactlyAsStored) {
    const auto& guide = guides_list()[0];
    open_guide(0);
    tap_block("email_block");
    auto alert = h.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, app().tr("Email Description"));
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Cancel", app().tr("Send Email")}));
    h.driver().answer_alert(0);
    h.advance(50);
    EXPECT_TRUE(h.urls().empty()) << "Cancel opens no mail";

    tap_block("email_block");
    h.driver().answer_alert(1);
    h.advance(50);
    // The whole list is compared, so the cancelled attempt must have left nothing and the
    // confirmed one exactly one entry. This address holds nothing that needs encoding; the odd
    // data below covers that.
    EXPECT_EQ(h.urls(), (std::vector<std::string>{"mailto:" + guide.email}));
}

TEST_F(GuideDetail, WithoutAnAddressTheEmailBlockSaysSoAndOffersNothing) {
    open_guide(index_without_email());
    const auto texts = h.visible_texts();
    EXPECT_NE(std::ranges::find(texts, "E-mail: " + app().tr("Not Specified")), texts.end());
    EXPECT_EQ(count_on("arrow", "email_block"), 0u);
    EXPECT_EQ(count_on("bottom_line", "email_block"), 1u);
    // The box itself is still there to be tapped, so this proves that the tap does nothing, not
    // merely that the arrow is gone.
    tap_block("email_block");
    EXPECT_FALSE(h.alert());
    EXPECT_TRUE(h.urls().empty());
}

TEST_F(GuideDetail, WhenNoAppTakesTheURLTheScreenStays) {
    // Makes the device refuse every address that starts with "tel:". The alert still comes and is
    // confirmed; afterwards nothing was opened, no second alert shows and the detail stays
    // current.
    h.device().unopenable_prefixes = {"tel:"};
    open_guide(0);
    tap_block("phone_block");
    h.driver().answer_alert(1);
    h.advance(300);
    EXPECT_TRUE(h.urls().empty());
    EXPECT_FALSE(h.alert());
    EXPECT_EQ(h.current(), std::string(s::guides_detail));
}

TEST_F(GuideDetail, TheBackControlSlidesBackToTheListAsItWasLeft) {
    open_list();
    toggle_picker();
    choose(5); // Russian
    open_detail(1);
    tap("btn_back");
    h.advance(100);
    // Checked 100 ms into the slide, while input is still blocked. After 300 ms in all it has to
    // be free again, with the filter's two rows kept.
    EXPECT_FALSE(app().input_free());
    h.advance(200);
    ASSERT_EQ(h.current(), std::string(s::guides_home));
    EXPECT_TRUE(app().input_free());
    EXPECT_EQ(list()->row_count(), 2u);
    EXPECT_TRUE(find("top_bar_group"));
    EXPECT_TRUE(h.find("menu_home_btn")->visible_on_screen());
}

TEST_F(GuideDetail, ARightwardDragAtTheLeftLimitGoesBackAfter200ms) {
    open_list();
    toggle_picker();
    choose(5);
    open_detail(0);
    const auto area = app().stage().visible_area();
    // The content reaches its left limit on the drag's first move.
    h.drag(area.x + 40, 300, area.x + 200, 300, 100);
    // The drag lasts 100 ms, so this is 180 ms after its start and inside the 200 ms wait. Another
    // 100 ms make 280, and the list is current.
    h.advance(80);
    EXPECT_EQ(h.current(), std::string(s::guides_detail)) << "it waits 200 ms";
    h.advance(100);
    EXPECT_EQ(h.current(), std::string(s::guides_home));
    h.advance(250);
    EXPECT_TRUE(app().input_free());
    EXPECT_EQ(list()->row_count(), 2u) << "the Russian speakers, as left";
    EXPECT_EQ(h.history().back(), std::string(s::guides_home));
}

TEST_F(GuideDetail, BackDuringTheSwipesWaitGoesBackOnce) {
    open_list();
    const auto before = h.history();
    open_detail(0);
    const auto area = app().stage().visible_area();
    h.drag(area.x + 40, 300, area.x + 200, 300, 100);
    h.key(platform::input::Key::back);
    h.advance(1000);
    EXPECT_EQ(h.current(), std::string(s::guides_home));
    // Both the swipe and the key ask to go back here. If both were carried out, the second would
    // leave the list as well, and the history would be shorter than before the detail was opened.
    EXPECT_EQ(h.history(), before);
}

// One guide with a value to stumble over in nearly every field: a language id 9 that has no name
// in the table, a photo that does not exist, a backslash and an n as two characters, and an
// address and a number with characters that mean something in a URL.
class GuideDetailWithOddData : public GuideDetail {
protected:
    GuideDetailWithOddData()
        : GuideDetail(
              {.data = std::make_shared<const guide::guides::GuidesData>(guide::guides::GuidesData{
                   .languages = guide::guides::guide_languages(),
                   .guides = {{.languages = {1, 9, 2},
                               .photo = "missing.jpg",
                               .name = "Ana Odd",
                               .description_en = "Line one\\nline two",
                               .email = "ana&bcc=x@guias.pt",
                               .phone = "+351 22;phone-context=evil"}}})}) {}
};

TEST_F(GuideDetailWithOddData, TextsAreShownAsStoredButOnlyWellFormedURLsAreOffered) {
    open_guide(0);
    const auto texts = h.visible_texts();
    EXPECT_NE(std::ranges::find(texts, "Line one\nline two"), texts.end());
    // Id 9 is left out without leaving an empty place or a doubled comma: {1, 9, 2} gives two
    // names.
    EXPECT_NE(std::ranges::find(texts, "Languages: Portuguese, English"), texts.end());
    // A number the dialler could misread offers no call.
    EXPECT_EQ(count_on("arrow", "phone_block"), 0u);
    tap_block("phone_block");
    EXPECT_FALSE(h.alert());
    // The address is handed over encoded, so its "&" adds no header.
    tap_block("email_block");
    ASSERT_TRUE(h.alert());
    h.driver().answer_alert(1);
    h.advance(50);
    // "&" becomes %26 and "=" becomes %3D, while the "@" between name and domain stays as it is.
    EXPECT_EQ(h.urls(), (std::vector<std::string>{"mailto:ana%26bcc%3Dx@guias.pt"}));
    EXPECT_TRUE(get("guide_photo")) << "a missing photo still takes its place";
}

} // namespace
