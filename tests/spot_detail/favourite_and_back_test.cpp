// The favourite toggle, the map and the call, and the three ways back with what each variant
// hands its caller.

#include "detail_fixture.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/scroll_view.hpp"

namespace detail_test {
namespace {

using platform::input::Key;
using platform::input::KeyPhase;

// Starts without a stored favourites text, so the first tap on any spot turns it on.
class Favourites : public DetailTest {};

// Goes from off to on and back to off. The entry then reads false and is not removed, and the list
// is told false instead of nothing.
TEST_F(Favourites, TogglingTwicePassesBackTheStartingStateAndLeavesItExplicit) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    // The pointer is kept across both taps, so the checks on its path also need the screen to
    // change the picture in place; a replaced object would leave the old path here.
    const auto toggle = std::dynamic_pointer_cast<platform::display::Image>(find("fav_toggle"));
    tap_favourite();
    EXPECT_EQ(toggle->path(), "assets/img/spots/favorito_on.png");
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", true}})) << "written at once";
    // A toggle leaves the caller's button and the new state in the app's stash, where the Back key
    // finds them.
    EXPECT_EQ(app_.stash.btn_fav, button_);
    EXPECT_EQ(app_.stash.is_favorito, true);

    tap_favourite();
    EXPECT_EQ(toggle->path(), "assets/img/spots/favorito_off.png");
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", false}}));

    harness_.tap(*find("btn_back"));
    harness_.advance(300);
    ASSERT_FALSE(arrivals_.empty());
    EXPECT_EQ(arrivals_.back().screen, s::spots_list);
    // An empty optional does not equal false, so this fails if the state was not passed at all.
    EXPECT_EQ(arrivals_.back().is_favorito, false);
    EXPECT_EQ(arrivals_.back().btn_fav, button_);
}

// A heart shown as kept that is not kept is said on screen: once for each run of failures,
// the heart staying on, and the next save trying again.
TEST_F(Favourites, ASaveThatFailsIsToldOnScreenOnceAndTheNextSaveTriesAgain) {
    const std::string message = "Your favourite could not be saved";
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    EXPECT_FALSE(app_.toast().showing());
    // The documents directory goes (a card taken out): every save fails from now on.
    std::filesystem::remove_all(harness_.documents());
    tap_favourite();
    EXPECT_EQ(app_.toast().showing(), message);
    // Lets the message fade in fully before the picture is taken.
    harness_.advance(guide::shell::Toast::fade_ms);
    harness_.screenshot("spot_detail_save_failed");
    EXPECT_TRUE(app_.favoritos().is_favourite(full_spot)) << "the mark stays in memory";
    // Covers a fade in, the time shown and a fade out. One fade has already passed, so the wait is
    // longer than the message lasts.
    harness_.advance(guide::shell::Toast::shown_ms + 2 * guide::shell::Toast::fade_ms);
    EXPECT_FALSE(app_.toast().showing()) << "the message goes by itself";
    // The first tap turned the mark on; these turn it off and on again, and both saves fail within
    // the same run.
    tap_favourite();
    tap_favourite();
    EXPECT_FALSE(app_.toast().showing()) << "said once for the run of failures";

    std::filesystem::create_directories(harness_.documents());
    // The fourth tap turns the mark off, and with the directory back it is written as false. This
    // success ends the run of failures.
    tap_favourite();
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", false}}));
    EXPECT_FALSE(app_.toast().showing());
    std::filesystem::remove_all(harness_.documents());
    tap_favourite();
    EXPECT_EQ(app_.toast().showing(), message) << "a new run of failures is told again";
}

// The English sentence is itself the lookup key, so rewording it means changing the key for the
// other languages too.
TEST(FavouriteSaveMessage, IsTranslated) {
    for (const auto& [lang, text] : {std::pair{"pt", "Não foi possível guardar o favorito"},
                                     std::pair{"es", "No se pudo guardar el favorito"},
                                     std::pair{"en", "Your favourite could not be saved"}}) {
        // The language is given when the harness is built, so each one gets an app of its own.
        testing_support::Harness harness({.lang = lang});
        EXPECT_EQ(harness.app().tr("Your favourite could not be saved"), text) << lang;
    }
}

class FavouriteAtStart : public DetailTest {
protected:
    // The two ids are full_spot and bare_spot: one entry is true, the other is present but false.
    FavouriteAtStart() : DetailTest(R"({"1": true, "45": false})") {}
};

TEST_F(FavouriteAtStart, OnlyAnEntryOfTrueCountsAsFavourite) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::display::Image>(find("fav_toggle"))->path(),
              "assets/img/spots/favorito_on.png");
    // Opening discards the earlier detail with its objects, so the toggle has to be looked up
    // again afterwards.
    open(s::spots_detail, spot(bare_spot));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::display::Image>(find("fav_toggle"))->path(),
              "assets/img/spots/favorito_off.png");
    // On and off again: spot 45 ends as it began, and the entry for spot 1 must come through both
    // saves unchanged.
    tap_favourite();
    tap_favourite();
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", true}, {"45", false}}));
}

