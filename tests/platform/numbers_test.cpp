/*
 * Pins down the conversion between numbers and text: parse_decimal takes a whole text or gives
 * nothing, and fixed_decimals writes a set count of decimals, both with a point whatever the C
 * locale says.
 */
#include "platform/numbers.hpp"

#include <clocale>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(Numbers, ParsesOnlyAWholeFiniteDecimal) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"37.9885", 37.9885},  {"-20.0015", -20.0015}, {".5", 0.5},
        {"5.", 5.0},           {"1e-3", 0.001},        {"-0", -0.0},
        {"", std::nullopt},    {" 1", std::nullopt},   {"1 ", std::nullopt},
        {"+1", std::nullopt},  {"1,5", std::nullopt},  {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},  {"1e400", std::nullopt},
        {"1e", std::nullopt},  {"-", std::nullopt},    {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::parse_decimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, FixedDecimalsRoundAndIgnoreTheCLocale) {
    // A locale with a decimal comma must not leak into stored or handed-over texts.
    const bool comma_locale = std::setlocale(LC_NUMERIC, "pt_PT.UTF-8") != nullptr ||
                              std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(platform::fixed_decimals(37.98851234, 6), "37.988512");
    // A half rounds to the even neighbour, here zero, and the minus sign is kept.
    EXPECT_EQ(platform::fixed_decimals(-0.5, 0), "-0");
    EXPECT_EQ(platform::fixed_decimals(2.5, 2), "2.50");
    EXPECT_EQ(platform::parse_decimal("2.5"), 2.5);
    // The locale belongs to the whole process, so it is put back for later tests. Where neither
    // locale is installed, the checks above run under the unchanged one.
    if (comma_locale)
        std::setlocale(LC_NUMERIC, "C");
}

} // namespace
