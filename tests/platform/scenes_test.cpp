/*
 * Runs a scene manager with recording scenes and checks the order of their lifecycle calls, where
 * the views stand during a transition, and how a build is spread over frames. The scenes append
 * lines to one shared log, so an expected vector is the exact sequence of calls. A move asked for
 * with go_to is carried out in a later frame, so the tests ask, run frames, then read the log. The
 * paced tests add a second, hand-moved clock, which makes what fits in a frame plain arithmetic.
 */
#include "platform/scenes/scene_manager.hpp"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::scenes::Effect;
using platform::scenes::MoveOptions;
using platform::scenes::Scene;
using platform::scenes::SceneManager;

struct Params : platform::scenes::SceneParams {
    int value = 0;
};

// Turns each lifecycle call into one line of a log it does not own. The log has to outlive the
// scene, since on_destroy still writes to it.
class Recorder : public Scene {
public:
    Recorder(std::string id, std::vector<std::string>& log) : id_(std::move(id)), log_(log) {}
    void on_create(const platform::scenes::SceneParams* p) override { note("create", p); }
    void on_will_show(const platform::scenes::SceneParams* p) override { note("will_show", p); }
    void on_did_show(const platform::scenes::SceneParams* p) override { note("did_show", p); }
    void on_will_hide() override { log_.push_back(id_ + ".will_hide"); }
    void on_did_hide() override { log_.push_back(id_ + ".did_hide"); }
    void on_destroy() override { log_.push_back(id_ + ".destroy"); }

private:
    void note(const char* point, const platform::scenes::SceneParams* p) {
        // A null pointer, or parameters of another type, makes the cast give null, and the line
        // gets no suffix. With value 7 "b" logs b.create(7); a move without parameters logs
        // a.create.
        const auto* params = dynamic_cast<const Params*>(p);
        log_.push_back(id_ + "." + point +
                       (params ? "(" + std::to_string(params->value) + ")" : ""));
    }
    std::string id_;
    std::vector<std::string>& log_;
};

class Screens : public ::testing::Test {
protected:
    Screens() : stage_(640, 960, 20), manager_(stage_, clock_) {
        for (const char* name : {"a", "b", "c"}) {
            manager_.register_scene(
                name, [this, name] { return std::make_unique<Recorder>(name, log_); });
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock_.advance(platform::anim::Clock::frame_ms);
            manager_.update();
        }
    }
    MoveOptions move(Effect effect, double ms, int value) {
        auto params = std::make_shared<Params>();
        params->value = value;
        return {effect, ms, params};
    }

    // Declared before the manager so that it is destroyed after it: the scenes the manager holds
    // write to this log. The clock and the stage come earlier too, as the manager's constructor
    // takes them.
    std::vector<std::string> log_;
    platform::anim::Clock clock_;
    platform::display::Stage stage_;
    SceneManager manager_;
};

TEST_F(Screens, AForwardMoveBuildsAnnouncesPlaysAndThenReportsInOrder) {
    manager_.go_to("a");
    frames(1);
    log_.clear();
    manager_.go_to("b", move(Effect::slide_from_right, 200, 7));
    EXPECT_TRUE(log_.empty()); // applied between frames, not inside the request
    // One frame carries the move to its start: the new scene is built and told it will show before
    // the old one is told it will hide. The did_ calls wait for the end of the effect.
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"b.create(7)", "b.will_show(7)", "a.will_hide"}));
    frames(4);
    EXPECT_GT(manager_.find("b")->view().x, 0); // still sliding in
    frames(2);                                  // 200 ms after the move started
    EXPECT_EQ(log_.back(), "b.did_show(7)");
    EXPECT_EQ(log_[log_.size() - 2], "a.did_hide");
    EXPECT_FALSE(manager_.find("a")->view().visible);
    EXPECT_EQ(manager_.find("b")->view().x, 0);
}

