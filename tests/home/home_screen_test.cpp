/*
 * Starts the app headless on its home screen and checks the tiles, the favourites button, the
 * shared background and the top bar as the user moves to a section and comes back. A tap starts a
 * move and h.advance then runs it on, so the checks depend on the times given: 400 ms into a
 * section and 200 ms back home, usually with one frame more. Most tests build the harness from
 * section_options with a SectionLog. The later ones use the app's own modules, once with sections
 * that have no screens, to see how home behaves with real or absent targets.
 */
#include "guide/shell/home_screen.hpp"
#include "platform/widgets/button.hpp"
#include "shell_menu/section_screens.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::input::Key;
using platform::widgets::Button;
using testing_support::Harness;
using testing_support::SectionLog;
namespace s = guide::screens;

// Added to many waits because the first frame of a move only starts it. A 400 ms fade stands at
// exactly one half after frame + 200, not after 200.
constexpr double frame = platform::anim::Clock::frame_ms;

// Gives null both when nothing has the name and when the object is not a Button, so callers assert
// on the result before using it.
std::shared_ptr<Button> button(const Harness& h, const std::string& name) {
    return std::dynamic_pointer_cast<Button>(h.find(name));
}

// The order of the members matters: the harness is built from options made with the log, and app_
// refers to the app inside the harness. The log is therefore declared first and destroyed last.
class Home : public ::testing::Test {
protected:
    Home() : h_(testing_support::section_options(log_)), app_(h_.app()) {}

    // Presses and lifts a finger on an object, as a release of a button.
    void release_on(const std::string& name) { h_.tap(*h_.find(name)); }
    guide::shell::TopBar& bar() { return *guide::shell::top_bar_of(app_); }
    // Being hidden and being out of reach are checked apart, because the touch areas are objects
    // of their own with their own hit_testable flag.
    void expect_top_bar_hidden_and_untouchable() {
        for (const auto& object : bar().objects())
            EXPECT_FALSE(object->visible) << object->name;
        EXPECT_FALSE(bar().menu_home_touch_handler->hit_testable);
        EXPECT_FALSE(bar().search_touch_handler->hit_testable);
    }

    SectionLog log_;
    Harness h_;
    guide::shell::App& app_;
};

// The language is fixed when a harness is built, so each one needs a new harness. For vips in
// Portuguese the paths are assets/img/bt_vips_pt.png and, while pressed,
// assets/img/bt_vips_hover_pt.png.
TEST(HomeTiles, PicturesFollowTheInterfaceLanguage) {
    for (const std::string lang : {"pt", "en", "es"}) {
        SCOPED_TRACE(lang);
        SectionLog log;
        Harness h(testing_support::section_options(log, lang));
        for (const std::string section : {"spots", "where", "vips", "guides"}) {
            const auto tile = button(h, "tile_" + section);
            ASSERT_TRUE(tile) << section;
            EXPECT_EQ(tile->image_path(), "assets/img/bt_" + section + "_" + lang + ".png");
            EXPECT_EQ(tile->pressed_image_path(),
                      "assets/img/bt_" + section + "_hover_" + lang + ".png");
        }
    }
}

