/*
 * Checks a spinner that advances on a timer and an alert service that shows one dialog at a time
 * and queues the rest. Spinner tests run the clock and read the leading spoke or the number of
 * live timers. Alert tests show a dialog, answer it by a tap or from code, and look at the order
 * of events: the dialog closes, its callback runs, and the next alert takes its place.
 */
#include "platform/display/shapes.hpp"
#include "platform/widgets/alert.hpp"
#include "platform/widgets/spinner.hpp"
#include "widget_fixture.hpp"

#include <vector>

namespace platform::widgets {
namespace {

using input::TouchPhase;

using SpinnerTest = testing::WidgetTest;

TEST_F(SpinnerTest, StepsTwelveTimesASecondWhileSpinningAndStandsStillWhenStopped) {
    const auto spinner = Spinner::create(runtime());
    root().insert(spinner);
    wait(500);
    EXPECT_EQ(spinner->lead_spoke(), 0);
    spinner->start();
    spinner->start(); // a second start changes nothing
    wait(1000);
    // The spoke number wraps at twelve, so 0 alone cannot tell one round from none or two; the
    // check after the next frames settles it.
    EXPECT_EQ(spinner->lead_spoke(), 0); // twelve steps: round once
    frames(8);                           // 267 ms: three more steps
    // A step takes 1000 / 12 = 83.3 ms, so 267 ms hold three. A second timer from the repeated
    // start would have made it six.
    EXPECT_EQ(spinner->lead_spoke(), 3);
    spinner->stop();
    EXPECT_FALSE(spinner->spinning());
    wait(1000);
    EXPECT_EQ(spinner->lead_spoke(), 3);
}

TEST_F(SpinnerTest, TimerEndsWithTheSpinner) {
    auto spinner = Spinner::create(runtime());
    spinner->start();
    // Counted with the spinner's own timer running, and compared as a difference so that other
    // timers on the clock do not matter.
    const std::size_t timers = runtime().clock().timers.count();
    // The spinner was never put under the root, so no parent keeps it alive after this.
    spinner.reset();
    frames(4);
    EXPECT_EQ(runtime().clock().timers.count(), timers - 1);
}

// Gives each test its own alert service on the fixture's runtime, which the base class must have
// set up before the constructor runs.
class AlertTest : public testing::WidgetTest {
protected:
    AlertTest() : alerts(runtime()) {}

    void tap_button(std::size_t index) {
        const auto bounds = alerts.button_bounds(index);
        // A failed assertion leaves only this helper, not the test that called it; it does keep an
        // empty result from being dereferenced below.
        ASSERT_TRUE(bounds);
        tap(bounds->x + bounds->width / 2, bounds->y + bounds->height / 2);
    }

