#pragma once
// A picture to be made: where it goes, its size, its drawing and its labels.

#include "svg_compose.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

/// The scales every picture is written at, with the suffix each file name carries.
struct Scale {
    int factor;
    std::string_view suffix;
};
inline constexpr Scale picture_scales[] = {{1, ""}, {2, "@2x"}, {4, "@4x"}};

/// "a/b.png" at "@2x" -> "a/b@2x.png".
std::string scaled_path(std::string_view path, std::string_view suffix);

enum class FontFace { Regular, Bold, Italic };

/// The file name of a face in the resource tree's fonts/ folder.
std::string_view font_file(FontFace face);

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// Parses "#rrggbb" or "#rrggbbaa"; throws on anything else.
Rgba parse_colour(std::string_view text);

/// Text drawn over the SVG, fitted into its box: it may be set smaller (down to
/// `min_size`) and broken into up to `max_lines` lines at blanks.
struct Label {
    std::string text;
    FontFace face = FontFace::Bold;
    double size = 14;    ///< points
    double min_size = 9; ///< points
    Rgba colour{255, 255, 255, 255};
    Box box; ///< picture points
    int max_lines = 1;
    bool centred = true; ///< else left-aligned
};

struct Picture {
    std::string path; ///< relative to the resource tree, e.g. "assets/img/bt_spots_pt.png"
    double width = 0; ///< points
    double height = 0;
    std::string svg; ///< the whole drawing, viewBox 0 0 width height
    std::vector<Label> labels;
    Rgba matte{255, 255, 255, 255}; ///< what a JPEG is flattened onto
    std::string group;              ///< where the contact sheet files it

    bool is_jpeg() const;
    /// Changes whenever anything that goes into the files changes.
    std::string fingerprint() const;
};

/// A stable 64-bit FNV-1a hash, for change detection and seeded variety.
std::uint64_t stable_hash(std::string_view text, std::uint64_t seed = 0xcbf29ce484222325ULL);

} // namespace tools::art
