#pragma once
// A content picture that falls back to "no_pic.png". The fallback is written into the row the
// picture came from, so that every screen showing that row (a list and the detail opened from
// it share the row) shows the same picture.

#include "guide/content/row.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/object.hpp"
#include "platform/runtime.hpp"

#include <string>
#include <string_view>

namespace guide::common {

inline constexpr const char* kNoPicture = "no_pic.png";

/// The picture `folder` + `file` at `width` x `height` points, or, when `file` is empty or
/// cannot be loaded and decoded, `folder` + "no_pic.png" (a transparent stand-in when even that
/// is missing). `fell_back` tells which.
struct ContentPicture {
    platform::display::ObjectPtr object;
    bool fell_back = false;
};
ContentPicture picture_or_no_pic(platform::display::Assets& assets, const std::string& folder,
                                 const std::string& file, float width, float height);

/// The picture `folder` + the row's `column` at `width` x `height` points. When that file
/// can't be loaded (or the column is empty or null), the column becomes "no_pic.png" and the
/// picture is `folder` + "no_pic.png", or a transparent stand-in when even that is missing.
platform::display::ObjectPtr photo_or_fallback(platform::display::Assets& assets, content::Row& row,
                                               std::string_view column, const std::string& folder,
                                               float width, float height);

/// Asks for the picture `folder` + the row's `column` to be decoded ahead of its showing (a
/// row that will scroll in soon), so that the frame that shows it only places it.
void decode_photo_ahead(platform::Runtime& runtime, const content::Row& row,
                        std::string_view column, const std::string& folder);

} // namespace guide::common
