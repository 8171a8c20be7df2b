/*
 * Gives pictures their text forms: names for the scaled files, colours read from hex, and a hash
 * for noticing change. The functions keep no state and depend on their arguments alone.
 * Picture::fingerprint writes the fields that shape the output into one string and passes it to
 * stable_hash, so equal pictures get the same sixteen digits in any run.
 */
#include "picture.hpp"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace tools::art {

std::string scaled_path(std::string_view path, std::string_view suffix) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/c" with "@2x" becomes "a.b/c@2x".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path) + std::string(suffix);
    return std::string(path.substr(0, dot)) + std::string(suffix) + std::string(path.substr(dot));
}

std::string_view font_file(FontFace face) {
    switch (face) {
    case FontFace::Regular:
        return "RobotoCondensed-Regular.ttf";
    case FontFace::Bold:
        return "RobotoCondensed-Bold.ttf";
    case FontFace::Italic:
        return "RobotoCondensed-Italic.ttf";
    }
    return "RobotoCondensed-Regular.ttf";
}

Rgba parse_colour(std::string_view text) {
    auto byte_at = [&](std::size_t at) {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        // from_chars may stop early and still report success: "1g" yields 1 with end one character
        // on, so the end is checked too.
        if (error != std::errc{} || end != text.data() + at + 2)
            throw std::runtime_error("bad colour \"" + std::string(text) + "\"");
        return static_cast<std::uint8_t>(value);
    };
    // The length is settled before byte_at runs, since it reads two characters without a bounds
    // check.
    if (text.size() != 7 && text.size() != 9)
        throw std::runtime_error("bad colour \"" + std::string(text) + "\" (want #rrggbb[aa])");
    if (text[0] != '#')
        throw std::runtime_error("bad colour \"" + std::string(text) + "\" (want #rrggbb[aa])");
    return {byte_at(1), byte_at(3), byte_at(5), text.size() == 9 ? byte_at(7) : std::uint8_t{255}};
}

bool Picture::is_jpeg() const {
    return path.ends_with(".jpg") || path.ends_with(".jpeg");
}

std::uint64_t stable_hash(std::string_view text, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (const unsigned char c : text) {
        // FNV-1a takes the XOR before the multiplication, and relies on unsigned overflow wrapping
        // at 64 bits.
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Picture::fingerprint() const {
    // group stays out, so moving a picture to another group keeps its fingerprint.
    std::string all =
        path + '\n' + std::to_string(width) + 'x' + std::to_string(height) + '\n' + svg + '\n';
    for (const auto& label : labels) {
        char line[256];
        std::snprintf(line, sizeof line, "%d %.3f %.3f %02x%02x%02x%02x %.3f %.3f %.3f %.3f %d %d|",
                      static_cast<int>(label.face), label.size, label.min_size, label.colour.r,
                      label.colour.g, label.colour.b, label.colour.a, label.box.x, label.box.y,
                      label.box.w, label.box.h, label.max_lines, label.centred ? 1 : 0);
        all += line + label.text + '\n';
    }
    char matte_text[16];
    std::snprintf(matte_text, sizeof matte_text, "%02x%02x%02x", matte.r, matte.g, matte.b);
    all += matte_text;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stable_hash(all)));
    return hex;
}

} // namespace tools::art
