#include "guide/common/photo.hpp"

#include "guide/common/picture.hpp"
#include "platform/display/image.hpp"

namespace guide::common {

ContentPicture picture_or_no_pic(platform::display::Assets& assets, const std::string& folder,
                                 const std::string& file, float width, float height) {
    // A content photo is drawn as soon as it is made, so decoding it here costs nothing more,
    // and a file that is there but is no picture falls back as a missing one does.
    if (!file.empty())
        if (auto image = platform::display::Image::create(assets, folder + file, width, height);
            image && image->decodes())
            return {image, false};
    return {picture_or_blank(assets, folder + kNoPicture, width, height), true};
}

platform::display::ObjectPtr photo_or_fallback(platform::display::Assets& assets, content::Row& row,
                                               std::string_view column, const std::string& folder,
                                               float width, float height) {
    auto picture = picture_or_no_pic(assets, folder, row.text(column), width, height);
    if (picture.fell_back)
        row.set(std::string(column), std::string(kNoPicture));
    return std::move(picture.object);
}

void decode_photo_ahead(platform::Runtime& runtime, const content::Row& row,
                        std::string_view column, const std::string& folder) {
    const std::string file = row.text(column);
    if (!file.empty())
        runtime.decode_ahead().ask(folder + file);
}

} // namespace guide::common