TEST(HomeTiles, StandInATwoByTwoGridAtTheBottomOfTheVisibleArea) {
    struct Place {
        const char* tile;
        float x, bottom;
    };
    for (const std::string device : {"phone", "android-tall", "tablet"}) {
        SCOPED_TRACE(device);
        SectionLog log;
        Harness h(testing_support::section_options(log, "en", device));
        const auto area = h.app().stage().visible_area();
        // The grid hangs from the bottom of the visible area, so only the vertical places change
        // with the device. The lower row ends 20 points above that bottom, and the upper row ends
        // one tile height (116) and a gap of 10 above the lower one's end. With the area's bottom
        // at 480, that gives 460 and 334.
        const float lower_bottom = area.bottom() - 20;
        const float upper_bottom = lower_bottom - 116 - 10;
        for (const auto& p :
             {Place{"tile_spots", 85, upper_bottom}, Place{"tile_where", 235, upper_bottom},
              Place{"tile_vips", 85, lower_bottom}, Place{"tile_guides", 235, lower_bottom}}) {
            const auto tile = h.find(p.tile);
            ASSERT_TRUE(tile) << p.tile;
            EXPECT_FLOAT_EQ(tile->x, p.x) << p.tile;
            EXPECT_FLOAT_EQ(platform::display::yMax(*tile), p.bottom) << p.tile;
            EXPECT_EQ(tile->width(), 140);
            EXPECT_EQ(tile->height(), 116);
        }
        // Unlike the tiles, this button has no language in its picture's name. It keeps 10 points
        // from the right edge and 10 from the status bar.
        const auto fav = button(h, "btn_fav_home");
        ASSERT_TRUE(fav);
        EXPECT_EQ(fav->image_path(), "assets/img/fav_home.png");
        EXPECT_EQ(fav->pressed_image_path(), "assets/img/fav_home_press.png");
        EXPECT_EQ(fav->width(), 30);
        EXPECT_FLOAT_EQ(platform::display::xMax(*fav), area.right() - 10);
        EXPECT_FLOAT_EQ(platform::display::yMin(*fav),
                        area.y + h.app().stage().status_bar_height() + 10);
    }
}

// Goes out and back once for each of the five buttons in a single harness, so every round after
// the first also tests a home screen that was entered again.
TEST_F(Home, EveryReleaseRemovesTheFavouritesButtonAndMovesToItsSection) {
    struct Case {
        const char* object;
        std::string_view target;
    };
    for (const auto& c : {Case{"tile_spots", s::spots_home}, Case{"tile_where", s::where_home},
                          Case{"tile_vips", s::vips_home}, Case{"tile_guides", s::guides_home},
                          Case{"btn_fav_home", s::favorites_home}}) {
        SCOPED_TRACE(c.object);
        ASSERT_TRUE(h_.find("btn_fav_home"));
        release_on(c.object);
        // No time has passed since the release: the button goes and the current screen changes at
        // once, before the move is animated.
        EXPECT_FALSE(h_.find("btn_fav_home"));
        EXPECT_EQ(h_.current(), std::string(c.target));
        h_.advance(400 + frame);
        EXPECT_FALSE(log_.had_top_bar_group[std::string(c.target)]);
        // Home again, built afresh with its favourites button.
        h_.key(Key::back);
        h_.advance(200 + frame);
        ASSERT_EQ(h_.current(), std::string(s::home));
    }
}

// Follows the background through both kinds of move. For the spots it stays the root's first child
// and the same object afterwards. For the others it is put into home's own view on release, fades
// with that view, and is let go at the end.
TEST_F(Home, TheBackgroundStaysBehindForTheSpotsAndFadesOutForTheOthers) {
    const auto bg = app_.bg;
    ASSERT_TRUE(bg);
    auto& root = app_.stage().root();
    EXPECT_EQ(bg->parent(), &root);
    EXPECT_EQ(root.index_of(*bg), 0u);

    release_on("tile_spots");
    h_.advance(frame);
    EXPECT_EQ(bg->parent(), &root);
    h_.advance(400);
    EXPECT_EQ(app_.bg, bg);
    EXPECT_TRUE(bg->visible_on_screen());
    expect_top_bar_hidden_and_untouchable();

    h_.key(Key::back);
    h_.advance(200 + frame);
    // A plain pointer to the scene, used only while the fade is still running. The checks after
    // the fade go through app_ and fresh instead.
    const auto* home = app_.runtime().scenes().find(std::string(s::home));
    ASSERT_NE(home, nullptr);
    // Taken again after coming home, and held here so that its parent can still be checked once
    // the app has dropped it.
    const auto fresh = app_.bg;
    ASSERT_TRUE(fresh);
    release_on("tile_where");
    EXPECT_EQ(fresh->parent(), &home->view());
    // Index 0 keeps the background behind the tiles now that they share a parent.
    EXPECT_EQ(home->view().index_of(*fresh), 0u);
    h_.advance(frame + 200);
    EXPECT_FLOAT_EQ(home->view().alpha, 0.5f); // fading out, background and all
    h_.advance(200);
    EXPECT_FALSE(app_.bg);
    EXPECT_FALSE(fresh->parent());
}

