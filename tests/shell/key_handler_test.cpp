/*
 * Checks which hardware key does what, depending on the screen, the open overlays and whether
 * input is held. The fixture builds an app whose screens are recording ones, and plugs in a fake
 * menu and a fake map that count calls. A test goes to some screens, sends a key and then reads
 * the current screen, the counters and the log of what each screen entered with. Back and Menu act
 * on release and volume on press, so the two kinds need different helpers.
 */
#include "fake_screens.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

namespace {

using platform::input::Key;
using platform::input::KeyPhase;
using testing_support::Harness;
namespace s = guide::screens;

class FakeMenu final : public guide::shell::MenuControl {
public:
    // One call both opens and closes, as the app has no separate call for closing, so `toggles`
    // counts both directions.
    void show_side_menu() override {
        ++toggles;
        open = !open;
    }
    [[nodiscard]] bool is_open() const override { return open; }
    int toggles = 0;
    bool open = false;
};

class FakeMap final : public guide::shell::MapControl {
public:
    [[nodiscard]] bool is_open() const override { return open; }
    // Leaves `open` false, as the key rule asks is_open() on every Back: the next one has to reach
    // the screen.
    void close_map_overlay_func2() override {
        ++closes;
        open = false;
    }
    bool open = false;
    int closes = 0;
};

class KeyHandler : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so `entered_` must stay above `harness_`,
    // whose options refer to it, and `harness_` above `app_`, which refers into it.
    KeyHandler() : harness_(options()), app_(harness_.app()) {
        app_.menu = &menu_;
        app_.map = &map_;
    }

    testing_support::HarnessOptions options() {
        testing_support::HarnessOptions o;
        o.modules = testing_support::recording_screens(entered_);
        return o;
    }

    // Each move gets one frame to finish before the next is asked for; app_.goToScreen without an
    // effect needs no longer.
    void go(std::initializer_list<std::string_view> screens) {
        for (const auto name : screens) {
            app_.goToScreen(name);
            harness_.advance(platform::anim::Clock::frame_ms);
        }
    }
    // Presses and lets go, then waits 300 ms so that a move started by the key is over when the
    // test looks.
    void release(Key key) {
        harness_.key(key, KeyPhase::down);
        harness_.key(key, KeyPhase::up);
        harness_.advance(300);
    }

    std::vector<std::string> entered_;
    Harness harness_;
    FakeMenu menu_;
    FakeMap map_;
    guide::shell::App& app_;
};

TEST_F(KeyHandler, BackOnHomeEndsTheApp) {
    release(Key::back);
    EXPECT_TRUE(harness_.device().exit_requested());
}

TEST_F(KeyHandler, BackOnASectionRootGoesHomeWithOtherScreensDiscarded) {
    for (const auto root :
         {s::spots_list, s::where_home, s::vips_home, s::guides_home, s::favorites_home}) {
        // Each round starts from home, where the Back of the round before ended, and puts a second
        // screen under the root so that there is something to discard.
        go({s::spots_home, root});
        release(Key::back);
        EXPECT_EQ(harness_.current(), std::string(s::home)) << root;
        // Everything but the root was discarded before the move (the home screen discards the
        // root itself once it has entered).
        const auto built = harness_.runtime().scenes().built_names();
        EXPECT_FALSE(harness_.runtime().scenes().built(std::string(s::spots_home))) << root;
        EXPECT_EQ(built.size(), 2u) << root;
        ASSERT_TRUE(app_.bg) << root;
        EXPECT_FALSE(harness_.device().exit_requested());
    }
}

TEST_F(KeyHandler, BackWithTheMenuOpenOnlyClosesTheMenu) {
    go({s::where_home});
    menu_.show_side_menu();
    release(Key::back);
    // One toggle is the opening above, the other is Back closing the menu.
    EXPECT_EQ(menu_.toggles, 2);
    EXPECT_EQ(harness_.current(), std::string(s::where_home));
    release(Key::back); // now acts on the screen
    EXPECT_EQ(harness_.current(), std::string(s::home));
}

TEST_F(KeyHandler, BackWithTheMapOpenOnlyClosesTheMap) {
    go({s::where_home});
    map_.open = true;
    release(Key::back);
    EXPECT_EQ(map_.closes, 1);
    EXPECT_EQ(harness_.current(), std::string(s::where_home));
    release(Key::back);
    EXPECT_EQ(harness_.current(), std::string(s::home));
}

TEST_F(KeyHandler, BackOnTheSearchReturnsWhereItWasOpenedAndDiscardsIt) {
    go({s::where_home, s::search_home});
    release(Key::back);
    // Home and the opener remain, in that order: the search leaves the history as well as being
    // discarded.
    EXPECT_EQ(harness_.history(),
              (std::vector<std::string>{std::string(s::home), std::string(s::where_home)}));
    EXPECT_FALSE(harness_.runtime().scenes().built(std::string(s::search_home)));
}

TEST_F(KeyHandler, BackOnTheSearchDetailGoesToTheSearchByNameWithTheStash) {
    go({s::where_home, s::search_home, s::search_detail});
    app_.stash.btn_fav = platform::display::Group::create();
    app_.stash.is_favorito = true;
    release(Key::back);
    EXPECT_EQ(harness_.current(), std::string(s::search_home));
    // The recording screen adds " btn_fav" when its parameters carry the button, so the log shows
    // what was handed over and not just where Back led.
    EXPECT_EQ(entered_.back(), std::string(s::search_home) + " btn_fav");
    EXPECT_FALSE(app_.stash.btn_fav);
}

