#pragma once
// Colour arithmetic for generated palettes.

#include <string>

namespace tools::art {

struct Rgb {
    double r = 0, g = 0, b = 0; ///< 0..1
};

/// Hue in degrees, saturation and lightness 0..1.
Rgb from_hsl(double hue, double saturation, double lightness);
Rgb from_hex(const std::string& hex);
std::string to_hex(const Rgb& colour);
/// `amount` 0 gives `a`, 1 gives `b`.
Rgb mix(const Rgb& a, const Rgb& b, double amount);
Rgb scaled(const Rgb& colour, double factor);

} // namespace tools::art