// Checks the top bar at home, in a section and at home again. At home the buttons are switched off
// where they are, not taken out of their layer, so the section only has to switch them on.
TEST_F(Home, TheTopBarButtonsAreHiddenAndUntouchableHereAndBackElsewhere) {
    expect_top_bar_hidden_and_untouchable();
    for (const auto& object : bar().objects())
        EXPECT_EQ(object->parent(), bar().chrome().get());
    for (const auto& area : {bar().menu_home_touch_handler, bar().search_touch_handler}) {
        // Probes a point 2 points inside the area's corner. Other objects may be hit there, so the
        // test looks only for the area itself among the hits.
        const auto b = area->world_bounds();
        const auto hits = app_.runtime().touches().hit_test({b.x + 2, b.y + 2}, false);
        EXPECT_EQ(std::find(hits.begin(), hits.end(), area), hits.end()) << area->name;
    }
    // Goes beyond the flags: a real tap on the spot, with time for a menu to slide in, must change
    // nothing.
    h_.tap(*bar().menu_home_touch_handler);
    h_.advance(500);
    EXPECT_FALSE(app_.side_menu_open());
    EXPECT_EQ(h_.current(), std::string(s::home));

    release_on("tile_vips");
    h_.advance(400 + frame);
    for (const auto& object : bar().objects())
        EXPECT_TRUE(object->visible) << object->name;
    EXPECT_TRUE(bar().search_touch_handler->hit_testable);
    h_.tap(*bar().menu_home_touch_handler);
    h_.advance(200);
    EXPECT_TRUE(app_.side_menu_open());

    // Home by the logo: the buttons are hidden again, still on their chrome layer.
    h_.tap(*h_.find("calvessa_logo"));
    h_.advance(200 + frame);
    expect_top_bar_hidden_and_untouchable();
    for (const auto& object : bar().objects())
        EXPECT_EQ(object->parent(), bar().chrome().get());
}

TEST_F(Home, TheTopBarButtonsFadeInWithTheSectionAndNeverChangeHands) {
    // Kept from before the move, so that the last loop can tell whether the buttons are still on
    // the very same layer after a trip to a section and back.
    const auto chrome = bar().chrome();
    release_on("tile_where");
    // Halfway through the 400 ms move. The limits are wide because only a fade in progress is to
    // be shown, not its exact value, whereas the end value must be exactly 1.
    h_.advance(200);
    EXPECT_GT(chrome->alpha, 0.2f);
    EXPECT_LT(chrome->alpha, 0.8f);
    h_.advance(200 + frame);
    EXPECT_EQ(chrome->alpha, 1.0f);
    h_.key(Key::back);
    h_.advance(200 + frame);
    ASSERT_EQ(h_.current(), std::string(s::home));
    expect_top_bar_hidden_and_untouchable();
    for (const auto& object : bar().objects())
        EXPECT_EQ(object->parent(), chrome.get()) << object->name;
}

// The menu key is tried first and must leave the app running. Back then asks the device to exit at
// once, with no time advanced in between.
TEST_F(Home, BackEndsTheAppAndMenuDoesNothing) {
    h_.key(Key::menu);
    h_.advance(300);
    EXPECT_FALSE(app_.side_menu_open());
    EXPECT_FALSE(h_.find("group_menu")->visible);
    EXPECT_FALSE(h_.device().exit_requested());
    h_.key(Key::back);
    EXPECT_TRUE(h_.device().exit_requested());
}

