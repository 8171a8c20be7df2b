#pragma once
// The list of screens shown, oldest first. The app asks it, not the screen manager, which
// screen is current and which came before.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace guide::shell {

class ScreenHistory {
public:
    /// Records a move to `target`: a move to the previous screen steps back, except when the
    /// screen being left is one kept in the history, which stays followed by the target;
    /// every other move appends.
    void record(const std::string& target);

    /// Marks `screen` as kept in the history when left for the screen before it (a section's
    /// description says which).
    void keep_when_left_back(std::string_view screen) { kept_.emplace(screen); }

    [[nodiscard]] std::optional<std::string> getPrevious() const;
    [[nodiscard]] std::optional<std::string> getCurrent() const;
    [[nodiscard]] const std::vector<std::string>& entries() const { return history_; }

private:
    std::vector<std::string> history_;
    std::set<std::string, std::less<>> kept_;
};

} // namespace guide::shell
