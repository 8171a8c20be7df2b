#pragma once
// The app's one answer to "may the hardware keys act now?": not while a screen move runs and
// not while any hold is out. A piece of the app that animates something the keys must not
// cut short (the side menu's slide, a drop-down panel's slide) takes a hold and lets it go
// when the animation ends; a hold dropped with its tween (the screen gone, the tween
// cancelled) lets go by itself, so no path can leave the keys dead.

#include <memory>

namespace guide::shell {

/// One hold on the keys. Copies are the same hold (so a hold can ride in a `std::function`):
/// it ends at the first `release()` on any copy, or when the last copy goes.
class InputHold {
public:
    /// No hold.
    InputHold() = default;

    /// Ends the hold; nothing if it has ended already.
    void release() {
        if (state_)
            state_->release();
        state_.reset();
    }
    [[nodiscard]] bool active() const { return state_ && !state_->released; }

private:
    friend class InputGate;
    struct State {
        std::weak_ptr<int> count;
        bool released = false;
        explicit State(const std::shared_ptr<int>& c) : count(c) { ++*c; }
        ~State() { release(); }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        void release() {
            if (released)
                return;
            released = true;
            // A hold may outlive its app (in a callback the clock drops later).
            if (const auto c = count.lock())
                --*c;
        }
    };
    explicit InputHold(const std::shared_ptr<int>& count)
        : state_(std::make_shared<State>(count)) {}

    std::shared_ptr<State> state_;
};

/// Counts the holds out.
class InputGate {
public:
    [[nodiscard]] InputHold hold() { return InputHold(count_); }
    [[nodiscard]] bool held() const { return *count_ > 0; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

} // namespace guide::shell
