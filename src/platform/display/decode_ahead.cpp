#include "platform/display/decode_ahead.hpp"

#include <algorithm>

namespace platform::display {

void DecodeAhead::ask(std::shared_ptr<const Bitmap> bitmap) {
    if (!bitmap || bitmap->decoded() ||
        std::find(queue_.begin(), queue_.end(), bitmap) != queue_.end())
        return;
    queue_.push_back(std::move(bitmap));
    if (queue_.size() > most_waiting)
        queue_.pop_front();
}

void DecodeAhead::run(Clock::time_point begun, double budget_ms, bool idle) {
    const auto since = [begun] {
        return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    };
    bool must = idle;
    while (!queue_.empty()) {
        if (!must && since() + longest_ms_ > budget_ms)
            return;
        must = false;
        const auto bitmap = std::move(queue_.front());
        queue_.pop_front();
        if (bitmap->decoded())
            continue;
        const auto start = Clock::now();
        (void)bitmap->surface();
        ++decoded_;
        longest_ms_ = std::max(
            longest_ms_, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

} // namespace platform::display