TEST_F(Screens, AMoveBackReusesTheBuiltScreen) {
    manager_.go_to("a");
    manager_.go_to("b", move(Effect::cross_fade, 100, 1));
    frames(10);
    log_.clear();
    // The first two moves had no frame between them, yet both were carried out: "a" is already
    // built, so no a.create(2) follows. The new parameters still reach it.
    manager_.go_to("a", move(Effect::slide_from_left, 200, 2));
    frames(10);
    EXPECT_EQ(log_, (std::vector<std::string>{"a.will_show(2)", "b.will_hide", "b.did_hide",
                                              "a.did_show(2)"}));
}

TEST_F(Screens, AMoveDuringATransitionEndsThatTransitionFirst) {
    manager_.go_to("a");
    frames(1);
    manager_.go_to("b", move(Effect::cross_fade, 400, 1));
    frames(2);
    log_.clear();
    manager_.go_to("c", move(Effect::none, 0, 2));
    frames(1);
    // Only two frames of the 400 ms fade have passed, so the new move ends it early. Its did_
    // calls come before "c" is built, and Effect::none fits all of "c"'s calls into the same
    // frame.
    EXPECT_EQ(log_, (std::vector<std::string>{"a.did_hide", "b.did_show(1)", "c.create(2)",
                                              "c.will_show(2)", "b.will_hide", "b.did_hide",
                                              "c.did_show(2)"}));
    EXPECT_EQ(manager_.showing(), "c");
}

TEST_F(Screens, DiscardingRemovesContentSoTheScreenIsBuiltAfresh) {
    manager_.go_to("a");
    manager_.go_to("b");
    frames(1);
    manager_.discard_all_but_current();
    EXPECT_EQ(manager_.built_names(), std::vector<std::string>{"b"});
    log_.clear();
    manager_.go_to("a");
    frames(1);
    EXPECT_EQ(log_.front(), "a.create");
    EXPECT_FALSE(manager_.go_to("nowhere"));
}

// A screen that, once shown, discards the others, as a first screen does.
class DiscardsOthersWhenShown : public Recorder {
public:
    DiscardsOthersWhenShown(std::vector<std::string>& log, SceneManager& manager)
        : Recorder("home", log), manager_(manager) {}
    void on_did_show(const platform::scenes::SceneParams* p) override {
        Recorder::on_did_show(p);
        manager_.discard_all_but_current();
    }

private:
    SceneManager& manager_;
};

TEST_F(Screens, DiscardingDuringATransitionWhoseEndDiscardsTooIsSafe) {
    manager_.register_scene(
        "home", [this] { return std::make_unique<DiscardsOthersWhenShown>(log_, manager_); });
    // The second pass starts with "home" still built and showing, and builds "a" and "b" again.
    // One pass discards by name, the other all at once.
    for (const bool all : {false, true}) {
        manager_.go_to("a");
        manager_.go_to("b");
        frames(1);
        manager_.go_to("home", {Effect::cross_fade, 200});
        frames(2);
        // Without a running transition the discard below would not call back into the manager
        // through on_did_show, and the case would prove nothing.
        ASSERT_TRUE(manager_.transition_running());
        // Ending the transition shows home, which discards "a" and "b" itself first.
        if (all)
            manager_.discard_all_but_current();
        else
            manager_.discard("b");
        EXPECT_EQ(manager_.built_names(), std::vector<std::string>{"home"});
        EXPECT_EQ(manager_.showing(), "home");
    }
}

TEST_F(Screens, EffectsStartFromTheirOwnPlaces) {
    manager_.go_to("a");
    frames(1);
    manager_.go_to("b", {Effect::slide_from_left, 200, nullptr});
    frames(2);
    EXPECT_LT(manager_.find("b")->view().x, 0);
    EXPECT_GT(manager_.find("a")->view().x, 0);
    frames(5);
    manager_.go_to("c", {Effect::zoom_out_in_fade, 400, nullptr});
    frames(3); // first half: the old screen shrinks, the new one waits
    EXPECT_LT(manager_.find("b")->view().x_scale, 1);
    EXPECT_EQ(manager_.find("c")->view().alpha, 0);
    frames(6); // second half: the new one grows and fades in
    EXPECT_GT(manager_.find("c")->view().alpha, 0);
}

