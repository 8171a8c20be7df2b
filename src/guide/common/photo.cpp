#include "guide/common/photo.hpp"

#include "guide/common/picture.hpp"
#include "platform/display/image.hpp"

namespace guide::common {

platform::display::ObjectPtr photo_or_fallback(platform::display::Assets& assets, content::Row& row,
                                               std::string_view column, const std::string& folder,
                                               float width, float height) {
    const auto file = row.text(column);
    // A content photo is drawn as soon as it is made, so decoding it here costs nothing more,
    // and a file that is there but is no picture falls back as a missing one does.
    if (!file.empty())
        if (auto image = platform::display::Image::create(assets, folder + file, width, height);
            image && image->decodes())
            return image;
    row.set(std::string(column), std::string(kNoPicture));
    return picture_or_blank(assets, folder + kNoPicture, width, height);
}

} // namespace guide::common
