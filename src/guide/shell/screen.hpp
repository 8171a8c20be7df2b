#pragma once
// The base of the guide's screens: a platform screen that knows its app, reads the move's
// parameters, schedules its callbacks through its own lifetime, and decides what the hardware
// Back and Menu keys do while it is shown.
//
// Every timer, tween and handler of a screen that calls back into it goes through `after`,
// `every`, `tween`, `tween_value` or `guard`: none of them runs once the screen is gone.

#include "guide/shell/app.hpp"
#include "guide/shell/lifetime.hpp"
#include "platform/scenes/scene.hpp"

namespace guide::shell {

class Screen : public platform::scenes::Scene {
public:
    /// Where the screen stands: Back from a section's first screen goes home, Back from any
    /// other screen goes to the screen before it.
    enum class Place { inner, section_root };

    explicit Screen(App& app, Place place = Place::inner)
        : app_(app), lifetime_(app.clock()), place_(place) {}

    /// The Back key while this screen is shown, no move runs, no alert is up, the side menu
    /// is closed and the map is down.
    virtual void on_back();
    /// The Menu key under the same conditions: opens the side menu.
    virtual void on_menu();
    /// Sets every favourite mark the screen shows from `favourites`, the marks' one owner.
    /// Whether the top bar's shared buttons show over this screen (its title bar has them);
    /// the app shows or hides them as the screen is about to show.
    [[nodiscard]] virtual bool shows_top_bar() const { return false; }
    /// Runs each time the screen is about to show (`App::screen_showing`), first and again.
    virtual void show_favourites(const services::Favourites& /*favourites*/) {}

protected:
    /// The parameters of a move, or an empty set when the move had none.
    static const MoveParams& params_of(const platform::scenes::SceneParams* params) {
        static const MoveParams none;
        const auto* ours = dynamic_cast<const MoveParams*>(params);
        return ours != nullptr ? *ours : none;
    }
    /// A section's own parameters (a struct derived from MoveParams), or null when the move
    /// carried none of that type.
    template <class SectionParams>
    static const SectionParams* params_as(const platform::scenes::SceneParams* params) {
        return dynamic_cast<const SectionParams*>(params);
    }

    Lifetime::TimerId after(double ms, std::function<void()> fn) {
        return lifetime_.after(ms, std::move(fn));
    }
    Lifetime::TimerId every(double ms, std::function<void(const platform::anim::TimerEvent&)> fn,
                            int iterations = 0) {
        return lifetime_.every(ms, std::move(fn), iterations);
    }
    Lifetime::TweenId tween(const std::shared_ptr<platform::display::DisplayObject>& target,
                            platform::anim::TweenProps to, platform::anim::TweenOptions options) {
        return lifetime_.tween(target, to, std::move(options));
    }
    Lifetime::TweenId tween_value(float from, float to, platform::anim::TweenOptions options,
                                  std::function<void(float)> on_step) {
        return lifetime_.tween_value(from, to, std::move(options), std::move(on_step));
    }
    template <class F> [[nodiscard]] auto guard(F f) const { return lifetime_.guard(std::move(f)); }
    [[nodiscard]] Lifetime& lifetime() { return lifetime_; }

    App& app_;

private:
    Lifetime lifetime_;
    Place place_;
};

} // namespace guide::shell
