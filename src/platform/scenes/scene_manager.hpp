#pragma once
// Screens registered by name, built the first time they are moved to and kept until they are
// discarded. A move is applied between the frame's update and its draw, never in the middle of
// an event: first the target is built (when new), told it is about to enter and the shown
// screen told it is about to leave; then the transition plays; then the old screen hears that
// it has left and the target that it has entered. A move asked for while a transition plays
// ends that transition at once before it starts.
//
// A screen may leave pieces of its first build for later (Scene::build_later). Where builds
// are paced, the move then waits, with the screen hidden, while its pieces run a frame's room
// at a time, and the texts and pictures it shows at rest are readied; only then does the
// transition begin. Input waits too, as during a transition (`moving`).

#include "platform/anim/clock.hpp"
#include "platform/display/stage.hpp"
#include "platform/scenes/scene.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::scenes {

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    using Clock = std::chrono::steady_clock;

    /// How the pieces of a build are spread over frames: a piece runs while the frame begun at
    /// `frame_begun()` would still end its work within `budget_ms` with one more piece as long
    /// as the longest of the build so far and the drawing the frame is to do (`drawing_ms`,
    /// none when empty). A frame without that room runs no piece, unless the last one ran
    /// none either for want of it: every other frame at least makes progress.
    struct BuildPace {
        std::function<Clock::time_point()> now;
        std::function<Clock::time_point()> frame_begun;
        double budget_ms = 0;
        std::function<double()> drawing_ms;
    };

    SceneManager(display::Stage& stage, anim::Clock& clock) : stage_(stage), clock_(clock) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void register_scene(const std::string& name, Factory factory);
    [[nodiscard]] bool registered(const std::string& name) const {
        return factories_.contains(name);
    }

    /// Spreads builds over frames from now on; without a pace every piece runs at once.
    void pace_builds(BuildPace pace) { pace_ = std::move(pace); }

    /// Forgets a screen's factory (its owner is going); moves already asked for to it fail.
    void unregister_scene(const std::string& name);

    /// Whether a move has been asked for and not applied yet, its target is still being
    /// built, or a transition plays.
    [[nodiscard]] bool moving() const {
        return transition_.has_value() || !pending_.empty() || building_.has_value();
    }
    /// Whether a move waits for the pieces of its target's build.
    [[nodiscard]] bool building() const { return building_.has_value(); }

    /// Asks for a move; false (with one log line) when no screen has that name.
    bool go_to(const std::string& name, MoveOptions options = {});

    /// Removes a screen's content so that it is built afresh next time. The object itself
    /// goes at the end of the frame, so a screen may discard itself from its own handler.
    void discard(const std::string& name);
    /// Discards every built screen but the one shown and the one being built to show next.
    void discard_all_but_current();

    /// The screen shown (the target of the last move that started), if any.
    [[nodiscard]] std::optional<std::string> showing() const { return showing_; }
    [[nodiscard]] Scene* find(const std::string& name) const;
    [[nodiscard]] bool built(const std::string& name) const { return built_.contains(name); }
    [[nodiscard]] std::vector<std::string> built_names() const;
    [[nodiscard]] bool transition_running() const { return transition_.has_value(); }

    /// Runs as a screen is about to show, built anew or shown again, just before its own
    /// `on_will_show`: where the owner of what several screens show brings it up to date.
    void set_on_showing(std::function<void(Scene&)> hook) { on_showing_ = std::move(hook); }

    /// Applies moves asked for since the last call and ends transitions that are over.
    /// Returns whether it changed anything (the frame must be drawn).
    bool update();

private:
    struct Pending {
        std::string name;
        MoveOptions options;
    };
    struct Transition {
        std::string from; // empty when nothing was shown
        std::string to;
        MoveOptions options;
        double ends_at;
        std::vector<anim::TweenId> tweens;
    };

    void start(const Pending& move);
    void show(const Pending& move);
    void go_on_building();
    void finish_building();
    [[nodiscard]] double spent_ms() const;
    [[nodiscard]] double half_the_room() const;
    [[nodiscard]] bool room_for_a_piece() const;
    [[nodiscard]] double drawing_ms() const;
    void give_way_unless_ran();
    void run_piece(const std::function<void()>& piece);
    void finish_transition();
    void reset_view(display::Group& view) const;

    display::Stage& stage_;
    anim::Clock& clock_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> built_;
    std::vector<std::unique_ptr<Scene>> discarded_;
    std::vector<Pending> pending_;
    std::optional<Transition> transition_;
    std::optional<Pending> building_;
    bool target_readied_ = false; // the building target's texts and pictures are ready
    std::optional<BuildPace> pace_;
    bool unpaced_ = false; // the build must end now: a later move or a discard waits on it
    bool running_piece_ = false;
    Clock::time_point frame_begun_{};
    int pieces_this_frame_ = 0;
    bool gave_way_ = false; // this frame held back a build for want of room
    bool gave_way_last_frame_ = false;
    double longest_piece_ms_ = 0;
    std::optional<std::string> showing_;
    std::function<void(Scene&)> on_showing_;
};

} // namespace platform::scenes
