#include "guide/services/utf8_cut.hpp"

#include <gtest/gtest.h>
#include <string>

namespace guide::services {
namespace {

struct CutCase {
    std::string input;
    std::size_t max_bytes;
    std::string expected;
};

class CutUtf8 : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutUtf8, KeepsWholeCharactersWithinTheBytes) {
    EXPECT_EQ(cut_utf8(GetParam().input, GetParam().max_bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutUtf8,
    ::testing::Values(
        CutCase{"short", 30, "short"}, CutCase{"", 0, ""}, CutCase{"abcdef", 3, "abc"},
        // a two-byte letter across the limit goes whole
        CutCase{"abé", 3, "ab"}, CutCase{"abé", 4, "abé"}, CutCase{"a€b", 3, "a"},
        CutCase{"a€b", 4, "a€"}, CutCase{"🙂x", 3, ""},
        CutCase{"Cafés, Tea houses and Ice crèmeries", 30, "Cafés, Tea houses and Ice cr"},
        // broken bytes count one each and never swallow what follows
        CutCase{"a\xC3"
                "bc",
                3,
                "a\xC3"
                "b"},
        CutCase{"\x80\x80\x80\x80", 2, "\x80\x80"}, CutCase{"ab\xE2\x82", 3, "ab\xE2"}));

} // namespace
} // namespace guide::services