// The touch lies 18 points from the centre, beyond the picture's half width of 15 and within the
// target's 20. It moves to the left side when the right one would leave the visible area.
TEST_F(Favourites, OnlyTheEndOfATouchOnTheLargerTargetToggles) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    const auto toggle = find("fav_toggle");
    // 18 points right of the picture's centre: outside the 30-point picture, inside the
    // 40-point target.
    const float x =
        toggle->x + 18 < app_.stage().visible_area().right() ? toggle->x + 18 : toggle->x - 18;
    harness_.touch(platform::input::TouchPhase::began, x, toggle->y);
    // Nothing may be written while the finger is down; a missing document and an empty one both
    // count as that.
    EXPECT_TRUE(harness_.document("favoritos").empty() || harness_.document("favoritos").is_null());
    harness_.touch(platform::input::TouchPhase::ended, x, toggle->y);
    harness_.advance(100);
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", true}}));
}

// A caller without a heart button in its row passes none. Saving must not depend on the button,
// and the way back must cope with its absence.
TEST_F(Favourites, FromARouteTheToggleSavesAndTheWayBackPassesNoButton) {
    go_to_list(s::where_detail);
    open(s::spots_detail, spot(full_spot), /*with_button=*/false);
    tap_favourite();
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{"1", true}}));
    harness_.key(Key::back);
    harness_.advance(300);
    EXPECT_EQ(arrivals_.back().screen, s::where_detail);
    EXPECT_FALSE(arrivals_.back().btn_fav);
}

class WaysBack : public DetailTest {
protected:
    // Call this while a transition or the fade runs. An ASSERT in a helper ends only the helper,
    // and the test itself goes on.
    void expect_top_bar_held_still() {
        // While the slide runs the title bar lies on the display root in front of the
        // screen layer, so it does not move with either screen.
        const auto& root = app_.stage().root();
        const auto group = app_.top_bar_group;
        ASSERT_TRUE(group);
        // The order check below has meaning only if the group is a direct child of the root, hence
        // an assertion that stops here.
        ASSERT_EQ(group->parent(), &root);
        EXPECT_GT(root.index_of(*group), root.index_of(app_.stage().screen_layer()));
    }
    // Checks the whole handover to a list that gave a button and a title bar. Call it after the
    // slide has ended, because the list takes the bar into its view only when it is shown. The
    // button compared is the one from the latest open.
    void expect_back_on_list(std::string_view list, bool favourite) {
        ASSERT_FALSE(arrivals_.empty());
        const auto& back = arrivals_.back();
        EXPECT_EQ(back.screen, list);
        EXPECT_EQ(back.btn_fav, button_);
        EXPECT_EQ(back.is_favorito, favourite);
        EXPECT_EQ(back.top_bar_group, app_.top_bar_group);
        // The lookup covers only the screen shown now, so finding the bar proves it has left the
        // detail's tree.
        EXPECT_TRUE(find("list_title_bar"));
        EXPECT_EQ(app_.top_bar_group->parent(),
                  &app_.runtime().scenes().find(std::string(list))->view());
    }
};

TEST_F(WaysBack, TheBackControlSlidesAtOnce) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    EXPECT_EQ(app_.top_bar_group->parent(),
              &app_.runtime().scenes().find(std::string(s::spots_detail))->view())
        << "the detail takes the title bar once it has entered";
    tap_favourite();
    harness_.tap(*find("btn_back"));
    // One frame is enough to see that the list is already current and the slide running; the alpha
    // of 1 below shows that no fade came first, unlike the swipe.
    harness_.advance(platform::anim::Clock::frame_ms);
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));
    EXPECT_TRUE(app_.runtime().scenes().transition_running());
    EXPECT_FLOAT_EQ(app_.runtime().scenes().find(std::string(s::spots_detail))->view().alpha, 1);
    expect_top_bar_held_still();
    harness_.advance(300);
    expect_back_on_list(s::spots_list, true);
}