// A screen built in pieces, each taking `piece_ms` of a clock the test moves; a piece may
// discard the screen itself.
class Piecewise : public Recorder {
public:
    Piecewise(std::vector<std::string>& log, SceneManager::Clock::time_point& now, int pieces,
              std::function<void(int)> during_piece = {})
        : Recorder("p", log), log_(log), now_(now), pieces_(pieces),
          during_piece_(std::move(during_piece)) {}
    void on_create(const platform::scenes::SceneParams* p) override {
        Recorder::on_create(p);
        // Creating costs as much as a piece. The pieces are only handed over here; the manager
        // runs them afterwards, in order, before it shows the scene.
        take(piece_ms);
        for (int i = 1; i <= pieces_; ++i) {
            build_later([this, i] {
                // The hook comes last: it may discard this scene, so nothing of the object is used
                // after it.
                log_.push_back("p.piece" + std::to_string(i));
                take(piece_ms);
                if (during_piece_)
                    during_piece_(i);
            });
        }
    }
    static constexpr int piece_ms = 4;

private:
    void take(int ms) { now_ += std::chrono::milliseconds(ms); }
    std::vector<std::string>& log_;
    SceneManager::Clock::time_point& now_;
    int pieces_;
    std::function<void(int)> during_piece_;
};

class PacedScreens : public Screens {
protected:
    PacedScreens() {
        manager_.pace_builds({.now = [this] { return now_; },
                              .frame_begun = [this] { return frame_begun_; },
                              .budget_ms = 10,
                              .drawing_ms = [this] { return drawing_ms_; }});
        manager_.go_to("a");
        frames(1);
        log_.clear();
    }
    void register_piecewise(int pieces, std::function<void(int)> during_piece = {}) {
        manager_.register_scene("p", [this, pieces, during_piece] {
            return std::make_unique<Piecewise>(log_, now_, pieces, during_piece);
        });
    }
    // A frame whose input took `input_ms` before the screens' turn.
    void frame(int input_ms = 0) {
        // The frame's start is noted before the input's time is added, so the input eats into the
        // budget: frame(6) leaves 4 of the 10 ms for building.
        frame_begun_ = now_;
        now_ += std::chrono::milliseconds(input_ms);
        frames(1);
    }
    SceneManager::Clock::time_point now_{};
    SceneManager::Clock::time_point frame_begun_{};
    double drawing_ms_ = 0;
};

TEST_F(PacedScreens, ABuildInPiecesShowsOnceItsPiecesRanEachFrameWithinItsRoom) {
    register_piecewise(3);
    manager_.go_to("p", move(Effect::slide_from_right, 200, 5));
    frame(); // 4 ms to create, room for one more piece of 4
    EXPECT_EQ(log_, (std::vector<std::string>{"p.create(5)", "p.piece1"}));
    EXPECT_TRUE(manager_.moving());
    EXPECT_TRUE(manager_.building());
    EXPECT_EQ(manager_.showing(), "a");
    EXPECT_FALSE(manager_.find("p")->view().visible);
    frame(); // two pieces; the readying would not fit after them
    EXPECT_EQ(log_.back(), "p.piece3");
    EXPECT_TRUE(manager_.building());
    frame(); // readied and shown
    EXPECT_FALSE(manager_.building());
    // showing() names the new screen as soon as its transition starts, while the effect is still
    // running; until then it stays at "a".
    EXPECT_EQ(manager_.showing(), "p");
    EXPECT_TRUE(manager_.transition_running());
    EXPECT_EQ(std::vector<std::string>(log_.end() - 2, log_.end()),
              (std::vector<std::string>{"p.will_show(5)", "a.will_hide"}));
}

