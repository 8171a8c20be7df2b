#include "guide/services/block_overlay.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/text_field.hpp"
#include "shell_menu/section_screens.hpp"

#include <gtest/gtest.h>

namespace {

using platform::display::Color;
using platform::display::DisplayObject;
using platform::display::RectShape;
using platform::display::Text;
using platform::input::Key;
using platform::input::KeyPhase;
using platform::input::TouchPhase;
using testing_support::Harness;
using testing_support::SectionLog;
namespace s = guide::screens;

constexpr double frame = platform::anim::Clock::frame_ms;

class SideMenu : public ::testing::Test {
protected:
    SideMenu() : h_(testing_support::section_options(log_)), app_(h_.app()) {}

    // Built afresh, as every move of the app to a section screen does, so that it holds the
    // top bar's buttons.
    void show(std::string_view screen) {
        app_.discard(screen);
        app_.goToScreen(screen);
        // A move only takes place with the next frame, so without this step the old screen would
        // still be showing.
        h_.advance(frame);
    }
    float layer_x() const { return app_.stage().screen_layer().x; }
    float chrome_x() const { return guide::shell::top_bar_of(app_)->chrome()->x; }
    std::shared_ptr<DisplayObject> group_menu() const { return h_.find("group_menu"); }
    std::shared_ptr<DisplayObject> catcher() const { return h_.find("handler_touch_menu"); }
    // The result is null both when the row is missing and when the object found is not a
    // rectangle, so one check covers the two.
    std::shared_ptr<RectShape> row(const std::string& key) const {
        return std::dynamic_pointer_cast<RectShape>(h_.find("menu_row_" + key));
    }
    void tap_home_button() { h_.tap(*h_.find("menu_home_touch_handler")); }
    void open_on(std::string_view screen) {
        show(screen);
        tap_home_button();
        h_.advance(200);
        ASSERT_TRUE(app_.side_menu_open());
    }
    std::vector<std::string> built() const { return app_.runtime().scenes().built_names(); }
    // The menu must have been opened before, because its rows are built on first opening and are
    // not found until then. The press lands on the row's centre, and a move event is sent only
    // when an offset is given.
    void press_row(const std::string& key, float dx, float dy) {
        const auto b = row(key)->world_bounds();
        const float x = b.x + b.width / 2, y = b.y + b.height / 2;
        h_.touch(TouchPhase::began, x, y);
        if (dx != 0 || dy != 0)
            h_.touch(TouchPhase::moved, x + dx, y + dy);
    }
    void release_row(const std::string& key, float dx, float dy) {
        const auto b = row(key)->world_bounds();
        h_.touch(TouchPhase::ended, b.x + b.width / 2 + dx, b.y + b.height / 2 + dy);
    }

    // Declared before the harness because the screens write to it by reference: it has to exist
    // before they are built and stay until they are gone.
    SectionLog log_;
    Harness h_;
    guide::shell::App& app_;
};

TEST_F(SideMenu, StartsClosedBehindTheScreenLayer) {
    const auto menu = group_menu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->visible);
    EXPECT_FALSE(catcher());
    EXPECT_EQ(layer_x(), 0);
    const auto& root = app_.stage().root();
    // Children with a lower index lie further back, so the screen layer hides the menu while it
    // rests at 0.
    EXPECT_LT(root.index_of(*menu), root.index_of(app_.stage().screen_layer()));
    EXPECT_EQ(menu->parent(), &root);
}

TEST_F(SideMenu, IsBuiltWhenFirstOpened) {
    app_.runtime().draw();
    EXPECT_FALSE(h_.find("calvessa_logo"));
    // The count is taken after a draw, so a logo or row icon loaded ahead of the first opening
    // would raise it above 6.
    EXPECT_EQ(app_.assets().pictures_decoded(), 6); // only the home screen's own
    open_on(s::where_home);
    EXPECT_TRUE(h_.find("calvessa_logo"));
    EXPECT_TRUE(h_.find("menu_row_spots"));
}