TEST_F(Home, EnteringDiscardsEveryOtherScreen) {
    release_on("tile_guides");
    h_.advance(400 + frame);
    // Visits a second section without going home first, so that home is entered from a section
    // which was itself reached from another.
    app_.goToScreen(s::where_home);
    h_.advance(frame);
    app_.goToScreen(s::home, platform::scenes::Effect::cross_fade, 200);
    h_.advance(frame);
    // Input stays locked for the length of the cross-fade. Once it is free, the whole list of
    // built screens is compared, so any single leftover fails the test.
    EXPECT_FALSE(app_.input_free());
    h_.advance(200);
    EXPECT_TRUE(app_.input_free());
    EXPECT_EQ(app_.runtime().scenes().built_names(),
              std::vector<std::string>{std::string(s::home)});
}

TEST_F(Home, ASecondReleaseDuringTheMoveIsIgnored) {
    release_on("tile_where");
    // One frame into the move the home view is still fading, so the second tile can be found and
    // tapped. The history must then hold home and the first target only, with no trace of the
    // second.
    h_.advance(frame);
    release_on("tile_vips");
    h_.advance(400 + frame);
    EXPECT_EQ(h_.history(),
              (std::vector<std::string>{std::string(s::home), std::string(s::where_home)}));
}

TEST(HomeWithoutItsSections, AReleaseLogsAndTheHomeScreenStaysWhole) {
    // The app's own modules with sections described but no section screen registered.
    testing_support::HarnessOptions options;
    options.modules = guide::app_modules();
    // Replaces the whole registration step, so home is the only screen there is. The two sections
    // below bring their tiles but nothing to go to.
    options.modules->register_screens = [](guide::shell::App& app) {
        guide::shell::register_home(app);
        // The picture is only the start of a path, to be completed with the language and .png, as
        // in assets/img/bt_vips_en.png.
        app.add_section(
            {.key = "vips",
             .root = s::vips_home,
             .home_tile = guide::shell::HomeTile{.name = "tile_vips",
                                                 .picture = "assets/img/bt_vips_",
                                                 .pressed_picture = "assets/img/bt_vips_hover_",
                                                 .cell = guide::shell::HomeCell{-1, 1}}});
        // With per_language off, the picture must be the complete path, extension included.
        app.add_section(
            {.key = "favorites",
             .root = s::favorites_home,
             .home_tile = guide::shell::HomeTile{.name = "btn_fav_home",
                                                 .picture = "assets/img/fav_home.png",
                                                 .pressed_picture = "assets/img/fav_home_press.png",
                                                 .per_language = false}});
    };
    Harness h(options);
    // Created before the tap, so that the lines written during the failed move are collected.
    testing_support::LogLines log;
    h.tap(*h.find("tile_vips"));
    h.advance(500);
    EXPECT_TRUE(log.contains("assets.scripts.vips.home"));
    EXPECT_EQ(h.current(), std::string(s::home));
    // A release that succeeds removes this button and, for vips, moves the background into home's
    // view. Neither may happen when the target does not exist, or home would be left incomplete.
    EXPECT_TRUE(h.find("btn_fav_home"));
    ASSERT_TRUE(h.app().bg);
    EXPECT_EQ(h.app().bg->parent(), &h.app().stage().root());
}

TEST(HomeScreenshots, InEachInterfaceLanguage) {
    for (const std::string lang : {"pt", "en", "es"}) {
        SectionLog log;
        Harness h(testing_support::section_options(log, lang));
        const auto shot = h.screenshot("home_" + lang);
        // The tile's picture (its icon and words) over the background, which differs above it.
        const auto spots = h.find("tile_spots")->world_bounds();
        // A strip 40 points high that ends 20 points above the tile, so it shows background only.
        const platform::display::Rect above{spots.x, spots.y - 60, spots.width, 40};
        EXPECT_TRUE(testing_support::differs(shot.mean(spots), shot.mean(above))) << lang;
        // The means could also differ with a flat tile, so a minimum number of colours asks for a
        // real picture.
        EXPECT_GT(shot.colours(spots), 50u) << lang;
    }
}

