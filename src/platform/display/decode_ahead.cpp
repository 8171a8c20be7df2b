#include "platform/display/decode_ahead.hpp"

#include <algorithm>

namespace platform::display {

void DecodeAhead::ask(std::string path) {
    if (std::find(queue_.begin(), queue_.end(), path) != queue_.end())
        return;
    queue_.push_back(std::move(path));
    if (queue_.size() > most_waiting)
        queue_.pop_front();
}

void DecodeAhead::run(Clock::time_point begun, double budget_ms, bool idle) {
    const auto ms_since = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    bool must = idle;
    while (!queue_.empty() && (must || ms_since(begun) + longest_ms_ <= budget_ms)) {
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        const auto start = Clock::now();
        const auto bitmap = assets_.bitmap(path);
        if (!bitmap || bitmap->decoded())
            continue; // a lookup only: the next may still fit
        // A picture still to come (in the page) is asked for now and decoded when drawn.
        (void)bitmap->surface();
        decoded_ += bitmap->decoded() ? 1 : 0;
        must = false;
        longest_ms_ = std::max(longest_ms_, ms_since(start));
    }
}

} // namespace platform::display
