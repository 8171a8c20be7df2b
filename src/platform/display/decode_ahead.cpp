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

const std::string_view DecodeAhead::glyph_characters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
    "{|}~ÀÁÂÃÇÈÉÊÍÓÔÕÚÜÑàáâãçèéêíóôõúüñ¡¿ºª°€–—‘’“”…·";

void DecodeAhead::ask_glyphs(std::string face, float size) {
    // Once asked, a face's glyphs stay ready for the run: the fonts are kept.
    if (!asked_glyphs_.emplace(face, size).second)
        return;
    glyphs_.push_back({std::move(face), size});
}

void DecodeAhead::ask_task(std::function<void()> task) {
    if (task)
        tasks_.push_back(std::move(task));
}

void DecodeAhead::run(Clock::time_point begun, double budget_ms, bool idle) {
    const auto ms_since = [this](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(now_() - from).count();
    };
    bool must = idle;
    const auto room = [&] { return must || ms_since(begun) + longest_ms_ <= budget_ms; };
    // Decodes one picture; false when its file is still to come (it is asked for then).
    const auto decode = [&](const Bitmap& bitmap) {
        const auto start = now_();
        (void)bitmap.surface();
        if (!bitmap.decoded())
            return false;
        ++decoded_;
        must = false;
        longest_ms_ = std::max(longest_ms_, ms_since(start));
        return true;
    };
    for (auto it = to_come_.begin(); it != to_come_.end() && room();)
        it = (*it)->decoded() || decode(**it) ? to_come_.erase(it) : it + 1;
    while (!queue_.empty() && room()) {
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        auto bitmap = assets_.bitmap(path);
        if (!bitmap || bitmap->decoded())
            continue; // a lookup only: the next may still fit
        if (!decode(*bitmap) && to_come_.size() < most_waiting)
            to_come_.push_back(std::move(bitmap));
    }
    // A few glyphs at a time, each chunk far shorter than a picture's decoding, then the
    // tasks: a frame with room runs them while it would still end within the budget, and a
    // frame that drew nothing while it has not used the budget itself.
    constexpr std::size_t chunk_bytes = 24;
    const auto room_for_short_work = [&] {
        return must || ms_since(begun) + (idle ? 0 : longest_short_work_ms_) <= budget_ms;
    };
    while (!glyphs_.empty() && room_for_short_work()) {
        auto& next = glyphs_.front();
        std::size_t end = std::min(glyph_characters.size(), next.done + chunk_bytes);
        while (end < glyph_characters.size() &&
               (static_cast<unsigned char>(glyph_characters[end]) & 0xC0U) == 0x80U)
            ++end; // a character's bytes stay together
        const auto start = now_();
        assets_.ready_glyphs(next.face, next.size,
                             glyph_characters.substr(next.done, end - next.done));
        longest_short_work_ms_ = std::max(longest_short_work_ms_, ms_since(start));
        must = false;
        next.done = end;
        if (next.done >= glyph_characters.size())
            glyphs_.pop_front();
    }
    while (!tasks_.empty() && room_for_short_work()) {
        const auto task = std::move(tasks_.front());
        tasks_.pop_front();
        const auto start = now_();
        task();
        longest_short_work_ms_ = std::max(longest_short_work_ms_, ms_since(start));
        must = false;
    }
}

} // namespace platform::display
