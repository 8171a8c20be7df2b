#pragma once
// The list of screens shown, oldest first. The app asks it, not the screen manager, which
// screen is current and which came before.

#include <optional>
#include <string>
#include <vector>

namespace guide::shell {

class ScreenHistory {
public:
    /// Records a move to `target`: a move to the previous screen steps back, except when the
    /// screen being left is the spots list, which stays followed by the target; every other
    /// move appends.
    void record(const std::string& target);

    [[nodiscard]] std::optional<std::string> getPrevious() const;
    [[nodiscard]] std::optional<std::string> getCurrent() const;
    [[nodiscard]] const std::vector<std::string>& entries() const { return history_; }

private:
    std::vector<std::string> history_;
};

} // namespace guide::shell
