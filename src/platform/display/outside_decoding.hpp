#pragma once
// Pictures decoded outside the app's own thread. In a page the browser decodes a photo on a
// thread of its own, where decoding it here would take the frame that first shows it (tens of
// milliseconds on a phone for a spot's photo): the picture is asked for, draws nothing until
// its pixels are handed back, and shows from the frame after. A picture the outside cannot
// decode (or a kind it does not take) is decoded here as before.

#include "platform/display/picture_header.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace platform::display {

class OutsideDecoding {
public:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    using Pixels = std::unique_ptr<SDL_Surface, FreeSurface>;

    /// Asks the outside for the pixels of `file` (a path as the assets find it); false when
    /// it cannot take the file, which is then decoded here.
    using Ask = std::function<bool(const std::string& file)>;

    explicit OutsideDecoding(Ask ask) : ask_(std::move(ask)) {}

    /// Whether a picture is sent outside: a JPEG photo, or a PNG of at least kLeastPngPixels
    /// (a banner, a backdrop) by the `size` its header gives. A small icon decodes here in
    /// less time than a round trip.
    [[nodiscard]] static bool takes(const std::filesystem::path& file,
                                    std::optional<PictureSize> size);
    static constexpr std::uint64_t kLeastPngPixels = 32 * 1024;

    enum class State {
        /// Asked for, or asked for now: nothing to draw yet.
        pending,
        /// The pixels came: `take` hands them over.
        ready,
        /// To be decoded here: the outside could not take it, or could not decode it.
        here,
    };
    /// Where `file` stands; the first call for a file asks for it.
    State state_of(const std::filesystem::path& file);
    /// The pixels that came for `file`, once (then the file is done with here).
    Pixels take(const std::filesystem::path& file);

    /// The outside hands back the pixels of `file`, or null when it could not decode it.
    /// False when `file` was never asked for.
    bool delivered(const std::string& file, Pixels pixels);

    /// Files asked for whose pixels have not come back.
    [[nodiscard]] std::size_t waiting() const { return waiting_; }

private:
    struct Asked {
        State state = State::pending;
        Pixels pixels;
    };

    Ask ask_;
    std::map<std::string, Asked> files_;
    std::size_t waiting_ = 0;
};

} // namespace platform::display
