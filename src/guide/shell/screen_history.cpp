/*
 * Tracks visited screens by name, with the newest entry at the end.
 */
#include "guide/shell/screen_history.hpp"

namespace guide::shell {

void ScreenHistory::record(const std::string& target) {
    // From [A, B], a move to A leaves [A], or [A, B, A] when B is kept.
    if (history_.size() >= 2 && target == history_[history_.size() - 2] &&
        !kept_.contains(history_.back())) {
        history_.pop_back();
        return;
    }
    history_.push_back(target);
}

std::optional<std::string> ScreenHistory::getPrevious() const {
    if (history_.size() < 2)
        return std::nullopt;
    return history_[history_.size() - 2];
}

std::optional<std::string> ScreenHistory::getCurrent() const {
    if (history_.empty())
        return std::nullopt;
    return history_.back();
}

} // namespace guide::shell