TEST_F(WaysBack, TheRightSwipeFadesForTwoHundredMillisecondsThenSlides) {
    using platform::input::TouchPhase;
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    tap_favourite();
    // A reference into the detail's view, read below only while the detail is the current screen.
    auto& detail = app_.runtime().scenes().find(std::string(s::spots_detail))->view();
    harness_.touch(TouchPhase::began, 60, 300);
    float finger = 60;
    // Moves the finger 10 points a frame until the fade shows, so the test needs no knowledge of
    // the distance that starts it. The limit of 300 ends the loop after 24 steps if it never does.
    while (detail.alpha == 1 && finger < 300) {
        finger += 10;
        harness_.touch(TouchPhase::moved, finger, 300);
        harness_.advance(platform::anim::Clock::frame_ms);
    }
    ASSERT_LT(detail.alpha, 1) << "a rightward drag starts the fade";
    EXPECT_EQ(harness_.current(), std::string(s::spots_detail)) << "fading first";
    expect_top_bar_held_still();
    // The fade began one frame ago; the slide starts when it is over.
    const double fade_started = app_.clock().now() - platform::anim::Clock::frame_ms;
    float last_alpha = detail.alpha;
    // The limit of 400 ms, twice the expected fade, ends the loop should the slide never start.
    while (harness_.current() == std::string(s::spots_detail) &&
           app_.clock().now() - fade_started < 400) {
        harness_.advance(platform::anim::Clock::frame_ms);
        // Asked again because the advance above may have brought the list, and the alpha has to
        // fall only while the fade runs.
        if (harness_.current() == std::string(s::spots_detail)) {
            EXPECT_LT(detail.alpha, last_alpha);
            last_alpha = detail.alpha;
        }
    }
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));
    // The start was set one frame back, since the fade had run for a frame when it was noticed.
    // The clock is a floating-point number, hence the small tolerance.
    EXPECT_NEAR(app_.clock().now() - fade_started, 200, 1e-6);
    // The finger lifts only now, so the way back began during the drag and did not wait for its
    // end.
    harness_.touch(TouchPhase::ended, finger, 300);
    harness_.advance(300);
    expect_back_on_list(s::spots_list, true);
}

TEST_F(WaysBack, LeftwardAndVerticalDragsDoNotGoBack) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    harness_.drag(260, 300, 60, 300, 200);
    harness_.drag(160, 400, 160, 150, 200);
    harness_.drag(160, 150, 160, 420, 200);
    // Far longer than the 200 ms fade and the slide together, so a way back that started late
    // would show as well.
    harness_.advance(1500);
    EXPECT_EQ(harness_.current(), std::string(s::spots_detail));
}

// Unlike the back control, the key passes what the last toggle put in the stash. With a toggle
// made, the list receives the same things either way.
TEST_F(WaysBack, TheBackKeyHandsTheStashBack) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    tap_favourite();
    harness_.key(Key::back);
    harness_.advance(300);
    expect_back_on_list(s::spots_list, true);
    EXPECT_FALSE(app_.stash.btn_fav) << "the stash is cleared on the way";
}

// The first visit fills the stash and returns by the control; the second toggles nothing. The key
// must then pass neither button nor state, or the list would change the heart of the wrong row.
// The title bar still travels, as it does not come from the stash.
TEST_F(WaysBack, ABackKeyReturnAfterATogglOnAnEarlierDetailPassesNoButton) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    tap_favourite();
    harness_.tap(*find("btn_back"));
    harness_.advance(300);
    open(s::spots_detail, spot(bare_spot));
    harness_.key(Key::back);
    harness_.advance(300);
    EXPECT_EQ(arrivals_.back().screen, s::spots_list);
    EXPECT_FALSE(arrivals_.back().btn_fav);
    EXPECT_FALSE(arrivals_.back().is_favorito);
    EXPECT_TRUE(arrivals_.back().top_bar_group);
}

