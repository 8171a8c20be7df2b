/*
 * Picks weighted random events from one seeded generator, sends them to the app and checks its
 * state after each. An event method sends input through touch or input and lets app time pass
 * through frames; both record the step as text and hand the measured time to note, which keeps the
 * worst and the slow ones. run then draws on some events and calls check, where a broken rule goes
 * to fail and ends the run. Every random choice uses random_, so one added or removed draw changes
 * all later choices for the same seed.
 */
#include "monkey.hpp"

#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "platform/display/group.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <time.h>

namespace monkey {

namespace {

using platform::display::DisplayObject;
using platform::display::Point;
using platform::display::Rect;
using platform::input::Key;
using platform::input::KeyPhase;
using platform::input::TouchPhase;

constexpr double frame_ms = platform::anim::Clock::frame_ms;
// Bounds recent_, and so the length of the scenario printed with a violation.
constexpr std::size_t kept_steps = 80;

// Goes depth first, a group before its children, and includes hidden objects. The visitor must not
// add or remove children, since the loop is iterating over the live list.
void walk(const DisplayObject& object, const std::function<void(const DisplayObject&)>& visit) {
    visit(object);
    if (const auto* group = dynamic_cast<const platform::display::Group*>(&object)) {
        for (const auto& child : group->children())
            walk(*child, visit);
    }
}

std::string point_text(Point at) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << at.x << ' ' << at.y;
    return text.str();
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 25
// give left 20 and right 10, so the width is clamped from -10 to 0.
Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// What a visitor types: accents, other scripts, emoji, SQL and LIKE characters, long text.
const std::array<std::string, 14> typed_texts{"a",        "Sé",
                                              "castelo",  "ÇÃÕÂ",
                                              "são joão", "日本語",
                                              "🙂👍", "   ",
                                              "%_%",      "'; DROP TABLE tu_poi; --",
                                              "\"",       "ß",
                                              "x",        std::string(300, 'm')};

const std::array<std::string, 4> fix_errors{"timeout", "location services disabled",
                                            "permission denied", ""};

} // namespace

// draw_every is raised to at least 1 because run divides by it. The favourites file is read before
// any event, as check needs its starting content to tell whether the app has saved since.
Monkey::Monkey(testing_support::Harness& harness, std::uint32_t seed, int draw_every)
    : harness_(harness), random_(seed), draw_every_(std::max(1, draw_every)),
      favourites_at_start_(read_favourites_file()) {
    // The screen already up is counted here, as otherwise screens are only noted when a frame is
    // played.
    report_.screens_registered = harness_.app().registered_screens();
    if (const auto shown = harness_.runtime().scenes().showing())
        report_.screens_seen.insert(*shown);
}

// A file that cannot be opened gives nullopt and an empty file gives an empty string, so check
// sees the creation of an empty file as a change.
std::optional<std::string> Monkey::read_favourites_file() const {
    std::ifstream file(harness_.documents() / "favoritos", std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

double Monkey::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// Gives 0 to bound - 1. The bound must be at least 1, so callers picking from a list make sure
// that it is not empty.
int Monkey::below(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

bool Monkey::chance(double probability) {
    return uniform(0, 1) < probability;
}

Point Monkey::anywhere() {
    const Rect area = harness_.runtime().stage().visible_area();
    return {static_cast<float>(uniform(area.x, area.x + area.width)),
            static_cast<float>(uniform(area.y, area.y + area.height))};
}

// True when nothing stands between the visitor and the screen: no input hold, alert, open side
// menu or open map. jump relies on it to change screens only from such a state.
bool Monkey::quiet() const {
    auto& app = harness_.app();
    return app.input_free() && !app.alerts().showing() && !app.side_menu_open() &&
           !(app.map != nullptr && app.map->is_open());
}

// The event is counted before draw and check, so a violation names the event that has just
// finished. The first violation ends the loop, as later ones could merely follow from it. The
// check after the loop also covers a run of zero events.
void Monkey::run(int events) {
    for (int event = 0; event < events && report_.violations.empty(); ++event) {
        one_event();
        ++report_.events;
        if (report_.events % draw_every_ == 0)
            draw();
        check();
    }
    if (report_.violations.empty())
        check();
}

void Monkey::one_event() {
    struct Choice {
        const char* name;
        int weight;
        void (Monkey::*act)();
    };
    // An alert up takes most of a user's attention.
    const bool alert_up = harness_.app().alerts().showing();
    // The weights add up to 93 without an alert and to 123 with one, when answering it takes 30 of
    // 123, about a quarter of the events. A weight of 0 can never be picked. The fix_error row's
    // method is not called, because the loop below handles that name itself.
    const std::array<Choice, 11> choices{{
        {"tap_shown", 30, &Monkey::tap_something_shown},
        {"tap_anywhere", 8, &Monkey::tap_anywhere},
        {"drag", 10, &Monkey::drag},
        {"hold", 3, &Monkey::hold},
        {"key", 12, &Monkey::key},
        {"fix", 6, &Monkey::fix},
        {"fix_error", 2, &Monkey::fix},
        {"alert", alert_up ? 30 : 0, &Monkey::answer_alert},
        {"type", 6, &Monkey::type},
        {"time", 15, &Monkey::pass_time},
        {"jump", 1, &Monkey::jump},
    }};
    int total = 0;
    for (const auto& choice : choices)
        total += choice.weight;
    // Each weight passed over is subtracted from the pick. A pick of 40 leaves 10 after tap_shown
    // (30) and 2 after tap_anywhere (8), which is under the 10 of drag, so drag runs.
    int pick = below(total);
    for (const auto& choice : choices) {
        if (pick < choice.weight) {
            current_event_ = choice.name;
            ++report_.event_counts[choice.name];
            if (std::string_view(choice.name) == "fix_error") {
                const std::string message = fix_errors[static_cast<std::size_t>(
                    below(static_cast<int>(fix_errors.size())))];
                input("fixerror " + message, [&] { harness_.driver().fix_error(message); });
                frames(frame_ms);
            } else {
                (this->*choice.act)();
            }
            return;
        }
        pick -= choice.weight;
    }
}

// Collects everything that has a touch or tap handler and lies at least partly in the visible
// area, then taps a random point of one. Objects covered by others are not filtered out, so the
// touch may land on whatever lies above.
void Monkey::tap_something_shown() {
    const Rect area = harness_.runtime().stage().visible_area();
    std::vector<Rect> targets;
    walk(harness_.runtime().stage().root(), [&](const DisplayObject& object) {
        if (!(object.on_touch || object.on_tap))
            return;
        // An object that is not visible still counts when it is marked as hit testable.
        if (!object.visible_on_screen() && !object.hit_testable)
            return;
        // Clipping to the visible area keeps the tap on the display when the object is partly
        // scrolled off.
        const Rect inside = intersection(object.world_bounds(), area);
        if (inside.width > 0 && inside.height > 0)
            targets.push_back(inside);
    });
    if (targets.empty()) {
        tap_anywhere();
        return;
    }
    const Rect target = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
    const Point at{static_cast<float>(uniform(target.x, target.x + target.width)),
                   static_cast<float>(uniform(target.y, target.y + target.height))};
    touch(TouchPhase::began, at);
    // Three taps in ten stay down for a while; the others begin and end with no frame between.
    if (chance(0.3))
        frames(uniform(frame_ms, 150));
    touch(TouchPhase::ended, at);
    frames(frame_ms);
}

void Monkey::tap_anywhere() {
    const Point at = anywhere();
    touch(TouchPhase::began, at);
    touch(TouchPhase::ended, at);
    frames(frame_ms);
}

void Monkey::drag() {
    const Point from = anywhere();
    // Mostly the strokes a finger makes: sideways swipes and vertical scrolls.
    Point to = anywhere();
    // Four in ten strokes are nearly level, half of the remaining six are nearly upright, and the
    // last three go in any direction. The offset of up to 15 may carry the end point slightly
    // outside the visible area.
    if (chance(0.4))
        to.y = from.y + static_cast<float>(uniform(-15, 15));
    else if (chance(0.5))
        to.x = from.x + static_cast<float>(uniform(-15, 15));
    const double ms = uniform(50, 700);
    // Rounding up keeps each wait within one frame, so every move is followed by at most one
    // frame. With a 20 ms frame, a stroke of 50 ms would take 3 steps of about 16.7 ms.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / frame_ms)));
    touch(TouchPhase::began, from);
    for (int step = 1; step <= steps; ++step) {
        frames(ms / steps);
        // t reaches 1 on the last step, so the final move is already at the point where the finger
        // lifts.
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        touch(TouchPhase::moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touch(TouchPhase::ended, to);
    frames(frame_ms);
}

void Monkey::hold() {
    const Point at = anywhere();
    touch(TouchPhase::began, at);
    // The finger rests without moving for 0.4 to 1.5 seconds of app time, which gives handlers
    // that wait for a long press time to act.
    frames(uniform(400, 1500));
    touch(TouchPhase::ended, at);
    frames(frame_ms);
}

void Monkey::key() {
    // The hardware keys, then the keys that move and use the keyboard focus.
    struct Pick {
        // Upper limits that add up, not single weights: each key gets the difference from the
        // entry before. A pick of 77 passes 74 and stops at 80, which is shift+tab with a share of
        // 6 in 100. The limits must rise and the last must be 100, or some picks would fall back
        // to the first key.
        int below;
        Key key;
        bool shift;
        const char* name;
    };
    static constexpr Pick picks[] = {
        {35, Key::back, false, "back"},       {50, Key::menu, false, "menu"},
        {54, Key::volume_up, false, "volup"}, {58, Key::volume_down, false, "voldown"},
        {74, Key::tab, false, "tab"},         {80, Key::tab, true, "shift+tab"},
        {88, Key::enter, false, "enter"},     {91, Key::space, false, "space"},
        {96, Key::down, false, "down"},       {100, Key::up, false, "up"},
    };
    const int pick = below(100);
    const Pick* chosen = &picks[0];
    for (const auto& p : picks) {
        if (pick < p.below) {
            chosen = &p;
            break;
        }
    }
    // Press and release go in as one step, with no frame between them, and are timed together.
    input(std::string("key ") + chosen->name, [&] {
        harness_.runtime().key(chosen->key, KeyPhase::down, {}, chosen->shift);
        harness_.runtime().key(chosen->key, KeyPhase::up, {}, chosen->shift);
    });
    frames(frame_ms);
}

void Monkey::fix() {
    // Mostly in the city, sometimes far away; the signal drifts as a phone's does.
    const bool far = chance(0.1);
    const double latitude = far ? uniform(-89, 89) : uniform(37.96, 38.04);
    const double longitude = far ? uniform(-179, 179) : uniform(-20.05, -19.95);
    std::ostringstream step;
    // Nine significant digits leave seven decimals on a value such as 37.9612345, about a
    // centimetre on the ground. The default of six would move a replayed fix by metres.
    step.precision(9);
    step << "fix " << latitude << ' ' << longitude;
    input(step.str(), [&] { harness_.driver().fix(latitude, longitude); });
    frames(frame_ms);
}

void Monkey::answer_alert() {
    auto& alerts = harness_.app().alerts();
    if (!alerts.showing()) {
        pass_time();
        return;
    }
    // One number past the last button is drawn as well: two buttons give 0, 1 or 2.
    const int button = below(static_cast<int>(alerts.buttons().size()) + 1);
    if (chance(0.5)) {
        // Half of the answers try a real touch on the middle of the button. When there are no
        // bounds for that number, the alert is answered directly instead.
        if (const auto bounds = alerts.button_bounds(static_cast<std::size_t>(button))) {
            const Point at{bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
            touch(TouchPhase::began, at);
            touch(TouchPhase::ended, at);
            frames(frame_ms);
            return;
        }
    }
    input("alert " + std::to_string(button),
          [&] { alerts.answer(static_cast<std::size_t>(button)); });
    frames(frame_ms);
}

void Monkey::type() {
    auto& runtime = harness_.runtime();
    const int pick = below(10);
    if (pick < 6) {
        const std::string text =
            typed_texts[static_cast<std::size_t>(below(static_cast<int>(typed_texts.size())))];
        input("type " + text, [&] { runtime.type_text(text); });
    } else if (pick < 8) {
        // The cast takes the values 0 to 6, so this bound has to follow the number of edit keys.
        const auto key = static_cast<platform::input::EditKey>(below(7));
        input("# edit key " + std::to_string(static_cast<int>(key)),
              [&] { runtime.edit_key(key); });
    } else {
        const std::string composition = chance(0.5) ? "ã" : "";
        input("# compose " + composition, [&] { runtime.compose_text(composition); });
    }
    frames(frame_ms);
}

void Monkey::pass_time() {
    const int pick = below(10);
    // Six waits in ten are at most 200 ms, three run up to 1.5 s and one up to 5 s, so both
    // hurried and idle use occur.
    frames(pick < 6 ? uniform(1, 200) : pick < 9 ? uniform(200, 1500) : uniform(1500, 5000));
}

void Monkey::jump() {
    // A jump behind an alert, menu or map would be a move no visitor could make, so time passes
    // instead. The test for an empty list also keeps the draw below from getting a bound of 0.
    if (!quiet() || report_.screens_registered.empty()) {
        pass_time();
        return;
    }
    // Screens not shown yet first, so that every registered one is reached early.
    std::vector<std::string> unseen;
    for (const auto& name : report_.screens_registered) {
        if (!report_.screens_seen.contains(name))
            unseen.push_back(name);
    }
    const auto& pool = unseen.empty() ? report_.screens_registered : unseen;
    const std::string target = pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
    input("# jump " + target, [&] { harness_.app().goToScreen(target); });
    frames(frame_ms);
}

void Monkey::touch(TouchPhase phase, Point at) {
    const char* name = phase == TouchPhase::began   ? "began"
                       : phase == TouchPhase::moved ? "moved"
                                                    : "ended";
    input(std::string("touch ") + name + " " + point_text(at),
          [&] { harness_.runtime().touch(phase, at); });
}

// The step is recorded before it is sent, so a slow-frame note lists the input that caused it. The
// time kept at the end is the app's clock, not real time, and check measures the age of an input
// hold from it.
void Monkey::input(const std::string& step, const std::function<void()>& send) {
    record(step);
    note(timed(send), step);
    last_input_ms_ = harness_.runtime().clock().now();
}

// Splits the time into whole frames and a shorter last one, but records it as a single wait step,
// so a replay gets the same total.
void Monkey::frames(double ms) {
    auto& runtime = harness_.runtime();
    std::ostringstream step;
    step.precision(6);
    step << "wait " << ms;
    record(step.str());
    // The small margin stops a rounding remainder from playing one more frame of almost no length.
    while (ms > 1e-9) {
        const double dt = std::min(frame_ms, ms);
        last_frame_ = timed([&] { runtime.play_frame(dt); });
        note(last_frame_, current_event_ + " (frame)");
        ++report_.frames;
        ms -= dt;
        if (const auto shown = runtime.scenes().showing()) {
            report_.screens_seen.insert(*shown);
            // Only a change of screen is recorded, which keeps long waits from filling the short
            // list of steps.
            if (*shown != last_shown_) {
                last_shown_ = *shown;
                record("# now on " + *shown);
            }
        }
    }
}

// Drawing costs far more than a frame's logic headless, so only some events end drawn; the
// frame that is drawn counts its drawing with it.
void Monkey::draw() {
    const Spent drawing = timed([&] { harness_.runtime().draw(); });
    ++report_.drawn_frames;
    // The frame was already noted without its drawing when it was played, so a slow one can be
    // listed twice, the second time with the larger sum.
    note({last_frame_.cpu_ms + drawing.cpu_ms, last_frame_.wall_ms + drawing.wall_ms},
         current_event_ + " (frame, drawn)");
}

// Measures the calling thread's processor time, so work done on other threads shows up only as
// real time. The real-time clock starts before the processor clock and is read after it, so its
// span encloses the other.
Monkey::Spent Monkey::timed(const std::function<void()>& work) {
    const auto cpu_now = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    const auto wall_started = std::chrono::steady_clock::now();
    const double cpu_started = cpu_now();
    work();
    return {cpu_now() - cpu_started, std::chrono::duration<double, std::milli>(
                                         std::chrono::steady_clock::now() - wall_started)
                                         .count()};
}

void Monkey::note(const Spent& spent, const std::string& what) {
    constexpr std::size_t most_slow_frames = 300;
    constexpr std::size_t steps_shown = 6;
    // The cap bounds the report on a long run; the worst times below are still updated once it is
    // reached.
    if (slow_mark_ms_ && spent.cpu_ms > *slow_mark_ms_ &&
        report_.slow_frames.size() < most_slow_frames) {
        std::ostringstream line;
        line.precision(4);
        line << spent.cpu_ms << " ms, " << what << " on "
             << harness_.runtime().scenes().showing().value_or("no screen")
             << (harness_.app().map != nullptr && harness_.app().map->is_open() ? " under the map"
                                                                                : "")
             << ", event " << report_.events << ", after:";
        // The sizes are unsigned, so the comparison must come before the subtraction: 80 steps
        // start at 74, while 4 steps start at 0 instead of wrapping round.
        for (std::size_t i = recent_.size() > steps_shown ? recent_.size() - steps_shown : 0;
             i < recent_.size(); ++i)
            line << "\n    " << recent_[i];
        report_.slow_frames.push_back(line.str());
    }
    if (spent.cpu_ms > report_.worst_frame_ms) {
        report_.worst_frame_ms = spent.cpu_ms;
        report_.worst_frame_after = what;
    }
    report_.worst_frame_wall_ms = std::max(report_.worst_frame_wall_ms, spent.wall_ms);
}

void Monkey::record(const std::string& step) {
    recent_.push_back(step);
    if (recent_.size() > kept_steps)
        recent_.pop_front();
}

std::string Monkey::recent_steps() const {
    std::string steps;
    for (const auto& step : recent_)
        steps += "  " + step + "\n";
    return steps;
}

// Adds the end of the screen history and the recent steps to the message. Filling violations is
// also what makes run stop.
void Monkey::fail(const std::string& what) {
    std::string history;
    const auto& entries = harness_.app().history().entries();
    for (std::size_t i = entries.size() > 8 ? entries.size() - 8 : 0; i < entries.size(); ++i)
        history += " " + entries[i];
    std::string text = what + "\nhistory (last 8):" + history + "\nafter event " +
                       std::to_string(report_.events) + "; the last steps, as a scenario:\n" +
                       recent_steps();
    report_.violations.push_back(text);
}

// Returns at the first broken rule, so one check adds at most one violation and later rules can
// build on earlier ones, as the use of history.back() does on the history not being empty.
void Monkey::check() {
    auto& app = harness_.app();
    auto& runtime = harness_.runtime();
    const auto& history = app.history().entries();
    if (history.empty()) {
        fail("the screen history is empty");
        return;
    }
    // While a move between screens is under way the two may differ, so they are compared only at
    // rest. No screen showing at all also counts as a difference.
    if (!runtime.scenes().moving() && runtime.scenes().showing() != history.back()) {
        fail("the history ends with " + history.back() + " but " +
             runtime.scenes().showing().value_or("nothing") + " is shown");
        return;
    }
    // A hold is normal for a moment after an input, so it only counts as stuck once a full second
    // of app time has passed.
    if (app.input_held() && runtime.clock().now() - last_input_ms_ >= 1000) {
        fail("an input hold is still out a second after the last input");
        return;
    }

    int overlays = 0;
    int alerts = 0;
    // Lists, for each top-bar object, the display groups that hold it. A group holding it twice is
    // entered twice, which the ownership test below then sees.
    std::map<const DisplayObject*, std::vector<const DisplayObject*>> holders;
    guide::shell::TopBar* bar = guide::shell::top_bar_of(app);
    std::vector<const DisplayObject*> bar_objects;
    if (bar != nullptr) {
        for (const auto& object : bar->objects())
            bar_objects.push_back(object.get());
    }
    int objects = 0;
    walk(runtime.stage().root(), [&](const DisplayObject& object) {
        ++objects;
        overlays += object.name == "blockOverlay" ? 1 : 0;
        alerts += object.name == "alert" ? 1 : 0;
        if (const auto* group = dynamic_cast<const platform::display::Group*>(&object)) {
            for (const auto& child : group->children()) {
                if (std::find(bar_objects.begin(), bar_objects.end(), child.get()) !=
                    bar_objects.end())
                    holders[child.get()].push_back(&object);
            }
        }
    });
    report_.objects_at_end = objects;
    report_.objects_most = std::max(report_.objects_most, objects);
    if (overlays > 1) {
        fail(std::to_string(overlays) + " block overlays are up");
        return;
    }
    if (alerts > 1) {
        fail(std::to_string(alerts) + " alerts are up");
        return;
    }
    // Each top-bar object has one owner: the group it names as its parent holds it once and
    // no other group of the display holds it. Between screens it may ride in a group that is
    // off the display (the app's top-bar group, or in none): the next section takes it in.
    for (std::size_t i = 0; i < bar_objects.size(); ++i) {
        // An object that is not on the display has no entry yet, and the lookup adds an empty one,
        // which reads as held by no group.
        const DisplayObject& object = *bar_objects[i];
        const auto& held_by = holders[&object];
        const platform::display::Group* parent = object.parent();
        const auto in_parent =
            parent == nullptr
                ? 0
                : std::count_if(parent->children().begin(), parent->children().end(),
                                [&](const auto& child) { return child.get() == &object; });
        // Passes with no parent and no holder, with a parent off the display, or with a parent
        // that is the one display group holding it. An object without a parent that a group still
        // lists fails, since that group is not its parent.
        const bool owned_once =
            (parent == nullptr || in_parent == 1) &&
            (held_by.empty() || (held_by.size() == 1 && held_by.front() == parent));
        if (!owned_once) {
            std::string chain;
            for (const DisplayObject* up = parent; up != nullptr; up = up->parent())
                chain += " < " + (up->name.empty() ? std::string(up->kind()) : up->name);
            fail("top-bar object " + std::to_string(i) + " is held " + std::to_string(in_parent) +
                 " times by its parent and by " + std::to_string(held_by.size()) +
                 " groups of the display; its parents:" + (chain.empty() ? " none" : chain));
            return;
        }
    }
    // The promise that matters most: what is saved is what the visitor sees.
    if (report_.events % 200 == 0) {
        // Until the first save the file may still be the one found at start, which the app
        // could not read.
        const auto saved = harness_.document("favoritos");
        // This runs on every 200th event. While the file still equals its starting content, or is
        // still absent, the comparison with memory is skipped.
        if (read_favourites_file() != favourites_at_start_ && saved != app.favoritos().table()) {
            fail("the favourites file differs from the favourites in memory");
            return;
        }
    }
}

} // namespace monkey
