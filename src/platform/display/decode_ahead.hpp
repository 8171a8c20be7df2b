#pragma once
// Pictures decoded before they show. A list asks for the pictures of rows that will scroll in
// soon (and a screen for those of the screen it opens next); the frame looks them up and
// decodes them when it has time to spare, so that the frame in which they come into sight only
// places pixels that are ready. Decoding early changes when the work is done, never what is
// drawn: a picture not decoded yet is decoded when first drawn, as ever.

#include "platform/display/assets.hpp"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

class DecodeAhead {
public:
    using Clock = std::chrono::steady_clock;

    /// The most pictures waiting: asks older than this stand for rows scrolled past.
    static constexpr std::size_t most_waiting = 24;

    /// What a frame's time is judged by.
    using Now = std::function<Clock::time_point()>;

    /// `now` is the steady clock when empty.
    explicit DecodeAhead(Assets& assets, Now now = {})
        : assets_(assets), now_(now ? std::move(now) : Now(&Clock::now)) {}

    /// The time on the clock this judges frames by, for the frame's start.
    [[nodiscard]] Clock::time_point now() const { return now_(); }

    /// Queues the picture at `path` (as `Assets::bitmap` takes it); asking costs no file
    /// lookup. One already waiting is left where it is.
    void ask(std::string path);
    /// Queues the glyphs of a face at a size in points (the letters, digits and signs of the
    /// content's languages), loaded and rendered a few at a time after the waiting pictures.
    /// A screen asks for the faces of the screen it opens next, whose first frame would
    /// otherwise load each glyph as it lays out and draws its texts.
    void ask_glyphs(std::string face, float size);

    /// Queues other work that makes the next screen ready (a few milliseconds at most, run
    /// once, after the glyphs).
    void ask_task(std::function<void()> task);

    /// Whether pictures, glyphs or tasks wait (not counting pictures whose file is still to
    /// come in the page: nothing is due until it comes).
    [[nodiscard]] bool waiting() const {
        return !queue_.empty() || !glyphs_.empty() || !tasks_.empty();
    }

    /// Decodes waiting pictures, first asked first, while the frame that began at `begun`
    /// would still end within `budget_ms` after the next (judged by the longest one seen so
    /// far). A frame that drew nothing (`idle`) decodes at least one: nothing waits on it, and
    /// so the queue always empties and a still page comes to rest. A picture whose file is
    /// still to come is asked for at its turn and decoded in a later frame once it is there.
    void run(Clock::time_point begun, double budget_ms, bool idle);

    /// Pictures decoded here so far (for benchmarks and tests).
    [[nodiscard]] std::size_t decoded() const { return decoded_; }

    /// The characters readied for a face by `ask_glyphs`.
    static const std::string_view glyph_characters;

private:
    struct Glyphs {
        std::string face;
        float size;
        std::size_t done = 0; ///< bytes of glyph_characters readied
    };

    Assets& assets_;
    Now now_;
    std::deque<std::string> queue_;
    std::deque<Glyphs> glyphs_;
    std::deque<std::function<void()>> tasks_;
    std::set<std::pair<std::string, float>> asked_glyphs_;
    std::vector<std::shared_ptr<const Bitmap>> to_come_;
    double longest_ms_ = 0;
    double longest_short_work_ms_ = 0;
    std::size_t decoded_ = 0;
};

} // namespace platform::display
