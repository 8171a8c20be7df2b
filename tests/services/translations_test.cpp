/*
 * Checks the lookup of interface texts by key and language, and the table of texts behind it.
 * Translations is built with a language, and tr uses that one unless a call names another; a
 * failed lookup gives back the key and logs a line. The table tests go through the entries
 * directly, for faults that a few sample lookups would not meet.
 */
#include "guide/services/translation_table.hpp"
#include "guide/services/translations.hpp"
#include "log_capture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace guide::services {
namespace {

struct LookupCase {
    std::string key;
    std::string language;
    std::string expected;
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, GivesTheTextInTheInterfaceLanguage) {
    const auto& [key, language, expected] = GetParam();
    EXPECT_EQ(Translations(language).tr(key), expected);
    // A language passed to tr must win over the one the object was built with, here English.
    EXPECT_EQ(Translations("en").tr(key, language), expected);
}

// Texts are compared exactly, including the blank that ends "Average Cost: ". The French "---" is
// returned like any other text and does not count as missing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Lookup,
    ::testing::Values(
        LookupCase{"Our Suggestions", "pt", "As Nossas Sugestões"},
        LookupCase{"Our Suggestions", "es", "Nuestras Sugerencias"},
        LookupCase{"Average Cost", "en", "Average Cost: "},
        LookupCase{"Average Cost", "pt", "Preço Médio: "},
        LookupCase{"Average Cost", "es", "Precio Medio: "},
        LookupCase{"Not GPS", "pt",
                   "Por favor ligue o GPS, não foi possível detetar as suas coordenadas ."},
        LookupCase{"Call Description", "en", "Are you sure that you want to call this guide ?"},
        LookupCase{"Tem que escolher uma lingua", "pt", "Tem que escolher uma língua"},
        LookupCase{"Tem que escolher uma lingua", "fr", "Tem que escolher uma lingua"},
        LookupCase{"Search", "fr", "---"}, LookupCase{"Spot", "fr", "POIS"},
        LookupCase{"Where", "en", "Where Can I"}, LookupCase{"Guides", "es", "Guías"},
        LookupCase{"Eat_drink", "en", "Eat & Drink"},
        LookupCase{"Useful_info", "pt", "Informação Útil"}));

// Three lookups miss, by key, by named language and by the object's own empty language, and each
// logs one line.
TEST(Translations, MissingKeyOrLanguageYieldsTheKeyAndLogs) {
    const testing::LogCapture log;
    const Translations translations("pt");
    EXPECT_EQ(translations.tr("No such key"), "No such key");
    EXPECT_EQ(translations.tr("Cancel", "de"), "Cancel");
    EXPECT_EQ(Translations("").tr("Call"), "Call");
    EXPECT_EQ(log.lines().size(), 3U);
}

TEST(Translations, LooksKeysUpExactly) {
    const testing::LogCapture log;
    const Translations translations("pt");
    EXPECT_EQ(translations.tr("cancel"), "cancel");
    EXPECT_EQ(translations.tr("Cancel "), "Cancel ");
}

TEST(TranslationTable, HasOneEntryPerKeyAndEveryText) {
    std::set<std::string_view> keys;
    for (const auto& entry : translation_table()) {
        // insert reports false when the key is already in the set, which exposes a duplicate.
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key " << entry.key;
        for (const auto text : {entry.pt, entry.en, entry.fr, entry.es})
            EXPECT_FALSE(text.empty()) << entry.key;
    }
}

// Counts the bytes that do not have the form 10xxxxxx, which in valid UTF-8 gives one per code
// point. For é, stored as C3 A9, C3 is counted and A9 is not, giving 1.
std::size_t characters_in(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

TEST(TranslationTable, GuideDisclaimerNamesTheAppAtBothEnds) {
    const auto& table = translation_table();
    const auto entry =
        std::ranges::find(table, std::string_view("Guide Responsability"), &TranslationEntry::key);
    // Stops the test here if the key is gone, because the lines below dereference the iterator.
    ASSERT_NE(entry, table.end());
    for (const std::string_view text : {entry->pt, entry->en, entry->fr, entry->es}) {
        EXPECT_TRUE(text.starts_with("* Calvessa Lumivar ")) << text;
        EXPECT_TRUE(text.ends_with("Calvessa Lumivar.")) << text;
        EXPECT_GT(characters_in(text), 200U) << text;
        EXPECT_LT(characters_in(text), 230U) << text;
    }
    // French carries the English text, so a change to one must be made to both. The limits above
    // are exclusive and allow 201 to 229 characters.
    EXPECT_EQ(entry->en, entry->fr);
    EXPECT_NE(entry->pt, entry->en);
    EXPECT_NE(entry->es, entry->en);
    EXPECT_NE(entry->pt.find("guias  turísticos"), std::string_view::npos);
}

} // namespace
} // namespace guide::services
