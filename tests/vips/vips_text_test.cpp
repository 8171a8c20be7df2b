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

TEST(Excerpt, KeepsAtMost66StoredBytesAndNeverHalfACharacterOrLineBreak) {
    const std::string a65(65, 'a');
    const std::string a66(66, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"", " ..."},
        {"Chef.", "Chef. ..."},
        {a66, a66 + " ..."},
        {a66 + "b", a66 + " ..."},
        // "é" takes bytes 66 and 67: it is not cut in two, it is left out.
        {a65 + "é and more", a65 + " ..."},
        // "é" takes bytes 65 and 66: whole within the limit.
        {std::string(64, 'a') + "é and more", std::string(64, 'a') + "é ..."},
        // A three-byte character across the cut.
        {std::string(64, 'a') + "€ and more", std::string(64, 'a') + " ..."},
        // Stored line breaks show as line breaks; one cut in two is left out.
        {"Harbour pilot.\\nThirty years.", "Harbour pilot.\nThirty years. ..."},
        {a65 + "\\n and more", a65 + " ..."},
    };
    for (const auto& [intro, shown] : cases)
        EXPECT_EQ(excerpt(intro), shown) << intro.size();
}

} // namespace
