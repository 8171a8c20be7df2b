#pragma once
// A screen of the screen manager: its content group and the points of its life.

#include "platform/display/group.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace platform::scenes {

/// What a move hands to its target. The app derives its own parameter set from it.
struct SceneParams {
    virtual ~SceneParams() = default;
};
using ParamsPtr = std::shared_ptr<const SceneParams>;

enum class Effect { none, cross_fade, slide_from_right, slide_from_left, zoom_out_in_fade };

struct MoveOptions {
    Effect effect = Effect::none;
    double time = 0;
    ParamsPtr params;
};

class Scene {
public:
    Scene() : view_(display::Group::create()) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The screen's content. Everything the screen shows lives in it.
    [[nodiscard]] display::Group& view() const { return *view_; }
    [[nodiscard]] const display::GroupPtr& view_ptr() const { return view_; }
    [[nodiscard]] const std::string& scene_name() const { return name_; }

    // Points of the screen's life, with the parameters of the move that caused them.
    virtual void on_create(const SceneParams* /*params*/) {}
    virtual void on_will_show(const SceneParams* /*params*/) {}
    virtual void on_did_show(const SceneParams* /*params*/) {}
    virtual void on_will_hide() {}
    virtual void on_did_hide() {}
    virtual void on_destroy() {}

protected:
    /// Leaves a piece of the screen's first build for later. The screen first shows once
    /// its pieces have run, in the order given, each in the first frame with room for it (at
    /// once where nothing paces builds): on a slow processor a long build split this way
    /// makes no frame do all of it. Called from `on_create` or from a piece.
    void build_later(std::function<void()> piece) { build_pieces_.push_back(std::move(piece)); }

private:
    friend class SceneManager;
    display::GroupPtr view_;
    std::string name_;
    std::deque<std::function<void()>> build_pieces_;
};

} // namespace platform::scenes