TEST_F(SideMenu, LogoAndRowsStandInTheirPlacesWithUpperCasedTexts) {
    open_on(s::where_home);
    const auto logo = h_.find("calvessa_logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->world_bounds().x, 0);
    EXPECT_EQ(logo->world_bounds().y, 20); // under the 20-point status bar
    EXPECT_EQ(logo->world_bounds().width, 156);
    EXPECT_EQ(logo->world_bounds().height, 82);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::display::Image>(logo)->path(),
              "assets/img/logo_menu.png");

    struct Case {
        std::string key, title, subtitle, icon;
    };
    const Case cases[] = {
        {"spots", "SPOTS", "FIND THE BEST PLACES", "assets/img/spots/ico_spots_topo.png"},
        {"where", "WHERE CAN I", "OUR SUGGESTIONS", "assets/img/where/ico_where_topo.png"},
        {"vips", "VIPS", "CALVESSA VIPS", "assets/img/vips/ico_vips_topo.png"},
        {"guides", "TOURIST GUIDES", "TAILOR-MADE TOURS",
         "assets/img/guides/ico_binoculos_topo.png"},
        {"favorites", "FAVOURITES", "FAVOURITES", "assets/img/favorites/ico_favoritos_topo.png"},
    };
    // The 20-point status bar and the 82-point logo put the first row at 102. Each row adds 50, so
    // the tops run 102, 152, 202, 252 and 302.
    float top = 102;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto r = row(c.key);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->world_bounds().x, 0);
        EXPECT_EQ(r->world_bounds().y, top);
        EXPECT_EQ(r->width(), 156);
        EXPECT_EQ(r->height(), 50);

        const auto icon =
            std::dynamic_pointer_cast<platform::display::Image>(h_.find("menu_icon_" + c.key));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->path(), c.icon);
        EXPECT_EQ(icon->width(), 19);
        EXPECT_EQ(icon->x, 20);
        EXPECT_EQ(icon->y, top + 23);

        const auto title = std::dynamic_pointer_cast<Text>(h_.find("menu_title_" + c.key));
        const auto subtitle = std::dynamic_pointer_cast<Text>(h_.find("menu_subtitle_" + c.key));
        ASSERT_TRUE(title && subtitle);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(subtitle->text(), c.subtitle);
        EXPECT_EQ(title->font_face(), "RobotoCondensed-Regular");
        EXPECT_EQ(title->font_size(), 14);
        EXPECT_EQ(subtitle->font_size(), 11);
        EXPECT_EQ(title->color(), (Color{1, 1, 1, 1}));
        // The icon is 19 wide and centred at x 20, so its right edge is at 29.5; a gap of 5 puts
        // the text at 34.5. The subtitle lines up with the same edge.
        EXPECT_FLOAT_EQ(platform::display::xMin(*title), 20 + 9.5f + 5);
        EXPECT_FLOAT_EQ(platform::display::xMin(*subtitle), platform::display::xMin(*title));
        EXPECT_FLOAT_EQ(title->y, top + 20);
        EXPECT_FLOAT_EQ(subtitle->y, platform::display::yMax(*title) + 5);
        top += 50;
    }
    // No row for the curiosities.
    EXPECT_FALSE(h_.find("menu_row_curiosities"));
}

TEST(SideMenuTexts, FollowTheInterfaceLanguageWithAccentedCapitals) {
    SectionLog log;
    Harness h(testing_support::section_options(log, "pt"));
    guide::shell::side_menu_of(h.app())->show_side_menu();
    // The accented letters show that upper-casing works on whole characters: a byte-by-byte
    // conversion of plain letters would leave the à of "à medida" small.
    EXPECT_TRUE(h.find_text("VIAGENS À MEDIDA"));
    EXPECT_TRUE(h.find_text("AS NOSSAS SUGESTÕES"));
    EXPECT_TRUE(h.find_text("ROTEIROS"));
}

