/*
 * Converts between hue-based, hexadecimal and 0..1 channel colours and blends or scales them; only
 * to_hex limits channels to the range, so intermediate results may leave it.
 */
#include "colour.hpp"

#include "picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools::art {

Rgb from_hsl(double hue, double saturation, double lightness) {
    // The second fmod brings negative hues into 0..360: -30 becomes 330.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    // Hue 30 at full saturation and lightness 0.5 gives chroma 1, x 0.5 and m 0, hence (1, 0.5,
    // 0).
    const double x = chroma * (1 - std::abs(std::fmod(hue / 60.0, 2.0) - 1));
    const double m = lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    if (hue < 60)
        r = chroma, g = x;
    else if (hue < 120)
        r = x, g = chroma;
    else if (hue < 180)
        g = chroma, b = x;
    else if (hue < 240)
        g = x, b = chroma;
    else if (hue < 300)
        r = x, b = chroma;
    else
        r = chroma, b = x;
    return {r + m, g + m, b + m};
}

Rgb from_hex(const std::string& hex) {
    const Rgba parsed = parse_colour(hex);
    return {parsed.r / 255.0, parsed.g / 255.0, parsed.b / 255.0};
}

std::string to_hex(const Rgb& colour) {
    auto channel = [](double value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    // Seven characters and the terminator fit exactly, because clamping keeps each channel to two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return text;
}

Rgb mix(const Rgb& a, const Rgb& b, double amount) {
    return {a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount};
}

Rgb scaled(const Rgb& colour, double factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

} // namespace tools::art