TEST(HomeScreenshots, TheBackgroundFillsEveryProfileWithoutASeam) {
    using testing_support::differs;
    for (const std::string device : {"phone", "android-tall", "tablet"}) {
        SCOPED_TRACE(device);
        SectionLog log;
        Harness h(testing_support::section_options(log, "en", device));
        const auto shot = h.screenshot("home_background_" + device);
        const auto area = h.app().stage().visible_area();
        // Points across the visible width, half a point apart; a row of colours per point down.
        std::vector<float> across;
        // Starts a quarter of a point in, so that the samples lie inside the area and not on its
        // edge.
        for (float x = area.x + 0.25f; x < area.right(); x += 0.5f)
            across.push_back(x);
        const auto row = [&](float y) {
            std::vector<testing_support::Rgb> colours;
            for (const float x : across)
                colours.push_back(shot.at({x, y}));
            return colours;
        };
        // A colour within 3 of black counts as black. Dividing by a double keeps the share a
        // fraction, where whole numbers would round it down to 0.
        const auto black_share = [&](const std::vector<testing_support::Rgb>& colours) {
            return std::ranges::count_if(colours, [](auto c) { return !differs(c, {}, 3); }) /
                   static_cast<double>(colours.size());
        };
        // No black band: the first and last rows of the visible area show the picture.
        EXPECT_LT(black_share(row(area.y + 0.25f)), 0.05);
        EXPECT_LT(black_share(row(area.bottom() - 0.25f)), 0.05);
        // No seam: no two neighbouring rows differ across (nearly) the whole width. The tiles
        // leave their margins and the gap between them, so their edges are not seams.
        auto above = row(area.y + 0.25f);
        // Compares each row with the one half a point above it, which is carried along in above,
        // so every pair is read only once.
        for (float y = area.y + 0.75f; y < area.bottom(); y += 0.5f) {
            const auto here = row(y);
            std::size_t changed = 0;
            for (std::size_t i = 0; i < here.size(); ++i)
                changed += differs(above[i], here[i], 24);
            // On a width of 320 points, two tiles of 140 change at most 280 / 320 = 87.5% of the
            // samples where their edges lie, which stays under the limit. A seam across the
            // background changes nearly all of them.
            EXPECT_LT(changed, here.size() * 95 / 100) << "a seam under y = " << y;
            above = here;
        }
    }
}

} // namespace

namespace {

// With the app's own spot categories and spots list screens.
TEST(HomeWithTheSpotsSection, TheBackgroundAndHiddenButtonsPassToTheSpotCategories) {
    Harness h;
    auto& app = h.app();
    const auto bg = app.bg;
    ASSERT_TRUE(bg);
    h.tap(*h.find("tile_spots"));
    // Halfway through the 400 ms move to the categories, when the background must still be the
    // root's child and on screen.
    h.advance(frame + 200);
    EXPECT_EQ(bg->parent(), &app.stage().root()); // visible behind the zoom
    EXPECT_TRUE(bg->visible_on_screen());
    h.advance(200);
    EXPECT_EQ(h.current(), std::string(s::spots_home));
    EXPECT_EQ(app.bg, bg);
    // The category screen keeps the two buttons hidden, unlike the section screens in the tests
    // above.
    EXPECT_FALSE(h.find("menu_home_btn")->visible);
    EXPECT_FALSE(h.find("search_btn")->visible);
}

TEST(HomeWithTheSpotsSection, ScreenshotOfTheSideMenuOverTheSpotsList) {
    Harness h;
    h.tap(*h.find("tile_spots"));
    h.advance(400 + frame);
    h.tap(*h.find("spots_cat1"));
    // Opening a category is a second move, shorter than the one from home, so the wait is 200 ms
    // and two frames.
    h.advance(200 + 2 * frame);
    ASSERT_EQ(h.current(), std::string(s::spots_list));
    // The same key does nothing on the home screen. Here it must open the side menu.
    h.key(Key::menu);
    h.advance(200);
    EXPECT_TRUE(h.app().side_menu_open());
    const auto shot = h.screenshot("side_menu_over_spots_list");
    const auto area = h.app().stage().visible_area();
    // Samples a block at the left edge, below the top bar, and asks for more than ten colours,
    // which a blank panel would not give.
    EXPECT_GT(shot.colours(platform::display::Rect{area.x, area.y + 80, 150, 200}), 10u);
}

} // namespace