TEST(TopBarPlaces, FollowTheVisibleAreaOnEveryDevice) {
    for (const std::string device : {"phone", "android", "tablet"}) {
        SCOPED_TRACE(device);
        SectionLog log;
        Harness h(testing_support::section_options(log, "en", device));
        const auto area = h.app().stage().visible_area();
        // The 22 is half of the 44-point title bar, which begins under the status bar, so the
        // buttons sit in the middle of the bar on every device.
        const float centre_y = area.y + h.app().stage().status_bar_height() + 22;
        const auto home = h.find("menu_home_btn");
        const auto home_area = h.find("menu_home_touch_handler");
        const auto search = h.find("search_btn");
        const auto search_area = h.find("search_touch_handler");
        ASSERT_TRUE(home && home_area && search && search_area);
        EXPECT_FLOAT_EQ(platform::display::xMin(*home), area.x + 10);
        EXPECT_FLOAT_EQ(home->y, centre_y);
        EXPECT_EQ(home->width(), 24);
        EXPECT_EQ(home->height(), 24);
        EXPECT_FLOAT_EQ(platform::display::xMax(*search), area.right() - 10);
        EXPECT_FLOAT_EQ(search->y, centre_y);
        EXPECT_EQ(search->width(), 30);
        for (const auto& [button, touch] : {std::pair{home, home_area}, {search, search_area}}) {
            // The touch areas are larger than the pictures but share their centres: 34 by 40
            // points for the 24-point home button, 40 by 40 for the 30-point search button.
            EXPECT_EQ(touch->width(), button->width() + 10);
            EXPECT_EQ(touch->height(), 40);
            EXPECT_FLOAT_EQ(touch->x, button->x);
            EXPECT_FLOAT_EQ(touch->y, button->y);
        }
        // The side menu hugs the visible left edge.
        guide::shell::side_menu_of(h.app())->show_side_menu();
        EXPECT_FLOAT_EQ(h.find("menu_row_spots")->world_bounds().x, area.x);
    }
}

TEST_F(SideMenu, OpensAndClosesWithTheSlideAndTheBlockOverlayWhileClosing) {
    struct Case {
        const char* name;
        std::function<void()> open, close;
    };
    auto tap_home = [this] { tap_home_button(); };
    auto menu_key = [this] { h_.key(Key::menu); };
    auto back_key = [this] { h_.key(Key::back); };
    // The point (250, 300) is right of the menu's 156 points and below the title bar, so the tap
    // lands on the touch catcher.
    auto tap_uncovered = [this] { h_.tap(250, 300); };
    const Case cases[] = {
        {"home button twice", tap_home, tap_home},
        {"menu key twice", menu_key, menu_key},
        {"home button then back", tap_home, back_key},
        {"menu key then a tap on the uncovered screen", menu_key, tap_uncovered},
    };
    show(s::where_home);
    // The cases share one app and one screen, with no reset between them, so each has to end with
    // the menu fully closed for the next to start correctly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_TRUE(group_menu()->visible);
        EXPECT_TRUE(catcher());
        EXPECT_TRUE(app_.input_held());
        h_.advance(100);
        // Halfway through the 200 ms slide the layer has covered half of its 156 points, in both
        // directions.
        EXPECT_FLOAT_EQ(layer_x(), 78);
        EXPECT_FLOAT_EQ(chrome_x(), 78) << "the top bar's buttons move with the screens";
        h_.advance(100);
        EXPECT_FLOAT_EQ(layer_x(), 156);
        EXPECT_FALSE(app_.input_held());
        EXPECT_FALSE(app_.block_overlay().shown());

        c.close();
        // The overlay and the input hold must be there as soon as closing begins, before the clock
        // moves. Opening holds the input too, but shows no overlay.
        EXPECT_TRUE(app_.block_overlay().shown());
        EXPECT_TRUE(app_.input_held());
        h_.advance(100);
        EXPECT_FLOAT_EQ(layer_x(), 78);
        EXPECT_FLOAT_EQ(chrome_x(), 78) << "the top bar's buttons move with the screens";
        EXPECT_TRUE(group_menu()->visible);
        h_.advance(100);
        EXPECT_FLOAT_EQ(layer_x(), 0);
        EXPECT_FALSE(group_menu()->visible);
        EXPECT_FALSE(catcher());
        EXPECT_FALSE(app_.block_overlay().shown());
        EXPECT_FALSE(app_.input_held());
        // Back is used up by closing the menu: it must not also leave the section.
        EXPECT_EQ(h_.current(), std::string(s::where_home));
    }
    EXPECT_EQ(log_.body_taps + log_.body_touches, 0);
}

