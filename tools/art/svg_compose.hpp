#pragma once
// Builds one SVG document from layered, templated SVG sources.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

using Vars = std::map<std::string, std::string, std::less<>>;

/// A rectangle in picture points.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

/// One source drawn into a picture: its SVG text (with {{name}} placeholders), the values
/// of those placeholders, and where its viewBox lands.
struct SvgLayer {
    std::string name;       ///< shown in error messages, usually the source path
    std::string text;       ///< an SVG document with a viewBox
    Vars vars;              ///< placeholder values; they win over the global ones
    std::optional<Box> box; ///< where the viewBox is drawn; the whole picture when absent
    bool mirror = false;    ///< flipped left to right inside its box
    double opacity = 1.0;
};

/// A coordinate or length as SVG text, to two decimals.
std::string svg_number(double value);

/// Replaces every {{name}} in `text` by its value. Throws std::runtime_error naming `where`
/// and the placeholder when a name has no value, so a typo in a source fails the build.
std::string fill_template(std::string_view text, const Vars& vars, std::string_view where);

/// The four numbers of the root element's viewBox. Throws when there is none.
Box read_view_box(std::string_view svg, std::string_view where);

/// An SVG document `width` x `height` (its viewBox in points) that draws the layers in
/// order. Each layer sees the global vars, its own vars, and `stroke`: the width in its own
/// units that gives `stroke_pt` points on the picture, so that every icon shares one line
/// weight whatever its size. Element ids are prefixed per layer so layers cannot clash.
std::string compose_svg(double width, double height, const std::vector<SvgLayer>& layers,
                        const Vars& global_vars, double stroke_pt);

} // namespace tools::art
