#pragma once
// The pictures the page downloads after its first frame (page/pictures.js): their list, packed
// with the first files, tells the assets which pictures are still to come and how large each
// is; a picture drawn before it has come is asked for at once, and what has come is handed to
// the assets at the next frame.

#include "platform/display/assets.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace web {

class PictureDownloads {
public:
    /// Reads the list in `manifest` (nothing is to come when it is missing or unreadable,
    /// logged) and gives it to `assets`.
    PictureDownloads(platform::display::Assets& assets, const std::filesystem::path& manifest);

    /// Hands over the files that came or failed since the last call; whether any of them was
    /// one the app had drawn (and the frame may change).
    bool deliver();

    /// Files asked for that have neither come nor failed.
    [[nodiscard]] std::size_t waiting() const { return late_->waiting(); }

    /// Downloads every file still to come, a few at a time, in the background.
    void fetch_rest();
    /// Whether everything asked for by `fetch_rest` has come or failed.
    [[nodiscard]] bool all_settled() const;

private:
    std::shared_ptr<platform::display::LatePictures> late_;
};

} // namespace web
