#include "guide/vips/vips_text.hpp"

#include <gtest/gtest.h>

namespace {

using guide::vips::excerpt;
using guide::vips::split_words;
using Words = std::vector<std::string>;

TEST(SplitWords, SplitsAtEverySpaceDroppingOnlyTheLeadingEmptyWordAndTheTrailingNothing) {
    const std::pair<const char*, Words> cases[] = {
        {"", {}},
        {"TÓ", {"TÓ"}},
        {"MARTA LUMIVAR", {"MARTA", "LUMIVAR"}},
        {"JOÃO PEDRO ALVAR", {"JOÃO", "PEDRO", "ALVAR"}},
        {" LEADING", {"LEADING"}},
        {"TWO  SPACES", {"TWO", "", "SPACES"}},
        {"TRAILING ", {"TRAILING"}},
        {"  TWO LEADING", {"", "TWO", "LEADING"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(split_words(text), words) << '"' << text << '"';
}

TEST(Excerpt, KeepsTheWholeWordsOfAtMost66StoredBytesAndEndsInAnEllipsis) {
    const std::string a65(65, 'a');
    const std::string a66(66, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"", "…"},
        {"Chef.", "Chef.…"},
        {a66, a66 + "…"},
        // one word longer than the limit: cut between characters
        {a66 + "b", a66 + "…"},
        {a65 + "é and more", a65 + "…"},
        // the last whole word that fits, not a part of the next
        {"Fisherman at Praia das Areias since his childhood, and a cook of the bay",
         "Fisherman at Praia das Areias since his childhood, and a cook of…"},
        {std::string(60, 'a') + " crème brûlée", std::string(60, 'a') + "…"},
        // Stored line breaks show as line breaks and end a word.
        {"Harbour pilot.\\nThirty years.", "Harbour pilot.\nThirty years.…"},
        {std::string(60, 'a') + "\\nThirty", std::string(60, 'a') + "…"},
    };
    for (const auto& [intro, shown] : cases)
        EXPECT_EQ(excerpt(intro), shown) << intro;
}

} // namespace
