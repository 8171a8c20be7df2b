#include "platform/scenes/scene_manager.hpp"

#include "platform/display/frame_digest.hpp"
#include "platform/log.hpp"

#include <algorithm>

namespace platform::scenes {

SceneManager::~SceneManager() {
    for (auto& [name, scene] : built_)
        scene->on_destroy();
}

void SceneManager::register_scene(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

void SceneManager::unregister_scene(const std::string& name) {
    factories_.erase(name);
    std::erase_if(pending_, [&name](const Pending& move) { return move.name == name; });
}

bool SceneManager::go_to(const std::string& name, MoveOptions options) {
    if (!registered(name)) {
        log("no screen named \"" + name + "\" is registered; staying on the current screen");
        return false;
    }
    pending_.push_back(Pending{name, std::move(options)});
    return true;
}

Scene* SceneManager::find(const std::string& name) const {
    const auto found = built_.find(name);
    return found == built_.end() ? nullptr : found->second.get();
}

std::vector<std::string> SceneManager::built_names() const {
    std::vector<std::string> names;
    for (const auto& [name, scene] : built_)
        names.push_back(name);
    return names;
}

void SceneManager::discard(const std::string& name) {
    if (!built_.contains(name))
        return;
    // A screen that discards itself while it is built is not shown (its move is dropped); one
    // discarded from outside is finished and shown first, as a transition is ended.
    if (building_ && building_->name == name) {
        if (running_piece_)
            building_.reset();
        else
            finish_building();
    }
    if (transition_ && (transition_->from == name || transition_->to == name))
        finish_transition();
    // Ending the transition runs the screens' own code, which may have discarded this one.
    const auto found = built_.find(name);
    if (found == built_.end())
        return;
    std::unique_ptr<Scene> scene = std::move(found->second);
    built_.erase(found);
    scene->view().remove_self();
    scene->on_destroy();
    scene->view().remove_all();
    if (showing_ == name)
        showing_.reset();
    discarded_.push_back(std::move(scene));
}

void SceneManager::discard_all_but_current() {
    // The screen being built is the one about to show: it stays as well.
    for (const auto& name : built_names()) {
        if (name != showing_ && (!building_ || building_->name != name))
            discard(name);
    }
}

bool SceneManager::update() {
    const bool changed = transition_.has_value() || !pending_.empty() || building_.has_value();
    // A frame with no room gives way to the next one, but never two in a row: a screen that
    // draws each frame (a spinner) must not hold a move back for good.
    gave_way_last_frame_ = gave_way_;
    gave_way_ = false;
    pieces_this_frame_ = 0;
    if (pace_)
        frame_begun_ = pace_->frame_begun();
    if (transition_ && clock_.now() >= transition_->ends_at - anim::Clock::epsilon_ms) {
        finish_transition();
    }
    if (building_ && pending_.empty())
        go_on_building();
    while (!pending_.empty()) {
        // A move asked for while a screen is built waits for that one to show first.
        if (building_) {
            finish_building();
            continue;
        }
        // A screen yet to be built waits for the next frame when this one has spent half
        // its room already (on the input that asked for the move, say).
        if (!built_.contains(pending_.front().name) && !gave_way_last_frame_ &&
            spent_ms() + drawing_ms() > half_the_room()) {
            gave_way_ = true;
            break;
        }
        const Pending move = pending_.front();
        pending_.erase(pending_.begin());
        if (transition_)
            finish_transition();
        start(move);
    }
    discarded_.clear();
    return changed;
}

void SceneManager::reset_view(display::Group& view) const {
    view.x = 0;
    view.y = 0;
    view.alpha = 1;
    view.x_scale = 1;
    view.y_scale = 1;
}

void SceneManager::start(const Pending& move) {
    const SceneParams* params = move.options.params.get();
    Scene* target = find(move.name);
    if (target == nullptr) {
        auto made = factories_.at(move.name)();
        made->name_ = move.name;
        target = made.get();
        built_[move.name] = std::move(made);
        stage_.screen_layer().insert(target->view_ptr());
        target->view().visible = false;
        longest_piece_ms_ = 0;
        run_piece([target, params] { target->on_create(params); });
        // A screen may discard itself or others while it is built; go on only if it stayed.
        if (find(move.name) != target)
            return;
        if (!target->build_pieces_.empty()) {
            building_ = move;
            target_readied_ = false;
            go_on_building();
            return;
        }
    }
    show(move);
}

double SceneManager::spent_ms() const {
    if (!pace_ || unpaced_)
        return 0;
    return std::chrono::duration<double, std::milli>(pace_->now() - frame_begun_).count();
}

double SceneManager::half_the_room() const {
    return pace_ ? pace_->budget_ms / 2 : 0;
}

bool SceneManager::room_for_a_piece() const {
    if (!pace_ || unpaced_)
        return true;
    if (spent_ms() + longest_piece_ms_ + drawing_ms() <= pace_->budget_ms)
        return true;
    return pieces_this_frame_ == 0 && gave_way_last_frame_;
}

double SceneManager::drawing_ms() const {
    return pace_ && pace_->drawing_ms ? pace_->drawing_ms() : 0;
}

void SceneManager::give_way_unless_ran() {
    if (pieces_this_frame_ == 0)
        gave_way_ = true;
}

void SceneManager::run_piece(const std::function<void()>& piece) {
    const auto begun = pace_ ? pace_->now() : Clock::time_point{};
    running_piece_ = true;
    piece();
    running_piece_ = false;
    ++pieces_this_frame_;
    if (pace_) {
        const double took = std::chrono::duration<double, std::milli>(pace_->now() - begun).count();
        longest_piece_ms_ = std::max(longest_piece_ms_, took);
    }
}

void SceneManager::go_on_building() {
    const std::string name = building_->name;
    Scene* target = find(name);
    while (target != nullptr && !target->build_pieces_.empty()) {
        if (!room_for_a_piece())
            return give_way_unless_ran();
        const auto piece = std::move(target->build_pieces_.front());
        target->build_pieces_.pop_front();
        run_piece(piece);
        target = find(name); // a piece may have discarded its own screen
    }
    if (target == nullptr) {
        building_.reset();
        return;
    }
    // Where frames are paced, what the screen shows at rest is rasterised and decoded in a
    // frame of its own too, rather than in the first frames of its transition.
    if (pace_ && !target_readied_) {
        if (!room_for_a_piece())
            return give_way_unless_ran();
        run_piece([this, target] { display::ready_to_show(stage_, target->view()); });
        target_readied_ = true;
    }
    if (!room_for_a_piece())
        return give_way_unless_ran();
    const Pending move = std::move(*building_);
    building_.reset();
    show(move);
}

void SceneManager::finish_building() {
    unpaced_ = true;
    go_on_building();
    unpaced_ = false;
}

void SceneManager::show(const Pending& move) {
    const SceneParams* params = move.options.params.get();
    Scene* target = find(move.name);
    if (target == nullptr)
        return;
    const std::string from = showing_.value_or("");
    Scene* leaving = from.empty() || from == move.name ? nullptr : find(from);

    stage_.screen_layer().insert(target->view_ptr()); // on top of the others
    reset_view(target->view());
    target->view().visible = true;
    showing_ = move.name;

    if (on_showing_)
        on_showing_(*target);
    target->on_will_show(params);
    if (leaving != nullptr)
        leaving->on_will_hide();

    Transition transition{from, move.name, move.options, clock_.now() + move.options.time, {}};
    const double t = move.options.time;
    if (t > 0 && move.options.effect != Effect::none) {
        const auto& in = target->view_ptr();
        const display::GroupPtr out = leaving != nullptr ? leaving->view_ptr() : nullptr;
        const float width = stage_.visible_area().width;
        const float cx = display::Stage::content_width / 2, cy = display::Stage::content_height / 2;
        auto& tw = clock_.tweens;
        const double now = clock_.now();
        switch (move.options.effect) {
        case Effect::cross_fade:
            in->alpha = 0;
            transition.tweens.push_back(tw.to(now, in, {.alpha = 1.0f}, {.time = t}));
            if (out)
                transition.tweens.push_back(tw.to(now, out, {.alpha = 0.0f}, {.time = t}));
            break;
        case Effect::slide_from_right:
        case Effect::slide_from_left: {
            const float sign = move.options.effect == Effect::slide_from_right ? 1.0f : -1.0f;
            in->x = sign * width;
            transition.tweens.push_back(tw.to(now, in, {.x = 0.0f}, {.time = t}));
            if (out)
                transition.tweens.push_back(tw.to(now, out, {.x = -sign * width}, {.time = t}));
            break;
        }
        case Effect::zoom_out_in_fade: {
            // The old screen shrinks into the centre and fades, then the new one grows out of it.
            in->alpha = 0;
            in->x_scale = in->y_scale = 0.001f;
            in->x = cx;
            in->y = cy;
            if (out) {
                transition.tweens.push_back(
                    tw.to(now, out,
                          {.x = cx, .y = cy, .alpha = 0.0f, .x_scale = 0.001f, .y_scale = 0.001f},
                          {.time = t / 2}));
            }
            transition.tweens.push_back(tw.to(
                now, in, {.x = 0.0f, .y = 0.0f, .alpha = 1.0f, .x_scale = 1.0f, .y_scale = 1.0f},
                {.time = t / 2, .delay = t / 2}));
            break;
        }
        case Effect::none:
            break;
        }
    } else {
        transition.ends_at = clock_.now();
    }
    transition_ = std::move(transition);
    if (transition_->ends_at <= clock_.now() + anim::Clock::epsilon_ms)
        finish_transition();
}

void SceneManager::finish_transition() {
    if (!transition_)
        return;
    const Transition done = std::move(*transition_);
    transition_.reset();
    for (const auto id : done.tweens)
        clock_.tweens.cancel(id);
    Scene* leaving = done.from.empty() || done.from == done.to ? nullptr : find(done.from);
    if (leaving != nullptr) {
        leaving->view().visible = false;
        reset_view(leaving->view());
    }
    if (Scene* target = find(done.to)) {
        reset_view(target->view());
        target->view().visible = true;
    }
    if (leaving != nullptr)
        leaving->on_did_hide();
    if (Scene* target = find(done.to))
        target->on_did_show(done.options.params.get());
}

} // namespace platform::scenes
