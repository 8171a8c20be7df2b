#include "guide/common/photo.hpp"

#include "guide/common/picture.hpp"
#include "platform/display/image.hpp"

namespace guide::common {

platform::display::ObjectPtr photo_or_fallback(platform::display::Assets& assets, content::Row& row,
                                               std::string_view column, const std::string& folder,
                                               float width, float height) {
    const auto file = row.text(column);
    if (!file.empty())
        if (auto image = platform::display::Image::create(assets, folder + file, width, height))
            return image;
    row.set(std::string(column), std::string(kNoPicture));
    return picture_or_blank(assets, folder + kNoPicture, width, height);
}

} // namespace guide::common
