/*
 * Drives the spots home screen through the harness and checks its six picture tiles, the category
 * each one opens, and what happens to the shared background and title bar on the way in and out.
 * The fixture starts the app with its standard screens, but puts a probe in the place of the spots
 * list. A tapped tile thus ends in the probe, which notes the category it was given in a vector
 * the fixture owns. The language has to be settled before the harness is built, so it is passed
 * through the fixture's constructor.
 */
#include "guide/app_modules.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "guide/spots/spots_home.hpp"
#include "platform/widgets/button.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::Harness;
namespace s = guide::screens;

// Stands for the spots list: records the category it is opened on.
class ListProbe final : public guide::shell::Screen {
public:
    ListProbe(guide::shell::App& app, std::vector<int>& categories)
        : Screen(app), categories_(categories) {}
    [[nodiscard]] bool shows_top_bar() const override { return true; }
    void on_will_show(const platform::scenes::SceneParams* p) override {
        // A missing category is noted as -1, so it fails the comparison visibly instead of passing
        // for no opening at all.
        categories_.push_back(params_of(p).categ.value_or(-1));
    }

private:
    std::vector<int>& categories_;
};

class SpotsHome : public ::testing::Test {
protected:
    explicit SpotsHome(std::string lang = "pt")
        : harness_(options(std::move(lang))), app_(harness_.app()) {
        // Remembers the bar's objects at the start, so that tests can follow their visibility from
        // screen to screen.
        for (const auto& object : guide::shell::top_bar_of(app_)->objects())
            top_bar_.push_back(object);
    }

    testing_support::HarnessOptions options(std::string lang) {
        testing_support::HarnessOptions o;
        o.lang = std::move(lang);
        auto modules = guide::app_modules();
        // Taken out before the member is replaced; the new function needs the original to register
        // all the other screens.
        const auto standard = modules.register_screens;
        // The standard screens come first, so that the probe registered under the same name is the
        // one that counts. The function runs while harness_ is being built, before opened_ exists,
        // so it may only capture this and leave opened_ to the time when the list is made.
        modules.register_screens = [standard, this](guide::shell::App& app) {
            standard(app);
            app.register_screen(s::spots_list, [this](guide::shell::App& a) {
                return std::make_unique<ListProbe>(a, opened_);
            });
        };
        o.modules = modules;
        return o;
    }

    // The home screen's spots tile: the background stays on the display root meanwhile.
    void enter_from_home() { harness_.tap(*harness_.find("tile_spots")); }

    // Null when there is no such object or it is not a button. The number is that of the picture,
    // not of the category.
    std::shared_ptr<platform::widgets::Button> tile(int image_number) {
        return std::dynamic_pointer_cast<platform::widgets::Button>(
            harness_.find("spots_cat" + std::to_string(image_number)));
    }

    Harness harness_;
    guide::shell::App& app_;
    std::vector<int> opened_;
    std::vector<platform::display::ObjectPtr> top_bar_;
};

class SpotsHomeSpanish : public SpotsHome {
protected:
    SpotsHomeSpanish() : SpotsHome("es") {}
};

TEST_F(SpotsHome, SixTilesInTwoRowsAtTheBottom) {
    enter_from_home();
    harness_.advance(500);
    // Positions are measured up from the visible bottom, so they hold for any display height.
    // Tiles of 100 points at steps of 105 leave gaps of 5.
    const float bottom = app_.stage().visible_area().bottom();
    const struct {
        int image_number;
        float x, y;
    } expected[] = {
        {4, 55, bottom - 175}, {1, 160, bottom - 175}, {5, 265, bottom - 175},
        {2, 55, bottom - 70},  {3, 160, bottom - 70},  {6, 265, bottom - 70},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.image_number);
        const auto button = tile(e.image_number);
        ASSERT_TRUE(button);
        const auto n = std::to_string(e.image_number);
        EXPECT_EQ(button->image_path(), "assets/img/spots_cat" + n + "_pt.png");
        EXPECT_EQ(button->pressed_image_path(), "assets/img/spots_cat" + n + "_hover_pt.png");
        EXPECT_FLOAT_EQ(button->x, e.x);
        EXPECT_FLOAT_EQ(button->y, e.y);
        EXPECT_FLOAT_EQ(button->width(), 100);
        EXPECT_FLOAT_EQ(button->height(), 100);
    }
    harness_.screenshot("spots_home_pt");
}

TEST_F(SpotsHome, EachTileOpensTheListOnItsCategory) {
    // Pairs of picture number and category, which mostly differ: picture 4 opens category 1.
    const int expected[][2] = {{4, 1}, {1, 2}, {5, 3}, {2, 4}, {3, 5}, {6, 6}};
    for (const auto& [image_number, category] : expected) {
        SCOPED_TRACE(image_number);
        app_.goToScreen(s::spots_home);
        harness_.advance(100);
        // Emptied each round, so the comparison also proves that one tap opened the list exactly
        // once.
        opened_.clear();
        harness_.tap(*tile(image_number));
        harness_.advance(300);
        EXPECT_EQ(harness_.current(), std::string(s::spots_list));
        EXPECT_EQ(opened_, std::vector<int>{category});
    }
}

TEST_F(SpotsHome, TakesTheBackgroundAlongAndRemovesItWhenLeaving) {
    enter_from_home();
    harness_.advance(100);
    // Input is still held back 100 into the move, and free again once it is over.
    EXPECT_FALSE(app_.input_free());
    harness_.advance(400);
    EXPECT_TRUE(app_.input_free());
    // Keeps the object alive after the app lets go of it, so that its parent can still be checked.
    const auto bg = app_.bg;
    ASSERT_TRUE(bg);
    // Behind the tiles, inside this screen.
    ASSERT_NE(bg->parent(), &app_.stage().root());
    EXPECT_EQ(bg->parent()->children().front(), bg);
    for (const auto& object : top_bar_)
        EXPECT_FALSE(object->visible);

    // The probe asks for the title bar, so leaving for it must bring back the objects hidden until
    // now.
    harness_.tap(*tile(4));
    harness_.advance(300);
    EXPECT_EQ(app_.bg, nullptr);
    EXPECT_EQ(bg->parent(), nullptr);
    for (const auto& object : top_bar_)
        EXPECT_TRUE(object->visible) << object->name;
}

TEST_F(SpotsHomeSpanish, UpperLeftTileIsTheSpanishPictureOfCategoryOne) {
    app_.goToScreen(s::spots_home);
    harness_.advance(100);
    EXPECT_EQ(tile(4)->image_path(), "assets/img/spots_cat4_es.png");
    EXPECT_EQ(tile(4)->pressed_image_path(), "assets/img/spots_cat4_hover_es.png");
    harness_.tap(*tile(4));
    harness_.advance(300);
    EXPECT_EQ(opened_, std::vector<int>{1});
}

} // namespace