    AlertService alerts;
};

TEST_F(AlertTest, AnswersWithTheTappedButtonAfterClosingAndBlocksTouchesBeneath) {
    int touches_beneath = 0;
    // Covers the whole 320 x 480 screen, so any touch the alert lets through is counted.
    auto beneath = display::RectShape::create(320, 480);
    beneath->x = 160;
    beneath->y = 240;
    beneath->on_touch = [&](const input::TouchEvent&) { return ++touches_beneath, true; };
    beneath->on_tap = [&](const input::TapEvent&) { return ++touches_beneath, true; };
    root().insert(beneath);

    std::vector<std::size_t> answers;
    // Starts as true so that the later check for false also proves the callback ran and found the
    // alert already closed.
    bool showing_during_answer = true;
    alerts.show("CalvessaLumivar", "Call this place?", {"Cancel", "Call"}, [&](std::size_t index) {
        answers.push_back(index);
        showing_during_answer = alerts.showing();
    });
    EXPECT_TRUE(answers.empty()); // never answered from inside show
    ASSERT_TRUE(alerts.showing());
    EXPECT_EQ(alerts.title(), "CalvessaLumivar");
    EXPECT_EQ(alerts.message(), "Call this place?");
    EXPECT_EQ(alerts.buttons(), (std::vector<std::string>{"Cancel", "Call"}));
    // Two short labels stand side by side.
    EXPECT_FLOAT_EQ(alerts.button_bounds(0)->y, alerts.button_bounds(1)->y);

    tap(20, 20);   // the backdrop, far from the panel
    tap(160, 240); // the panel's middle
    EXPECT_EQ(touches_beneath, 0);
    EXPECT_TRUE(answers.empty());

    tap_button(1);
    EXPECT_EQ(answers, std::vector<std::size_t>{1});
    EXPECT_FALSE(showing_during_answer);
    EXPECT_FALSE(alerts.showing());
    EXPECT_EQ(alerts.dialog(), nullptr);
    tap(20, 20);
    EXPECT_EQ(touches_beneath, 3); // began, ended and the tap reach the screen again
}

TEST_F(AlertTest, FingerThatSlidesOffAButtonAnswersNothing) {
    std::vector<std::size_t> answers;
    alerts.show("Error", "No position yet.", {"OK"}, [&](std::size_t i) { answers.push_back(i); });
    const auto bounds = *alerts.button_bounds(0);
    touch(TouchPhase::began, bounds.x + 20, bounds.y + 10);
    // The finger goes from 10 points inside the button's top edge to 60 above it, so the lift
    // happens outside the button it pressed.
    touch(TouchPhase::moved, bounds.x + 20, bounds.y - 60);
    touch(TouchPhase::ended, bounds.x + 20, bounds.y - 60);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(alerts.showing());
}

TEST_F(AlertTest, SecondAlertWaitsForTheFirst) {
    std::vector<std::string> answers;
    alerts.show("First", "one", {"OK"},
                [&](std::size_t i) { answers.push_back("first " + std::to_string(i)); });
    alerts.show("Second", "two", {"Cancel", "Send Email"},
                [&](std::size_t i) { answers.push_back("second " + std::to_string(i)); });
    EXPECT_EQ(alerts.title(), "First");
    // The alert on show is not counted among the waiting ones.
    EXPECT_EQ(alerts.waiting(), 1u);
    // An index without a button is refused and changes nothing, so the first alert can still be
    // answered on the next line.
    EXPECT_FALSE(alerts.answer(1)); // the first has one button only
    EXPECT_TRUE(alerts.answer(0));
    // The next alert is up as soon as the answer returns, with no frame in between.
    EXPECT_EQ(alerts.title(), "Second");
    EXPECT_EQ(alerts.waiting(), 0u);
    tap_button(0);
    EXPECT_EQ(answers, (std::vector<std::string>{"first 0", "second 0"}));
    // With nothing on show there is nothing to answer, even for index 0.
    EXPECT_FALSE(alerts.answer(0));
}

TEST_F(AlertTest, AnswerThatShowsAnotherAlertShowsItNext) {
    // The callback calls back into the service while it is still handling the answer. The new
    // alert must survive that call and not be closed along with the old one.
    alerts.show("Maps", "Open directions?", {"Cancel", "OK"},
                [&](std::size_t) { alerts.show("Error", "No connection.", {"OK"}); });
    alerts.answer(1);
    EXPECT_TRUE(alerts.showing());
    EXPECT_EQ(alerts.title(), "Error");
}

TEST_F(AlertTest, StaysInFrontOfWhatIsLaidOnTheRootLater) {
    alerts.show("CalvessaLumivar", "Hello", {});
    // An empty button list still yields one button, so the alert can be closed.
    EXPECT_EQ(alerts.buttons(), std::vector<std::string>{"OK"});
    root().insert(display::Group::create()); // a top bar carried between screens
    // The alert returns to the front as the clock runs, not at the moment of the insert. The last
    // child is the front one.
    frames(1);
    EXPECT_EQ(root().children().back(), alerts.dialog());
}

TEST_F(AlertTest, LongLabelsStandOneUnderTheOther) {
    alerts.show("CalvessaLumivar", "A message long enough to wrap onto a second line of text.",
                {"Cancel", "A label far too long to share a row"});
    EXPECT_GT(alerts.button_bounds(1)->y, alerts.button_bounds(0)->y);
}

} // namespace
} // namespace platform::widgets
