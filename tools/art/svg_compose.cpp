/*
 * Builds one SVG document from a list of SVG layers, each stretched into its own box on a shared
 * canvas. For each layer, compose_svg reads the viewBox to get the scale, fills the {{name}}
 * placeholders, takes the content inside the root element and prefixes its ids, then wraps the
 * result in a transformed group. Groups are written in list order, so later layers paint over
 * earlier ones. A malformed layer throws with its name in the message.
 */
#include "svg_compose.hpp"

#include <charconv>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tools::art {
namespace {} // namespace

std::string svg_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

namespace {

// Keeps four significant digits and drops trailing zeros: 0.33333 becomes 0.3333 and 2.0 becomes
// 2.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

// The text between the root element's start tag and its end tag.
std::string_view inner_content(std::string_view svg, std::string_view where) {
    // A missing root leaves open_end at npos, so the one check below covers every failure.
    // Searching backwards for the end tag keeps nested svg elements inside the content.
    const auto root = svg.find("<svg");
    const auto open_end = root == std::string_view::npos ? root : svg.find('>', root);
    const auto close = svg.rfind("</svg>");
    if (open_end == std::string_view::npos || close == std::string_view::npos || close < open_end)
        throw std::runtime_error(std::string(where) + ": not an SVG document with <svg>...</svg>");
    return svg.substr(open_end + 1, close - open_end - 1);
}

// nanosvg resolves url(#id) across the whole document, so two layers that both define
// "g1" would share one gradient; a per-layer prefix keeps them apart.
std::string prefix_ids(std::string_view content, const std::string& prefix) {
    // The backslash before the last quote stops the raw string from ending early at a bracket
    // followed by a quote. With prefix l0_, id="g1" becomes id="l0_g1", and references to it
    // change alike.
    static const std::regex id_attribute(R"(id="([^"]+)\")");
    static const std::regex url_reference(R"(url\(#([^)]+)\))");
    static const std::regex href_reference(R"(href="#([^"]+)\")");
    std::string text(content);
    text = std::regex_replace(text, id_attribute, "id=\"" + prefix + "$1\"");
    text = std::regex_replace(text, url_reference, "url(#" + prefix + "$1)");
    text = std::regex_replace(text, href_reference, "href=\"#" + prefix + "$1\"");
    return text;
}

} // namespace

// Works in a single pass: inserted values are not scanned again, so braces inside a value stay as
// text. Names must match exactly, including any spaces between the braces.
std::string fill_template(std::string_view text, const Vars& vars, std::string_view where) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const auto open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        const auto close = text.find("}}", open);
        if (close == std::string_view::npos)
            throw std::runtime_error(std::string(where) + ": unclosed {{ placeholder");
        out.append(text.substr(at, open - at));
        const auto name = text.substr(open + 2, close - open - 2);
        const auto found = vars.find(name);
        if (found == vars.end())
            throw std::runtime_error(std::string(where) + ": no value for {{" + std::string(name) +
                                     "}}");
        out.append(found->second);
        at = close + 2;
    }
}

Box read_view_box(std::string_view svg, std::string_view where) {
    static const std::regex view_box(
        R"(<svg[^>]*viewBox="\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)\s*")");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(svg.begin(), svg.end(), match, view_box))
        throw std::runtime_error(std::string(where) + ": the <svg> element has no viewBox");
    const Box box{std::stod(match[1].str()), std::stod(match[2].str()), std::stod(match[3].str()),
                  std::stod(match[4].str())};
    // compose_svg divides by both sizes, so neither may be zero.
    if (box.w <= 0 || box.h <= 0)
        throw std::runtime_error(std::string(where) + ": the viewBox is empty");
    return box;
}

std::string compose_svg(double width, double height, const std::vector<SvgLayer>& layers,
                        const Vars& global_vars, double stroke_pt) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << number(width) << "\" height=\""
        << number(height) << "\" viewBox=\"0 0 " << number(width) << ' ' << number(height)
        << "\">\n";
    int index = 0;
    for (const auto& layer : layers) {
        // The viewBox is read before the placeholders are filled, so its four numbers must be
        // literal in the layer's text.
        const Box view = read_view_box(layer.text, layer.name);
        const Box box = layer.box.value_or(Box{0, 0, width, height});
        const double scale_x = box.w / view.w;
        const double scale_y = box.h / view.h;
        Vars vars = global_vars;
        for (const auto& [key, value] : layer.vars)
            vars.insert_or_assign(key, value);
        // The group's scale also thickens strokes, so the width is divided by the mean scale: 6 at
        // scales 2 and 4 gives 2. Set last, it overrides any stroke from the caller's variables.
        vars.insert_or_assign("stroke", number(stroke_pt / ((scale_x + scale_y) / 2)));
        const std::string filled = fill_template(layer.text, vars, layer.name);

        svg << "<g";
        if (layer.opacity < 1.0)
            svg << " opacity=\"" << number(layer.opacity) << '"';
        svg << " transform=\"translate(" << number(box.x) << ' ' << number(box.y) << ')';
        // Flips within the box: in a box 100 wide, x 30 lands at 70.
        if (layer.mirror)
            svg << " translate(" << number(box.w) << " 0) scale(-1 1)";
        // Transforms apply from right to left: viewBox origin to zero, scale, mirror, then move to
        // the box. With view x 10, width 50 and box x 100, width 100, x 60 goes to 50, 100, then
        // 200.
        svg << " scale(" << number(scale_x) << ' ' << number(scale_y) << ") translate("
            << number(-view.x) << ' ' << number(-view.y) << ")\">\n"
            << prefix_ids(inner_content(filled, layer.name), "l" + std::to_string(index++) + "_")
            << "\n</g>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace tools::art
