/*
 * Sends touches to a button and checks its pressed state and which handlers it calls, in what
 * order. make() builds the button around (160, 240) with three handlers that all write to one log,
 * and most tests compare that log with the full expected sequence. A test that touches twice has
 * to clear the log in between.
 */
#include "platform/display/shapes.hpp"
#include "platform/widgets/button.hpp"
#include "widget_fixture.hpp"

#include <vector>

namespace platform::widgets {
namespace {

using input::TouchPhase;

class ButtonTest : public testing::WidgetTest {
protected:
    // Pictures and handlers passed in are overwritten; only sizes and other options are kept, with
    // 60 x 30 used when no width or height is given.
    std::shared_ptr<Button> make(ButtonOptions options = {}) {
        options.image = "assets/img/button.png";
        options.pressed_image = "assets/img/button_press.png";
        options.width = options.width > 0 ? options.width : 60;
        options.height = options.height > 0 ? options.height : 30;
        options.on_press = [this](const ButtonEvent&) { log.push_back("press"); };
        options.on_release = [this](const ButtonEvent&) { log.push_back("release"); };
        // Hears each phase, after the press or release handler of the same touch, which is why the
        // logs read press, began and release, ended.
        options.on_event = [this](const ButtonEvent& e) {
            log.push_back(input::to_string(e.phase()));
            EXPECT_EQ(e.touch.target, &e.button);
        };
        auto button = Button::create(runtime(), std::move(options));
        button->x = 160;
        button->y = 240;
        root().insert(button);
        return button;
    }
    std::vector<std::string> log;
};

// Distance decides, not the button's edges. (166, 248) is 6 and 8 away, so exactly 10, and still
// counts; (160, 252) is 12 away and does not, although it lies on the button, which reaches down
// to 255. At (163, 243), about 4 away, the press comes back.
TEST_F(ButtonTest, PressedPictureGoesOffBeyondTenPointsFromTheStart) {
    const auto button = make();
    touch(TouchPhase::began, 160, 240);
    EXPECT_TRUE(button->pressed());
    struct Case {
        float x, y;
        bool pressed;
    };
    // The finger wanders; only its distance from where it began counts.
    for (const Case c : std::vector<Case>{{170, 240, true},
                                          {166, 248, true}, // exactly 10 points away
                                          {170.5f, 240, false},
                                          {160, 252, false},
                                          {163, 243, true},     // back near the start
                                          {220, 300, false}}) { // off the button
        touch(TouchPhase::moved, c.x, c.y);
        EXPECT_EQ(button->pressed(), c.pressed) << c.x << "," << c.y;
    }
    touch(TouchPhase::ended, 220, 300);
    EXPECT_FALSE(button->pressed());
    // Ended away from the button: no release, but the any-phase handler hears it all.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "moved", "moved", "moved", "moved",
                                             "moved", "moved", "ended"}));
}

TEST_F(ButtonTest, ReleaseOverTheButtonActsAndTheTapStopsThere) {
    const auto button = make();
    int taps_below = 0;
    auto below = display::RectShape::create(320, 480);
    below->x = 160;
    below->y = 240;
    // Would count and take any tap that got through the button; it fills the whole stage from
    // index 0, beneath it.
    below->on_tap = [&](const input::TapEvent&) { return ++taps_below, true; };
    root().insert(0, below);

    tap(160, 240);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "release", "ended"}));
    EXPECT_EQ(taps_below, 0);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, LargerTouchAreaTakesTouchesAroundThePicturesWithoutChangingItsEdges) {
    // The pictures keep the edges 130 to 190 and 225 to 255, while touches are taken from 110 to
    // 210 and from 210 to 270.
    const auto button = make({.touch_width = 100, .touch_height = 60});
    EXPECT_FLOAT_EQ(display::xMin(*button), 130);
    EXPECT_FLOAT_EQ(display::xMax(*button), 190);
    EXPECT_FLOAT_EQ(display::yMax(*button), 255);

    tap(205, 265); // outside the 60 x 30 pictures, inside the 100 x 60 area
    EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "release", "ended"}));
    log.clear();
    tap(215, 240); // outside both
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, CancelledTouchDropsThePressWithoutRelease) {
    const auto button = make();
    // The finger does not move, so an ended phase here would have been a release. Only the
    // cancelling makes the difference.
    touch(TouchPhase::began, 160, 240);
    touch(TouchPhase::cancelled, 160, 240);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "cancelled"}));
}

TEST_F(ButtonTest, PicturesChangeAndAMissingPictureKeepsTheOldOne) {
    const auto button = make();
    EXPECT_TRUE(button->set_image("assets/img/small.png"));
    EXPECT_EQ(button->image_path(), "assets/img/small.png");
    // The result tells the caller that the picture could not be used, and the path still names the
    // one being shown.
    EXPECT_FALSE(button->set_image("assets/img/none.png"));
    EXPECT_EQ(button->image_path(), "assets/img/small.png");
    EXPECT_FLOAT_EQ(button->width(), 60); // the size stays the button's
}

} // namespace
} // namespace platform::widgets
