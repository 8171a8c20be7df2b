#pragma once
// A seeded stream of what a restless user and a poor signal do to the app: touches on what the
// screens show and anywhere, drags, hardware keys, position fixes and fix errors, alert
// answers, typing and time passing, with jumps to every registered screen. After every event
// it checks what must always hold. The events are written in the scenario language, so the
// tail of a failing run can be replayed with --script.

#include "support/harness.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace monkey {

struct Report {
    int events = 0;
    int frames = 0;
    int drawn_frames = 0;
    /// The longest single input handling or frame (with its drawing), in ms of the thread's
    /// processor time: what the frame cost, whatever else the machine was doing.
    double worst_frame_ms = 0;
    /// The same in real time, which a busy machine stretches.
    double worst_frame_wall_ms = 0;
    std::string worst_frame_after; ///< the event it came in
    /// Objects in the display tree at the end, and the most at any check.
    int objects_at_end = 0;
    int objects_most = 0;
    /// Screens that were shown, and those registered.
    std::set<std::string> screens_seen;
    std::vector<std::string> screens_registered;
    std::map<std::string, int> event_counts;
    /// What did not hold, with the events that led there (empty when all held).
    std::vector<std::string> violations;
    /// The frames over the slow-frame mark, each with its event, its screen and the steps
    /// that led there (the first few hundred).
    std::vector<std::string> slow_frames;
};

class Monkey {
public:
    /// Drives the app of `harness`; `seed` picks every event. Every `draw_every`-th event ends
    /// with its last frame drawn.
    Monkey(testing_support::Harness& harness, std::uint32_t seed, int draw_every = 8);

    /// Runs `events` events, or fewer when something does not hold.
    void run(int events);
    /// From now on, notes every frame that takes more than `ms` of processor time.
    void note_frames_over(double ms) { slow_mark_ms_ = ms; }
    [[nodiscard]] const Report& report() const { return report_; }
    /// The last steps, in the scenario language, one a line.
    [[nodiscard]] std::string recent_steps() const;

private:
    void one_event();
    void tap_something_shown();
    void tap_anywhere();
    void drag();
    void hold();
    void key();
    void fix();
    void answer_alert();
    void type();
    void pass_time();
    void jump();

    // The app moves on by `ms`, a frame at a time, each timed and drawn.
    struct Spent {
        double cpu_ms;
        double wall_ms;
    };
    [[nodiscard]] static Spent timed(const std::function<void()>& work);
    void note(const Spent& spent, const std::string& what);
    void frames(double ms);
    void draw();
    void touch(platform::input::TouchPhase phase, platform::display::Point at);
    void input(const std::string& step, const std::function<void()>& send);
    void record(const std::string& step);
    void check();
    void fail(const std::string& what);

    [[nodiscard]] double uniform(double low, double high);
    [[nodiscard]] int below(int bound);
    [[nodiscard]] bool chance(double probability);
    [[nodiscard]] platform::display::Point anywhere();
    [[nodiscard]] bool quiet() const;
    [[nodiscard]] std::optional<std::string> read_favourites_file() const;

    testing_support::Harness& harness_;
    std::mt19937 random_;
    Report report_;
    std::deque<std::string> recent_;
    int draw_every_;
    std::optional<std::string> favourites_at_start_;
    double last_input_ms_ = 0;
    Spent last_frame_{0, 0};
    std::string current_event_;
    std::string last_shown_;
    std::optional<double> slow_mark_ms_;
};

} // namespace monkey