TEST_F(PacedScreens, AScreenToBuildWaitsForAFrameWithHalfItsRoomLeft) {
    register_piecewise(0);
    manager_.go_to("p");
    // 4 of 10 ms are left, under the half that a build needs to begin, so the move stays pending.
    // frame(1) leaves 9, and the build begins.
    frame(6); // the tap that asked for it took 6 of the 10 ms
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(manager_.moving());
    frame(1);
    EXPECT_EQ(log_.front(), "p.create");
    EXPECT_EQ(manager_.showing(), "p"); // no pieces: shown as it is built
}

// Under a screen that draws every frame (a spinner of 8 ms), a build leaves each frame its
// drawing and goes on every other frame.
TEST_F(PacedScreens, AFrameLeavesRoomForItsDrawingAndEveryOtherFrameStillBuilds) {
    register_piecewise(2);
    drawing_ms_ = 8;
    manager_.go_to("p");
    // 8 ms of drawing leave 2 of the 10, less than half, so this frame builds nothing. The next
    // builds all the same, but just one step: the create here, a single piece two frames later.
    frame();
    EXPECT_TRUE(log_.empty());
    frame();
    EXPECT_EQ(log_, std::vector<std::string>{"p.create"});
    frame();
    frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"p.create", "p.piece1"}));
    drawing_ms_ = 0;
    frame();
    frame();
    EXPECT_EQ(manager_.showing(), "p");
}

TEST_F(PacedScreens, AMoveOrADiscardDuringTheBuildFinishesItFirst) {
    register_piecewise(4);
    manager_.go_to("p");
    frame();
    // The three remaining pieces run in one go, 12 ms against a budget of 10: finishing an
    // overtaken build goes before keeping to the frame's room. That leaves none for "b", which
    // needs the frame after.
    manager_.go_to("b");
    frame(); // "p" is finished and shown at once; "b" waits for a frame with room
    EXPECT_EQ(log_,
              (std::vector<std::string>{"p.create", "p.piece1", "p.piece2", "p.piece3", "p.piece4",
                                        "p.will_show", "a.will_hide", "a.did_hide", "p.did_show"}));
    frame();
    EXPECT_EQ(manager_.showing(), "b");

    manager_.discard("p");
    manager_.go_to("p");
    frame();
    manager_.discard_all_but_current(); // spares the screen about to show
    EXPECT_TRUE(manager_.built("p"));
    EXPECT_TRUE(manager_.building());
    log_.clear();
    // Discarding the screen under construction first runs the other pieces and shows it, and
    // destroys it at the end, so its calls still come in their usual order.
    manager_.discard("p"); // from outside
    EXPECT_EQ(log_,
              (std::vector<std::string>{"p.piece2", "p.piece3", "p.piece4", "p.will_show",
                                        "b.will_hide", "b.did_hide", "p.did_show", "p.destroy"}));
    EXPECT_FALSE(manager_.built("p"));
    EXPECT_FALSE(manager_.moving());
}

TEST_F(PacedScreens, AScreenThatDiscardsItselfInAPieceIsNotShown) {
    // Piece 1 runs in the first frame beside the create, so the discard comes in the second.
    // Unlike a discard from outside, one made within a piece drops the move: nothing is shown and
    // no line follows p.destroy.
    register_piecewise(3, [this](int piece) {
        if (piece == 2)
            manager_.discard("p");
    });
    manager_.go_to("p");
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_FALSE(manager_.built("p"));
    EXPECT_FALSE(manager_.moving());
    EXPECT_EQ(manager_.showing(), "a");
    EXPECT_EQ(log_.back(), "p.destroy");
}

TEST_F(Screens, WithoutAPaceEveryPieceRunsAsTheScreenIsBuilt) {
    SceneManager::Clock::time_point now{};
    manager_.register_scene("p",
                            [this, &now] { return std::make_unique<Piecewise>(log_, now, 2); });
    manager_.go_to("p");
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"p.create", "p.piece1", "p.piece2", "p.will_show",
                                              "p.did_show"}));
}

} // namespace
