#include "guide/services/text_fold.hpp"

#include <gtest/gtest.h>
#include <string>

namespace guide::services {
namespace {

struct FoldCase {
    std::string input;
    std::string expected;
};

class UpperCase : public ::testing::TestWithParam<FoldCase> {};

TEST_P(UpperCase, CapitalisesAsciiAndLatinOneLetters) {
    EXPECT_EQ(ucaseACC(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UpperCase,
    ::testing::Values(FoldCase{"ação", "AÇÃO"}, FoldCase{"crème brûlée", "CRÈME BRÛLÉE"},
                      FoldCase{"àáâãäåæçèéêëìíîïðñòóôõöøùúûüý", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝ"},
                      // þ, ÿ and letters beyond Latin-1 have no capital here
                      FoldCase{"þorn ÿes", "þORN ÿES"}, FoldCase{"œuvre ł", "œUVRE ł"},
                      // ÷ sits among the small letters but is a sign
                      FoldCase{"a÷b", "A÷B"}, FoldCase{"AÇÃO 12 & co.", "AÇÃO 12 & CO."},
                      FoldCase{"", ""}, FoldCase{std::string("a\0b", 3), std::string("A\0B", 3)},
                      // bytes that are not valid UTF-8 pass through
                      FoldCase{"x\xFFy\xC3", "X\xFFY\xC3"}));

class StripAccents : public ::testing::TestWithParam<FoldCase> {};

TEST_P(StripAccents, FoldsAccentedLettersToPlainOnes) {
    EXPECT_EQ(stripAccents(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StripAccents,
    ::testing::Values(
        FoldCase{"São João", "Sao Joao"}, FoldCase{"Ålesund", "Ålesund"},
        FoldCase{"àáâãä ç èéêë ìíîï ñ òóôõö ùúûü ýÿ", "aaaaa c eeee iiii n ooooo uuuu yy"},
        FoldCase{"ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ Ý", "AAAAA C EEEE IIII N OOOOO UUUU Y"},
        // letters of their own are not accents
        FoldCase{"åæðøþ ÅÆÐØÞ Ÿ", "åæðøþ ÅÆÐØÞ Ÿ"}, FoldCase{"€ 日本", "€ 日本"}, FoldCase{"", ""},
        // stray bytes that no character claims are dropped
        FoldCase{"a\x80z", "a\x80z"},
        FoldCase{"\x80\xBF"
                 "abc",
                 "abc"},
        FoldCase{"x\xC0\xC1\xF5\xFFy", "xy"}, FoldCase{"\xC0\x80", ""},
        // a character with extra continuation bytes is no longer é and stays as it is
        FoldCase{"\xC3\xA9\xA9", "\xC3\xA9\xA9"}, FoldCase{"caf\xC3", "caf\xC3"}));

class SearchFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SearchFold, FoldsCaseAndAccentsAlike) {
    EXPECT_EQ(search_fold(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SearchFold,
    ::testing::Values(
        FoldCase{"Café Éden", "cafe eden"}, FoldCase{"ÉDEN", "eden"}, FoldCase{"Ópera", "opera"},
        FoldCase{"ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ Ý", "aaaaa c eeee iiii n ooooo uuuu y"},
        FoldCase{"àáâãä ç èéêë ìíîï ñ òóôõö ùúûü ýÿ Ÿ", "aaaaa c eeee iiii n ooooo uuuu yy y"},
        // letters of their own keep their shape, in small letters
        FoldCase{"ÅÆÐØÞ åæðøþ ß Œuvre œ", "åæðøþ åæðøþ ß œuvre œ"},
        // signs stay, and so do letters beyond these
        FoldCase{"2×3÷1 € Ł 日本", "2×3÷1 € Ł 日本"}, FoldCase{"", ""},
        // stray bytes go as stripAccents drops them
        FoldCase{"x\xC0\xC1\xF5\xFFY", "xy"}, FoldCase{"CAF\xC3", "caf\xC3"}));

} // namespace
} // namespace guide::services