// In a window wider than a phone the screen layer at rest already lies far right of the
// visible edge; whether the menu is open is the menu's own fact, so Menu and Back keep their
// meaning at every shape, and a resize in the middle of a slide ends it in its place.
TEST_F(SideMenu, MenuAndBackKeepTheirMeaningAtEveryWindowShapeAndThroughAResizeMidSlide) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape shape : {Shape{"phone landscape", 1480, 720}, Shape{"laptop", 1280, 720},
                              Shape{"phone portrait", 720, 1480}}) {
        SCOPED_TRACE(shape.name);
        app_.stage().resize(shape.width, shape.height);
        // Shown after the resize, so that the screen and the top bar's buttons are built for the
        // new shape.
        show(s::where_home);
        EXPECT_FALSE(app_.side_menu_open());
        h_.key(Key::menu);
        h_.advance(100);
        // Width and height are swapped halfway, so 1480 by 720 becomes 720 by 1480. The other half
        // of the slide must still end at 156, the same distance as in every other shape.
        app_.stage().resize(shape.height, shape.width); // turned while it slides
        h_.advance(100);
        EXPECT_TRUE(app_.side_menu_open());
        EXPECT_FLOAT_EQ(layer_x(), 156);
        h_.key(Key::back);
        h_.advance(200);
        EXPECT_FALSE(app_.side_menu_open());
        EXPECT_FLOAT_EQ(layer_x(), 0);
        EXPECT_EQ(h_.current(), std::string(s::where_home));
        // With the menu closed the same key has its other meaning. The 400 ms let the cross-fade
        // to home finish before the next shape begins.
        h_.key(Key::back); // on a section's first screen Back goes home
        h_.advance(400);
        EXPECT_EQ(h_.current(), std::string(s::home));
    }
}

TEST_F(SideMenu, TheTouchCatcherCoversTheUncoveredScreenBelowTheTitleBar) {
    open_on(s::spots_list); // a stand-in, which counts what reaches it
    const auto b = catcher()->world_bounds();
    EXPECT_FLOAT_EQ(b.x, 156);
    EXPECT_FLOAT_EQ(b.y, 20 + 44);
    EXPECT_FLOAT_EQ(b.right(), 320);
    EXPECT_FLOAT_EQ(b.bottom(), 480);
    // Comparing the addresses of the two names compares the objects themselves, not their texts.
    // The last child of the root lies in front of the others, so the catcher meets a touch before
    // the screen does.
    EXPECT_EQ(&app_.stage().root().children().back()->name, &catcher()->name);

    // The title bar of the moved screen is not caught: the menu stays open.
    h_.tap(250, 40);
    h_.advance(300);
    EXPECT_TRUE(app_.side_menu_open());
    EXPECT_EQ(log_.body_taps, 1);
}

