/*
 * Sends touches through a TouchDispatcher over small trees of rectangles and compares what their
 * handlers log with an exact expected order. Each test builds its own root group, dispatcher and
 * log, and box() hangs a logging rectangle in a group. The handlers run before touch() returns, so
 * the log can be read straight after it.
 */
#include "platform/display/shapes.hpp"
#include "platform/input/touch_dispatcher.hpp"

#include <gtest/gtest.h>

namespace {

using platform::display::Group;
using platform::display::RectShape;
using platform::input::TouchDispatcher;
using platform::input::TouchEvent;
using platform::input::TouchPhase;

// Both handlers hold log by reference and name as a bare pointer, so these must outlive the
// touches sent. The result may be dropped, since the parent keeps what is inserted. With handled
// false a touch goes on to whatever lies behind.
std::shared_ptr<RectShape> box(Group& parent, const char* name, float x, float y,
                               std::vector<std::string>& log, bool handled = true) {
    auto rect = RectShape::create(100, 100);
    rect->name = name;
    rect->x = x;
    rect->y = y;
    rect->on_touch = [&log, name, handled](const TouchEvent& e) {
        log.push_back(std::string(name) + ":" + platform::input::to_string(e.phase));
        return handled;
    };
    rect->on_tap = [&log, name](const auto&) {
        log.push_back(std::string(name) + ":tap");
        return true;
    };
    parent.insert(rect);
    return rect;
}

TEST(Touches, GoFrontToBackUntilHandledAndSkipHiddenOnes) {
    auto root = Group::create();
    TouchDispatcher touches(root);
    std::vector<std::string> log;
    auto back = box(*root, "back", 100, 100, log);
    auto passing = box(*root, "passing", 100, 100, log, false);
    auto hidden_group = Group::create();
    root->insert(hidden_group);
    box(*hidden_group, "hidden", 100, 100, log);
    hidden_group->visible = false;

    // The box inserted later lies in front, so "passing" is asked first, declines, and "back"
    // takes the touch. The hidden box was inserted last of all, yet its group's invisibility keeps
    // it out.
    touches.touch(TouchPhase::began, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"passing:began", "back:began"}));

    // An invisible object catches touches only when marked hit-testable.
    log.clear();
    passing->visible = false;
    auto catcher = box(*root, "catcher", 100, 100, log);
    catcher->visible = false;
    touches.touch(TouchPhase::began, {100, 100}, 1);
    EXPECT_EQ(log, std::vector<std::string>{"back:began"});
    log.clear();
    catcher->hit_testable = true;
    touches.touch(TouchPhase::began, {100, 100}, 2);
    EXPECT_EQ(log, std::vector<std::string>{"catcher:began"});
}

TEST(Touches, AFocusedTouchGoesToItsObjectWhereverTheFingerGoes) {
    auto root = Group::create();
    TouchDispatcher touches(root);
    std::vector<std::string> log;
    auto left = box(*root, "left", 50, 50, log);
    box(*root, "right", 250, 50, log);
    // This replaces the handler from box() but leaves its on_tap in place. The exact log below
    // therefore also shows that a finger that travelled 200 points makes no tap, and that "right",
    // under the finger by then, hears nothing.
    left->on_touch = [&](const TouchEvent& e) {
        log.push_back(std::string("left:") + platform::input::to_string(e.phase));
        if (e.phase == TouchPhase::began)
            e.set_focus(left);
        return true;
    };
    touches.touch(TouchPhase::began, {50, 50});
    touches.touch(TouchPhase::moved, {250, 50});
    touches.touch(TouchPhase::ended, {250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"left:began", "left:moved", "left:ended"}));
}

TEST(Touches, ATapNeedsATouchThatStayedWithinTenPoints) {
    auto root = Group::create();
    TouchDispatcher touches(root);
    std::vector<std::string> log;
    box(*root, "b", 100, 100, log);
    struct Case {
        float moved;
        bool tap;
    };
    for (const Case c : {Case{0, true}, Case{9.5f, true}, Case{10.5f, false}}) {
        log.clear();
        // With 9.5 the finger reaches 109.5 and the tap stands; with 10.5 it reaches 110.5 and the
        // tap is lost for good, although start and end are the same point.
        touches.touch(TouchPhase::began, {100, 100});
        touches.touch(TouchPhase::moved, {100 + c.moved, 100});
        touches.touch(TouchPhase::ended, {100, 100}); // back where it began: still no tap
        EXPECT_EQ(log.back() == "b:tap", c.tap) << c.moved;
    }
}

TEST(Touches, AHandlerMayRemoveObjectsWhileTheTouchIsDispatched) {
    auto root = Group::create();
    TouchDispatcher touches(root);
    std::vector<std::string> log;
    auto under = box(*root, "under", 100, 100, log, false);
    std::weak_ptr<RectShape> watch;
    {
        auto top = box(*root, "top", 100, 100, log, false);
        watch = top;
        // The handler holds a raw pointer because a shared one, stored in the object itself, would
        // keep it alive for ever. The block around it drops the local owner, leaving the group's.
        top->on_touch = [&, raw = top.get()](const TouchEvent&) {
            raw->remove_self(); // its last owner lets go while it is being dispatched to
            under->remove_self();
            log.push_back("top");
            return false;
        };
    }
    touches.touch(TouchPhase::began, {100, 100});
    EXPECT_TRUE(watch.expired());
    // "under" was removed before its turn and still gets the touch, so a removal by one handler
    // does not change who is asked next.
    EXPECT_EQ(log, (std::vector<std::string>{"top", "under:began"}));
}

} // namespace