TEST_F(KeyHandler, BackOnADetailHandsTheStashAndTheTopBarGroupBackOnce) {
    go({s::spots_home, s::spots_list, s::spots_detail});
    app_.top_bar_group = platform::display::Group::create();
    harness_.runtime().stage().root().insert(app_.top_bar_group);
    app_.stash.btn_fav = platform::display::Group::create();
    // False here and true in the test before: the button is handed back in both cases, so it is
    // the button itself that decides, not this flag.
    app_.stash.is_favorito = false;
    release(Key::back);
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));
    // The detail is an inner screen, so Back runs the base class's rule and not an override of the
    // recording screen.
    EXPECT_EQ(entered_.back(), std::string(s::spots_list) + " btn_fav top_bar_group");
    // The title bar lies in front of the screens it stays still over.
    const auto& root = harness_.runtime().stage().root();
    EXPECT_GT(root.index_of(*app_.top_bar_group),
              root.index_of(harness_.runtime().stage().screen_layer()));

    // Nothing toggled on the next detail: Back passes no button.
    go({s::spots_detail});
    // The first Back emptied the stash but left app_.top_bar_group set, so the group is handed
    // over again without the button.
    release(Key::back);
    EXPECT_EQ(entered_.back(), std::string(s::spots_list) + " top_bar_group");
}

TEST_F(KeyHandler, MenuTogglesTheMenuExceptWhereItHasNone) {
    struct Case {
        std::string_view screen;
        bool map_open;
        int toggles;
    };
    // The last case repeats the screen of the first with the map open: 1 toggle becomes 0, so the
    // map alone makes the difference.
    for (const Case c : {Case{s::where_home, false, 1}, Case{s::spots_detail, false, 1},
                         Case{s::home, false, 0}, Case{s::search_home, false, 0},
                         Case{s::search_detail, false, 0}, Case{s::where_home, true, 0}}) {
        go({c.screen});
        map_.open = c.map_open;
        // Both are reset because a round that toggles leaves the fake menu open for the next.
        menu_.toggles = 0;
        menu_.open = false;
        release(Key::menu);
        EXPECT_EQ(menu_.toggles, c.toggles) << c.screen << (c.map_open ? " with the map" : "");
    }
}

TEST_F(KeyHandler, BackAndMenuDoNothingWhileAHoldIsOutAMoveRunsOrOnPress) {
    go({s::where_home});
    {
        const auto hold = app_.hold_input();
        // A second copy of the same hold: input stays blocked until both are gone at the end of
        // this block.
        const auto same_hold = hold;
        release(Key::back);
        release(Key::menu);
        EXPECT_EQ(harness_.current(), std::string(s::where_home));
        EXPECT_EQ(menu_.toggles, 0);
    }
    EXPECT_TRUE(app_.input_free()) << "a hold dropped with its last copy lets go";
    auto released = app_.hold_input();
    auto copy = released;
    released.release();
    EXPECT_FALSE(copy.active()) << "a release on one copy ends the hold";
    EXPECT_TRUE(app_.input_free());

    app_.goToScreen(s::vips_home, platform::scenes::Effect::slide_from_right, 200);
    // Half of the 200 ms slide, so the whole press and release below falls inside it; the 300 ms
    // that release() waits then let the slide end.
    harness_.advance(100);
    EXPECT_FALSE(app_.input_free());
    release(Key::back);
    harness_.advance(300);
    EXPECT_EQ(harness_.current(), std::string(s::vips_home)) << "Back during the slide is ignored";

    // Presses without a release, with nothing else blocking input: neither key may act yet.
    harness_.key(Key::back, KeyPhase::down);
    harness_.key(Key::menu, KeyPhase::down);
    harness_.advance(300);
    EXPECT_EQ(harness_.current(), std::string(s::vips_home));
    EXPECT_EQ(menu_.toggles, 0);
}

TEST_F(KeyHandler, VolumeStepsByATenthWithinItsRangeOnPressOnly) {
    auto& device = harness_.device();
    // Ten steps of a tenth span the whole range, so the volume ends at 0 whatever it was at the
    // start.
    for (int i = 0; i < 10; ++i)
        harness_.key(Key::volume_down, KeyPhase::down);
    EXPECT_EQ(device.volume(), 0.0f);
    harness_.key(Key::volume_down, KeyPhase::down);
    EXPECT_EQ(device.volume(), 0.0f);
    harness_.key(Key::volume_up, KeyPhase::up);
    EXPECT_EQ(device.volume(), 0.0f);
    // Two presses more than the ten that are needed: the volume must stop at 1 and not run on to
    // 1.2.
    for (int i = 0; i < 12; ++i)
        harness_.key(Key::volume_up, KeyPhase::down);
    EXPECT_EQ(device.volume(), 1.0f);
    // Volume acts even while a move runs, and the key never reaches the system.
    const auto hold = app_.hold_input();
    harness_.key(Key::volume_down, KeyPhase::down);
    // 1 less a tenth; the tolerance is there because 0.1 has no exact float.
    EXPECT_NEAR(device.volume(), 0.9f, 1e-6);
}

} // namespace
