#include "guide/shell/pictures.hpp"

#include "guide/services/log.hpp"

namespace guide::shell {

platform::display::ImagePtr picture_or_log(platform::display::Assets& assets,
                                           const std::string& path, float width, float height) {
    auto image = platform::display::Image::create(assets, path, width, height);
    if (!image)
        services::log("the picture " + path + " is missing; going on without it");
    return image;
}

void warn_if_missing(platform::display::Assets& assets, const std::string& path) {
    // Looks for the file only: decoding a picture that may never show would slow the start.
    if (assets.resolve_picture(path).empty())
        services::log("the picture " + path + " is missing; going on without it");
}

} // namespace guide::shell
