#include "svg_compose.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tools::art {
namespace {

const char* gradient_layer = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<defs><linearGradient id="g"><stop offset="0" stop-color="{{c}}"/></linearGradient></defs>
<rect width="24" height="24" fill="url(#g)" stroke-width="{{stroke}}"/></svg>)svg";

TEST(SvgCompose, UnknownPlaceholderNamesTheSourceAndTheName) {
    try {
        fill_template("<a b=\"{{colour}}\"/>", {}, "glyphs/pin.svg");
        FAIL() << "no error for an unknown placeholder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("glyphs/pin.svg"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("{{colour}}"), std::string::npos);
    }
}

TEST(SvgCompose, LayersKeepTheirOwnIdsAndOneStrokeWeight) {
    // The same source twice, at 24 and at 12 points: each keeps its own gradient, and the
    // smaller one draws a wider line in its own units so both are 1.5 points on the picture.
    const std::vector<SvgLayer> layers{
        {"a", gradient_layer, {{"c", "#ff0000"}}, Box{0, 0, 24, 24}, false, 1},
        {"b", gradient_layer, {{"c", "#00ff00"}}, Box{0, 0, 12, 12}, false, 1}};
    const std::string svg = compose_svg(24, 24, layers, {}, 1.5);
    EXPECT_NE(svg.find("id=\"l0_g\""), std::string::npos);
    EXPECT_NE(svg.find("url(#l1_g)"), std::string::npos);
    EXPECT_EQ(svg.find("id=\"g\""), std::string::npos);
    EXPECT_NE(svg.find("stroke-width=\"1.5\""), std::string::npos);
    EXPECT_NE(svg.find("stroke-width=\"3\""), std::string::npos);
}

TEST(SvgCompose, SourceWithoutViewBoxIsRefused) {
    EXPECT_THROW(read_view_box("<svg width=\"3\"></svg>", "x.svg"), std::runtime_error);
}

} // namespace
} // namespace tools::art
