#pragma once
// The page's photos and large pictures decoded by the browser (page/pictures.js): the file is
// handed to a worker that decodes it off the page's thread, and its pixels come back at a later
// frame. Decoding a spot's photo or a banner here took the frame that first showed it, longer
// than a frame on a phone.

#include "platform/display/assets.hpp"

#include <memory>

namespace web {

class PictureDecoding {
public:
    /// From now on `assets` has its photos and large pictures decoded by the browser, where it
    /// can.
    explicit PictureDecoding(platform::display::Assets& assets);

    /// Hands over the pixels decoded (or the files that could not be) since the last call;
    /// whether anything came.
    bool deliver();

    /// Pictures asked for whose pixels have not come back.
    [[nodiscard]] std::size_t waiting() const { return outside_->waiting(); }

private:
    std::shared_ptr<platform::display::OutsideDecoding> outside_;
};

} // namespace web