TEST_F(SideMenu, ATapOrAHorizontalSwipeOnTheUncoveredScreenClosesAndReachesNothing) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
    };
    // Every gesture starts on the catcher, right of 156 and below 64. The second ends at (60,
    // 280), inside the row from 252 to 302, and the third on the logo; neither the row nor the
    // logo may act on a gesture that began elsewhere.
    const Case cases[] = {
        {"tap", 250, 300, 250, 300},
        {"swipe ending over a row", 250, 280, 60, 280},
        {"swipe ending over the logo", 300, 300, 80, 60},
        {"swipe to the right", 200, 300, 310, 300},
    };
    show(s::where_home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tap_home_button();
        h_.advance(200);
        ASSERT_TRUE(app_.side_menu_open());
        const auto history = h_.history();
        // Equal start and end points stand for a tap; the other cases are dragged over 200 ms.
        if (c.x1 == c.x2 && c.y1 == c.y2)
            h_.tap(c.x1, c.y1);
        else
            h_.drag(c.x1, c.y1, c.x2, c.y2, 200);
        // Much longer than the 300 ms a chosen row waits before its move, so a row set off by
        // mistake would show in the history.
        h_.advance(2000);
        EXPECT_FALSE(app_.side_menu_open());
        EXPECT_EQ(layer_x(), 0);
        EXPECT_EQ(h_.history(), history);
        EXPECT_EQ(log_.body_taps + log_.body_touches, 0);
    }
}

