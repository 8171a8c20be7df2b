// Every text on every screen against what lies under it: 4.5 : 1 for body text, 3 : 1 for
// large text (24 points, or 18.7 bold). The table of every pair found is written beside the
// screenshots (build/test-output/contrast_table.md).

#include "access/screens.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using platform::display::Color;
using platform::display::DisplayObject;
using platform::display::Group;
using platform::display::Text;
using testing_support::Harness;
using testing_support::Rgb;

// Walks each screen, takes one picture of it with its texts hidden, and compares every text's
// colour with the mean colour under its box. The helpers turn colours into luminances and two
// luminances into a ratio; the test first blends a text with its background by opacity, then holds
// the ratio to the limit for its size. Pairs gather in one map across all the screens, and the
// table is written from it after the last walk.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Takes components from 0 to 1, not bytes. The weights add up to 1, so white gives 1 and black 0.
double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, equal
// luminances give 1, and the added 0.05 keeps black from dividing by zero.
double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The buffer holds exactly "#", six digits and the terminator, so components must stay within 0 to
// 1. A component of 0.5 becomes 127.5, rounds to 128 and prints as "80".
std::string hex(double r, double g, double b) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<int>(std::lround(r * 255)),
                  static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)));
    return out;
}

// Opacity multiplies up the parent chain: a text at 0.5 in a group at 0.5 is drawn at 0.25.
float alpha_through(const DisplayObject& object) {
    float alpha = 1;
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent())
        alpha *= o->alpha;
    return alpha;
}

struct Pair {
    std::string text_colour;
    std::string background;
    bool large = false;
    double ratio = 0;
    std::string example;
    std::string screen;
};

TEST(Contrast, EveryTextStandsOutFromWhatLiesUnderIt) {
    // Keyed by the two blended colours and the size class, so a pair that recurs on several
    // screens makes one row.
    std::map<std::tuple<std::string, std::string, bool>, Pair> pairs;
    for (const auto& screen : access_tests::screen_walks()) {
        SCOPED_TRACE(screen.name);
        Harness h;
        h.fix(38.7223, -9.1393);
        screen.walk(h);
        const auto texts = access_tests::shown_texts(h);
        const auto area = h.runtime().stage().visible_area();
        // What lies under the texts: the frame with every text taken away.
        for (const auto& t : texts)
            t->visible = false;
        const auto under = h.screenshot("contrast_under_" + screen.name);
        // Shown again before the next loop, which asks each text whether it is visible on screen.
        for (const auto& t : texts)
            t->visible = true;
        for (const auto& t : texts) {
            const auto b = t->world_bounds();
            // Only what shows: inside the screen, and as a text's own box, not a clipped row.
            if (b.width <= 0 || b.x >= area.right() || b.right() <= area.x ||
                b.y >= area.bottom() || b.bottom() <= area.y || !t->visible_on_screen())
                continue;
            // One average stands for the whole box, even where the background varies under the
            // text.
            const Rgb bg = under.mean(b);
            const double br = bg.r / 255.0, bgg = bg.g / 255.0, bb = bg.b / 255.0;
            const Color c = t->color();
            const double a = c.a * alpha_through(*t);
            // The text's colour as drawn over what lies under it.
            const double r = c.r * a + br * (1 - a), g = c.g * a + bgg * (1 - a),
                         bl = c.b * a + bb * (1 - a);
            const double ratio = contrast(luminance(r, g, bl), luminance(br, bgg, bb));
            // Weight is known only from the face's name. At 20 points a bold text needs 3 : 1 and
            // a regular one 4.5 : 1.
            const bool bold = t->font_face().find("Bold") != std::string::npos;
            const bool large = t->font_size() >= 24 || (bold && t->font_size() >= 18.67f);
            const double needed = large ? 3.0 : 4.5;
            // An expectation rather than an assertion, so a text that fails still reaches the
            // table and the rest are still measured.
            EXPECT_GE(ratio, needed) << '"' << t->text() << "\" " << hex(r, g, bl) << " on "
                                     << hex(br, bgg, bb) << " (" << t->name << ")";
            const auto key = std::tuple{hex(r, g, bl), hex(br, bgg, bb), large};
            auto& pair = pairs[key];
            // A new entry has an empty example and is filled at once; after that only a lower
            // ratio replaces it. Ratios can differ under one key because the key's colours are
            // rounded to bytes.
            if (pair.example.empty() || ratio < pair.ratio)
                pair = {hex(r, g, bl), hex(br, bgg, bb),        large,
                        ratio,         t->text().substr(0, 40), screen.name};
        }
    }
    std::ofstream table(std::string(CALVESSA_TEST_OUTPUT) + "/contrast_table.md");
    table << "| text | background | size | ratio | needed | e.g. | screen |\n"
             "|---|---|---|---|---|---|---|\n";
    std::vector<Pair> sorted;
    for (const auto& [key, pair] : pairs)
        sorted.push_back(pair);
    // Lowest contrast first.
    std::sort(sorted.begin(), sorted.end(),
              [](const Pair& a, const Pair& b) { return a.ratio < b.ratio; });
    for (const auto& p : sorted) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", p.ratio);
        std::string example = p.example;
        // A line break would end the table row early, and a bar would start another column.
        std::replace(example.begin(), example.end(), '\n', ' ');
        std::replace(example.begin(), example.end(), '|', '/');
        table << "| " << p.text_colour << " | " << p.background << " | "
              << (p.large ? "large" : "body") << " | " << ratio << " : 1 | "
              << (p.large ? "3" : "4.5") << " | " << example << " | " << p.screen << " |\n";
    }
}

} // namespace
