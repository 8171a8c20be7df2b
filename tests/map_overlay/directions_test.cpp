/*
 * Checks how coordinates are written as text and joined into a directions query.
 */
#include "guide/map/directions.hpp"

#include <gtest/gtest.h>

namespace {

using guide::map::directions_query;
using guide::map::shortest_coordinate;

// 37.9812345678 is rounded up to 37.981235, and -0.0000001 rounds to zero and must lose its sign.
TEST(Directions, ChosenPositionInShortestFormWithAtMostSixDecimals) {
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {38.71, "38.71"},  {-20.003, "-20.003"}, {38.0, "38"},       {37.9812345678, "37.981235"},
        {-0.0000001, "0"}, {0.0, "0"},           {-19.99, "-19.99"}, {120.5, "120.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortest_coordinate(c.degrees), c.text) << c.degrees;
}

// The destination is given as numbers, the start as text that goes in unchanged.
TEST(Directions, QueryGoesToThePoiFromTheUser) {
    EXPECT_EQ(directions_query(37.9812, -20.003, "37.9885", "-20.0015"),
              "?mapmode=streetview&daddr=37.9812,-20.003&saddr=37.9885,-20.0015");
}

} // namespace
