/*
 * Keeps one entry per picture file, keyed by normalised path, from the request to the hand-over of
 * its pixels. state_of asks once and leaves the entry pending or here; delivered turns pending
 * into ready or here; take turns ready into here and gives the surface away. Entries are not
 * removed, so no file is asked for twice.
 */
#include "platform/display/outside_decoding.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace platform::display {

void OutsideDecoding::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

bool OutsideDecoding::takes(const std::filesystem::path& file, std::optional<PictureSize> size) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".jpg" || extension == ".jpeg")
        return true;
    if (extension != ".png")
        return false;
    // Multiplied in 64 bits so that large sides cannot wrap: 256 x 128 gives 32768 and just
    // qualifies, while an unknown size does not.
    return size && std::uint64_t{size->width} * size->height >= kLeastPngPixels;
}

OutsideDecoding::State OutsideDecoding::state_of(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().string();
    const auto [at, added] = files_.try_emplace(key);
    if (added) {
        if (ask_ && ask_(key)) {
            ++waiting_;
        } else {
            at->second.state = State::here;
        }
    }
    return at->second.state;
}

OutsideDecoding::Pixels OutsideDecoding::take(const std::filesystem::path& file) {
    const auto found = files_.find(file.lexically_normal().string());
    if (found == files_.end() || found->second.state != State::ready)
        return nullptr;
    // Taken once: whoever takes them keeps them, and the file is decoded here if asked again.
    found->second.state = State::here;
    return std::move(found->second.pixels);
}

bool OutsideDecoding::delivered(const std::string& file, Pixels pixels) {
    const auto found = files_.find(std::filesystem::path(file).lexically_normal().string());
    // A second delivery stops here, so waiting_ is lowered once per request; the refused pixels
    // are freed with the parameter.
    if (found == files_.end() || found->second.state != State::pending)
        return false;
    --waiting_;
    found->second.state = pixels ? State::ready : State::here;
    found->second.pixels = std::move(pixels);
    return true;
}

} // namespace platform::display