TEST_F(WaysBack, TheFavouritesVariantAlsoPassesTheRowIndex) {
    open_from(s::favorites_home, s::favorites_detail, spot(full_spot), 3);
    harness_.tap(*find("btn_back"));
    harness_.advance(300);
    // No toggle was made here, yet the control passes the button and the state, which is false.
    // Only the key depends on a toggle.
    expect_back_on_list(s::favorites_home, false);
    EXPECT_EQ(arrivals_.back().row_index, 3);

    // The second round returns by the key, so the row index has to come through the stash; 2 in
    // place of 3 shows that it is not left over from the first.
    open(s::favorites_detail, spot(full_spot), true, 2);
    tap_favourite();
    EXPECT_EQ(app_.stash.row_index, 2);
    harness_.key(Key::back);
    harness_.advance(300);
    expect_back_on_list(s::favorites_home, true);
    EXPECT_EQ(arrivals_.back().row_index, 2);
}

TEST_F(WaysBack, TheSearchVariantGoesToTheSearchByNameWithNoTitleBar) {
    // Reached from a spots list through the search button: the way back still leads to the
    // search screen, not to the screen before it.
    go_to_list(s::spots_list);
    // For the search detail open_from gathers no title bar, which is why none is expected at the
    // end.
    open_from(s::search_home, s::search_detail, spot(full_spot));
    tap_favourite();
    EXPECT_FALSE(app_.stash.row_index);
    harness_.tap(*find("btn_back"));
    harness_.advance(300);
    ASSERT_FALSE(arrivals_.empty());
    EXPECT_EQ(arrivals_.back().screen, s::search_home);
    EXPECT_EQ(arrivals_.back().btn_fav, button_);
    EXPECT_EQ(arrivals_.back().is_favorito, true);
    EXPECT_FALSE(arrivals_.back().top_bar_group);
    EXPECT_FALSE(arrivals_.back().row_index);

    // The second round returns by a swipe from 60 to 260. Nothing is tapped, so the state of true
    // comes from the save of the first round.
    open(s::search_detail, spot(full_spot), true, std::nullopt, false);
    harness_.drag(60, 300, 260, 300, 200);
    harness_.advance(500);
    EXPECT_EQ(arrivals_.back().screen, s::search_home);
    EXPECT_EQ(arrivals_.back().is_favorito, true);
}

class Menu : public DetailTest {
protected:
    // Counts the requests and opens nothing. It reports itself as shut each time, so no key press
    // is taken as meant for an open menu.
    struct CountingMenu final : guide::shell::MenuControl {
        void show_side_menu() override { ++toggles; }
        [[nodiscard]] bool is_open() const override { return false; }
        int toggles = 0;
    } menu_;
};

TEST_F(Menu, OpensTheSideMenuExceptOnTheSearchVariant) {
    app_.menu = &menu_;
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    harness_.key(Key::menu);
    EXPECT_EQ(menu_.toggles, 1);
    open_from(s::favorites_home, s::favorites_detail, spot(full_spot), 1);
    harness_.key(Key::menu);
    EXPECT_EQ(menu_.toggles, 2);
    open_from(s::search_home, s::search_detail, spot(full_spot));
    harness_.key(Key::menu);
    // The count stays at 2, because the search variant ignores the key.
    EXPECT_EQ(menu_.toggles, 2);
    // The app holds a plain pointer to a member of this class, which is destroyed before the
    // harness in the base class, so it is cleared while both still live.
    app_.menu = nullptr;
}

class MapAndCall : public DetailTest {
protected:
    /// A spot whose rows lie in sight without scrolling.
    std::shared_ptr<Row> short_spot() {
        auto poi = spot(full_spot);
        // Only the English columns are changed, as these tests run in English.
        poi->set("description_en", std::string("Short."));
        poi->set("curiosity_en", std::string());
        return poi;
    }
    /// Opens a short spot with a phone number and taps its phone row: the call alert is up.
    void tap_the_phone_row() {
        auto poi = short_spot();
        poi->set("phone_number", std::string("+351 (291) 400-110"));
        open_from(s::spots_list, s::spots_detail, poi);
        // The phone row may lie below the visible part, and a tap has to land on a place in sight.
        scroll_to_end();
        harness_.tap(*find("info_phone"));
        harness_.advance(100);
    }
    void scroll_to_end() {
        const auto scroll = find_as<platform::widgets::ScrollView>("scroll_area");
        scroll->scroll_to_position(0, scroll->scroll_height());
        harness_.advance(100);
    }
};

