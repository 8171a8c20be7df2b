#include "guide/shell/screen_history.hpp"

#include "guide/shell/screen_names.hpp"

namespace guide::shell {

void ScreenHistory::record(const std::string& target) {
    if (history_.size() >= 2 && target == history_[history_.size() - 2]) {
        if (history_.back() != screens::spots_list) {
            history_.pop_back();
            return;
        }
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
