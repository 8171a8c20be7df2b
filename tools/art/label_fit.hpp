#pragma once
// Chooses the size and line breaks that make a label fit its box.

#include "picture.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

/// Width and line height, in points, of `text` set in `face` at `size` points.
struct TextMetrics {
    std::function<double(std::string_view text, FontFace face, double size)> width;
    std::function<double(FontFace face, double size)> line_height;
};

struct FittedLabel {
    double size = 0;
    std::vector<std::string> lines;
};

/// The largest size from `label.size` down to `label.min_size` (in half points) at which
/// the text fits its box in at most `label.max_lines` lines, preferring fewer lines at the
/// same size and the most even break. Explicit "\n" in the text always breaks. Nothing
/// when it does not fit even at the smallest size.
std::optional<FittedLabel> fit_label(const Label& label, const TextMetrics& metrics);

} // namespace tools::art
