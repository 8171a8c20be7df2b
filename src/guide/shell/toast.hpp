#pragma once
// A short message shown for a few seconds near the bottom of the screen, in front of
// everything, that asks nothing of the user and lets every touch through: what the app says
// about something that went wrong in the background (a favourite that could not be saved).

#include "guide/shell/lifetime.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"

#include <memory>
#include <optional>
#include <string>

namespace guide::shell {

class Toast {
public:
    /// How long a message stays fully shown, and its fades in and out.
    static constexpr double shown_ms = 3500;
    static constexpr double fade_ms = 250;

    explicit Toast(platform::Runtime& runtime) : runtime_(runtime), lifetime_(runtime.clock()) {}
    ~Toast();
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;

    /// Shows `message`, in place of one showing.
    void show(const std::string& message);

    /// The message showing now.
    [[nodiscard]] std::optional<std::string> showing() const;

private:
    void remove();

    platform::Runtime& runtime_;
    std::shared_ptr<platform::display::Group> shown_;
    std::string message_;
    // Last, so that its callbacks stop before the members they use go.
    Lifetime lifetime_;
};

} // namespace guide::shell
