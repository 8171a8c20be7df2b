/*
 * Checks how a label is broken into lines and sized to fit its box. The metrics are simple
 * formulas, so the expected sizes can be worked out by hand and depend on no font.
 */
#include "label_fit.hpp"

#include <gtest/gtest.h>

namespace tools::art {
namespace {

// Every character half the size wide; lines 1.2 sizes high.
TextMetrics fake_metrics() {
    // At size 10, VISIT is 5 * 10 * 0.5 = 25 wide, and a line is 12 high.
    return {[](std::string_view text, FontFace, double size) { return text.size() * size * 0.5; },
            [](FontFace, double size) { return size * 1.2; }};
}

Label label(std::string text, double w, double h, int lines, double size = 10,
            double min_size = 6) {
    Label l;
    l.text = std::move(text);
    l.box = Box{0, 0, w, h};
    l.max_lines = lines;
    l.size = size;
    l.min_size = min_size;
    return l;
}

TEST(LabelFit, ChoosesTheLargestSizeAndTheMostEvenBreak) {
    struct Case {
        const char* what;
        Label wanted;
        double size;
        std::vector<std::string> lines;
    };
    // EAT & DRINK would be 55 wide on one line, over 40, but two lines take only 24 of the 30 in
    // height. ACCOMMODATION has no place to break and fits at 8, where 13 * 8 * 0.5 is exactly 52.
    const Case cases[] = {
        {"fits as it is", label("VISIT", 40, 20, 2), 10, {"VISIT"}},
        {"breaks before shrinking", label("EAT & DRINK", 40, 30, 2), 10, {"EAT &", "DRINK"}},
        {"most even of three words", label("AAAA BB CCCCCC", 40, 30, 2), 10, {"AAAA BB", "CCCCCC"}},
        {"shrinks when one line is all the box holds",
         label("ACCOMMODATION", 52, 14, 2),
         8,
         {"ACCOMMODATION"}},
        {"an explicit break always breaks", label("A\nB", 40, 30, 2), 10, {"A", "B"}},
    };
    for (const auto& c : cases) {
        const auto fitted = fit_label(c.wanted, fake_metrics());
        ASSERT_TRUE(fitted) << c.what;
        EXPECT_DOUBLE_EQ(fitted->size, c.size) << c.what;
        EXPECT_EQ(fitted->lines, c.lines) << c.what;
    }
}

TEST(LabelFit, NothingWhenEvenTheSmallestSizeIsTooWide) {
    // Even at the minimum size of 6 the word is 13 * 6 * 0.5 = 39 wide, against a box of 20.
    EXPECT_FALSE(fit_label(label("INFORMATIONAL", 20, 30, 2), fake_metrics()));
    // Two paragraphs need two lines; one is all the box allows.
    EXPECT_FALSE(fit_label(label("A\nB", 40, 30, 1), fake_metrics()));
}

} // namespace
} // namespace tools::art