TEST_F(SideMenu, ARowLosesItsHighlightAfterTenPointsButItsReleaseStillActs) {
    struct Case {
        float dx, dy;
        bool lit_after_move;
    };
    // A move of exactly 10 points keeps the highlight and 11 loses it, whichever way it goes. In
    // the last case the 8 points across are within the limit and the 11 upwards are not. Even the
    // largest offset stays inside the 156 by 50 row.
    const Case cases[] = {{0, 0, true},   {10, 0, true},  {0, -10, true},
                          {11, 0, false}, {0, 11, false}, {-8, -11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        open_on(s::spots_list);
        // Read before the press, as the colour the row must return to.
        const Color normal = row("where")->fill;
        press_row("where", 0, 0);
        EXPECT_EQ(row("where")->fill, (Color{1, 1, 1, 0.2f}));
        // The move is sent here and not through press_row, so that the highlight can be checked
        // between press and move. The 78 and 25 are half the row's width and height, which gives
        // its centre.
        if (c.dx != 0 || c.dy != 0)
            h_.touch(TouchPhase::moved, row("where")->world_bounds().x + 78 + c.dx,
                     row("where")->world_bounds().y + 25 + c.dy);
        // The two sides must agree: the row has its normal colour exactly when the case expects
        // the highlight to be gone.
        EXPECT_EQ(row("where")->fill == normal, !c.lit_after_move);
        release_row("where", c.dx, c.dy);
        EXPECT_EQ(row("where")->fill, normal);
        h_.advance(300 + 400);
        EXPECT_EQ(h_.current(), std::string(s::where_home));
        EXPECT_FALSE(app_.side_menu_open());
        show(s::spots_list);
    }
}

TEST_F(SideMenu, RowsLeadToTheirSectionsWithCategoryOne) {
    const std::pair<const char*, std::string_view> cases[] = {{"spots", s::spots_list},
                                                              {"where", s::where_home},
                                                              {"vips", s::vips_home},
                                                              {"guides", s::guides_home},
                                                              {"favorites", s::favorites_home}};
    for (const auto& [key, target] : cases) {
        SCOPED_TRACE(key);
        // The menu is opened on a screen other than the target, because choosing the section
        // already shown only closes the menu. Turning one side into a std::string makes this
        // compare texts and not pointers.
        open_on(key == std::string("favorites") ? s::where_home : s::favorites_home);
        press_row(key, 0, 0);
        release_row(key, 0, 0);
        h_.advance(300 + 400 + 1000);
        EXPECT_EQ(h_.current(), std::string(target));
        // The stand-ins record what they were handed; the real screens ignore `categ`.
        if (const auto seen = log_.categ.find(std::string(target)); seen != log_.categ.end()) {
            EXPECT_EQ(seen->second, 1);
        }
        // Once the others are discarded the chosen screen is the only one built; even home is
        // gone.
        EXPECT_EQ(built(), std::vector<std::string>{std::string(target)});
    }
}

TEST_F(SideMenu, TheNewScreenStartsAfter300MsAndTheOthersGo1000MsLater) {
    // Leaves one more screen built besides home and the one the menu opens on, so that the
    // discarding below has several to remove.
    show(s::spots_list);
    open_on(s::vips_home);
    const auto before = h_.history();
    press_row("guides", 0, 0);
    release_row("guides", 0, 0);
    // One frame short of the 300 ms: the menu has already closed, but the new screen is neither in
    // the history nor built.
    h_.advance(300 - frame);
    EXPECT_EQ(h_.history(), before);
    EXPECT_FALSE(app_.runtime().scenes().built(std::string(s::guides_home)));
    EXPECT_EQ(layer_x(), 0); // the 200 ms slide is over
    h_.advance(frame);
    EXPECT_EQ(h_.current(), std::string(s::guides_home));
    const auto* guides = app_.runtime().scenes().find(std::string(s::guides_home));
    ASSERT_NE(guides, nullptr);
    EXPECT_TRUE(guides->view().visible);
    EXPECT_EQ(guides->view().alpha, 0); // the cross-fade begins
    h_.advance(200);
    // Half faded in after 200 ms, which makes the cross-fade 400 ms long.
    EXPECT_FLOAT_EQ(guides->view().alpha, 0.5f);
    // 200 ms of the 1000 have passed already, so this stops one frame before the others go, at
    // 1300 ms less a frame after the release.
    h_.advance(1000 - 200 - frame);
    EXPECT_EQ(built().size(), 4u); // home, spots list, vips and guides
    h_.advance(frame);
    EXPECT_EQ(built(), std::vector<std::string>{std::string(s::guides_home)});
}

TEST_F(SideMenu, ChoosingTheSectionAlreadyShownOnlyClosesTheMenu) {
    open_on(s::spots_list);
    const auto history = h_.history();
    // Counted after the menu is open, because opening it on the list builds the list too; only a
    // second build caused by the choice would change the number.
    const int built_before = log_.count("built assets.scripts.spots.spots_list");
    press_row("spots", 0, 0);
    release_row("spots", 0, 0);
    // Longer than the 300 and 1000 ms a real change of section takes, so a late move or discard
    // would be seen.
    h_.advance(3000);
    EXPECT_FALSE(app_.side_menu_open());
    EXPECT_EQ(h_.history(), history);
    EXPECT_EQ(log_.count("destroyed assets.scripts.spots.spots_list"), 0);
    EXPECT_EQ(log_.count("built assets.scripts.spots.spots_list"), built_before);
    EXPECT_EQ(built().size(), 2u); // home and the spots list stay
}

TEST_F(SideMenu, BackAndMenuDoNothingDuringEitherSlide) {
    show(s::where_home);
    tap_home_button();
    h_.advance(100);
    // If the keys acted here, Menu would turn the slide round or Back would leave the section.
    // Both must be lost, not kept for later, so the slide still ends open.
    h_.key(Key::menu);
    h_.key(Key::back);
    h_.advance(100);
    EXPECT_FLOAT_EQ(layer_x(), 156);
    EXPECT_TRUE(app_.side_menu_open());

    h_.key(Key::back);
    h_.advance(100);
    h_.key(Key::back);
    h_.key(Key::menu);
    h_.advance(100);
    EXPECT_FLOAT_EQ(layer_x(), 0);
    // More time after the closing slide, to catch a key press that was stored and acted on late.
    h_.advance(500);
    EXPECT_FLOAT_EQ(layer_x(), 0);
    EXPECT_EQ(h_.current(), std::string(s::where_home));
}

TEST_F(SideMenu, TheHomeButtonDuringASlideLeavesTheLayerInOneOfItsPlaces) {
    show(s::where_home);
    tap_home_button();
    h_.advance(100);
    // The second tap comes halfway through the slide and is ignored: an opening menu ends open at
    // 156, and further down a closing one ends closed at 0. The layer must not come to rest
    // between the two.
    tap_home_button();
    h_.advance(500);
    EXPECT_FLOAT_EQ(layer_x(), 156);
    tap_home_button();
    h_.advance(100);
    tap_home_button();
    h_.advance(500);
    EXPECT_FLOAT_EQ(layer_x(), 0);
    EXPECT_FALSE(catcher());
}

TEST_F(SideMenu, TheLogoGoesHomeWithEveryOtherScreenDiscarded) {
    show(s::spots_list);
    open_on(s::guides_home);
    h_.tap(*h_.find("calvessa_logo"));
    EXPECT_TRUE(app_.block_overlay().shown()); // the menu closes while home fades in
    EXPECT_EQ(h_.current(), std::string(s::home));
    EXPECT_TRUE(app_.bg);
    // Unlike a row, the logo does not wait 300 ms to move or 1000 ms to discard: when the slide is
    // over, home is the only screen left.
    h_.advance(200 + frame); // the move starts with the next frame
    EXPECT_EQ(built(), std::vector<std::string>{std::string(s::home)});
    EXPECT_FALSE(app_.side_menu_open());
    EXPECT_FALSE(group_menu()->visible);
    EXPECT_EQ(log_.count("destroyed assets.scripts.spots.spots_list"), 1);
    // The guides screen is one of the app's own and writes nothing to the log, so it is looked up
    // among the built screens.
    EXPECT_FALSE(app_.runtime().scenes().built(std::string(s::guides_home)));
    ASSERT_TRUE(app_.bg);
    EXPECT_TRUE(app_.bg->visible);
    // Exactly one background: the move home must not leave a second one behind the first.
    EXPECT_EQ(h_.find_all("bg").size(), 1u);
}

TEST_F(SideMenu, TheSearchButtonOpensAFreshSearchScreen) {
    show(s::search_home);
    // The field is looked up on every call, because the rebuilt search screen has a new one. A
    // missing field gives nullopt, which cannot be mistaken for an empty text.
    const auto field_text = [this] {
        const auto field =
            std::dynamic_pointer_cast<platform::widgets::TextField>(h_.find("search_field"));
        return field ? std::optional(field->text()) : std::nullopt;
    };
    h_.driver().type("castle");
    // Makes sure the typing reached the field; otherwise finding it empty later would prove
    // nothing.
    ASSERT_EQ(field_text(), "castle");
    show(s::where_home);
    h_.tap(*h_.find("search_touch_handler"));
    // The old search screen is discarded by the tap itself, before any frame passes. The move that
    // follows has to build a new one, and that is why the typed text is gone.
    EXPECT_FALSE(app_.runtime().scenes().built(std::string(s::search_home)));
    h_.advance(50);
    EXPECT_EQ(h_.current(), std::string(s::search_home));
    EXPECT_EQ(field_text(), "");
    EXPECT_EQ(log_.body_taps + log_.body_touches, 0);
}

TEST_F(SideMenu, ScreenshotOpenOverASectionScreen) {
    open_on(s::where_home);
    const auto shot = h_.screenshot("side_menu_open");
    // The menu's rows and icons on the left; the section pushed to the right.
    const auto area = h_.app().stage().visible_area();
    // The rectangle is 150 wide, so it stays within the menu's 156 points. More than 10 colours in
    // it means that texts and icons were drawn, not just a plain fill, and the second rectangle,
    // from 200 to 300, lies on the pushed section.
    const platform::display::Rect menu{area.x, area.y + 80, 150, 200};
    EXPECT_GT(shot.colours(menu), 10u);
    EXPECT_TRUE(testing_support::differs(shot.mean(menu),
                                         shot.mean({area.x + 200, area.y + 200, 100, 100})));
}

} // namespace
