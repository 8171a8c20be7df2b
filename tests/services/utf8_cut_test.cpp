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

class ShortenedAtWord : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShortenedAtWord, KeepsTheWholeWordsThatFitAndEndsInAnEllipsis) {
    const auto& c = GetParam();
    const std::string shown = shortened_at_word(c.input, c.max_bytes);
    EXPECT_EQ(shown, c.expected);
    // The limit bounds what is kept of the text; the mark comes on top.
    const auto kept = cut_at_word(c.input, c.max_bytes).kept;
    EXPECT_LE(kept.size(), c.max_bytes);
    EXPECT_TRUE(c.input.starts_with(kept));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortenedAtWord,
    ::testing::Values(CutCase{"short", 30, "short"}, CutCase{"", 0, ""},
                      CutCase{"exactly ten", 11, "exactly ten"},
                      // the last whole word that fits, without the comma before the cut
                      CutCase{"Cafés, Tea houses and Ice crèmeries", 30,
                              "Cafés, Tea houses and Ice…"},
                      CutCase{"Cafés, Tea houses", 9, "Cafés…"},
                      CutCase{"one two three", 7, "one two…"},
                      CutCase{"one two three", 8, "one two…"}, CutCase{"one  two", 5, "one…"},
                      // a stored line break ends a word too
                      CutCase{"Harbour\\npilot of the bay", 12, "Harbour…"},
                      // one word longer than the limit is cut between characters
                      CutCase{"Ultramarinos", 5, "Ultra…"}, CutCase{"Éééé", 5, "Éé…"}));

} // namespace
} // namespace guide::services