TEST_F(MapAndCall, TheMapButtonAndTheAddressRowOpenTheMapForTheSpot) {
    const auto poi = short_spot();
    open_from(s::spots_list, s::spots_detail, poi);
    // Each tap adds one target through the fixture's recorder, so the count of 2 shows that both
    // controls work and neither fires twice.
    harness_.tap(*find("btn_map"));
    harness_.tap(*find("info_address"));
    harness_.advance(100);
    ASSERT_EQ(maps_opened_.size(), 2u);
    for (const auto& target : maps_opened_) {
        // The coordinates are converted back to degrees and compared without tolerance, so none of
        // the stored digits may be lost on the way.
        EXPECT_EQ(guide::services::degrees_of(target.lat), poi->number("latitude"));
        EXPECT_EQ(guide::services::degrees_of(target.long_), poi->number("longitude"));
        EXPECT_EQ(target.title, poi->text("designation_en"));
        EXPECT_EQ(target.subtitle, poi->text("address_street"));
    }
    EXPECT_EQ(harness_.current(), std::string(s::spots_detail));
}

TEST_F(MapAndCall, WhileTheCallAlertIsUpBackCancelsItAndMenuStaysShut) {
    tap_the_phone_row();
    ASSERT_TRUE(harness_.alert());
    // The menu key has to be ignored for as long as the alert waits for an answer.
    harness_.key(Key::menu);
    harness_.advance(400);
    EXPECT_FALSE(app_.side_menu_open());
    harness_.key(Key::back);
    harness_.advance(100);
    EXPECT_FALSE(harness_.alert()) << "Back answers the alert as its Cancel";
    EXPECT_EQ(harness_.current(), std::string(s::spots_detail));
    // The first Back was used up by the alert; only this second one leaves the screen.
    harness_.key(Key::back);
    harness_.advance(600);
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));
    EXPECT_FALSE(harness_.alert());
    EXPECT_TRUE(harness_.urls().empty()) << "nothing was dialled";
}

TEST_F(MapAndCall, ThePhoneRowAsksThenDialsTheNumberWithoutSpaces) {
    tap_the_phone_row();
    auto alert = harness_.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "CalvessaLumivar");
    EXPECT_EQ(alert->message, app_.tr("Call POI"));
    // The order matters, since the answers below are given by index: 0 is Cancel and 1 is Call.
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{app_.tr("Cancel"), app_.tr("Call")}));
    harness_.driver().answer_alert(0);
    harness_.advance(100);
    EXPECT_TRUE(harness_.urls().empty()) << "Cancel does nothing";

    // After a Cancel the row must still work, so the same tap has to raise a new alert.
    harness_.tap(*find("info_phone"));
    harness_.advance(100);
    harness_.driver().answer_alert(1);
    harness_.advance(100);
    // Both spaces of "+351 (291) 400-110" are gone, while the plus sign, brackets and hyphen stay.
    EXPECT_EQ(harness_.urls(), std::vector<std::string>{"tel:+351(291)400-110"});
    EXPECT_EQ(harness_.current(), std::string(s::spots_detail));
}

// What the probe saw handed to the dialler: the row still shows the number as stored, but a
// tap on it offers no call.
TEST_F(MapAndCall, ANumberTheDiallerWouldMisreadOffersNoCall) {
    // Each sample fails in its own way: letters and punctuation, another scheme, the star and hash
    // of dialler codes, the parts of a query, a mark that reverses the reading direction, and
    // digits alone but 200,000 of them.
    for (const std::string& phone : std::vector<std::string>{
             "291400222;rm-rf~", "javascript:alert(1)", "*2767*3855#", "291?body=x&to=evil",
             "291\u202e222004", std::string(200'000, '1')}) {
        auto poi = short_spot();
        poi->set("phone_number", phone);
        open_from(s::spots_list, s::spots_detail, poi);
        scroll_to_end();
        const auto row = find("info_phone");
        // The row must exist before the tap, otherwise a missing alert would prove nothing. The
        // text is cut to 40 characters to keep the long sample out of the failure message.
        ASSERT_TRUE(row) << phone.substr(0, 40);
        harness_.tap(*row);
        harness_.advance(100);
        EXPECT_FALSE(harness_.alert()) << phone.substr(0, 40);
    }
    // Checked once after the loop, as the list of opened addresses covers all the samples.
    EXPECT_TRUE(harness_.urls().empty());
}

} // namespace
} // namespace detail_test
