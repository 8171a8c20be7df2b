// The guides' rules on their own: which guides a choice lists, the languages line, the name's
// two lines and the URLs handed to the dialler and the mail app.

#include "guide/common/dialler.hpp"
#include "guide/guides/guide_row.hpp"
#include "guide/guides/guides_model.hpp"

#include <gtest/gtest.h>

namespace {

using namespace guide::guides;

// Reduces a table to its names, so that a failed comparison prints which guides were listed and in
// what order.
std::vector<std::string> names(const GuideTable& guides) {
    std::vector<std::string> out;
    for (const auto& guide : guides)
        out.push_back(guide.name);
    return out;
}

// With 6 chosen and 1 present but false, A and C match through 6 and B drops out: a false entry
// counts as not chosen. With 1 and 2 chosen, A comes first through 2, because the table's order
// wins over the choice's. An empty choice lists nobody rather than everybody.
TEST(GuidesModel, AGuideIsListedWhenItSpeaksAnyChosenLanguageInTableOrder) {
    const GuideTable guides{{.languages = {2, 6}, .name = "A"},
                            {.languages = {1}, .name = "B"},
                            {.languages = {6, 1}, .name = "C"}};
    EXPECT_EQ(names(filter_guides(guides, {{6, true}, {1, false}})),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(filter_guides(guides, {{1, true}, {2, true}})),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(filter_guides(guides, {{5, true}, {1, false}}).empty());
    EXPECT_TRUE(filter_guides(guides, {}).empty());
}

TEST(GuidesModel, TheShippedDataHasSixLanguagesAndFourGuidesOneWithoutAnAddress) {
    ASSERT_EQ(guide_languages().size(), 6u);
    EXPECT_EQ(guide_languages()[5].language_es, "Ruso");
    ASSERT_EQ(guides_list().size(), 4u);
    int without_address = 0;
    // Counts the guides without an address by adding each bool as 0 or 1. The others must come out
    // of mail_url unchanged behind the scheme, so no shipped address may need encoding or be
    // refused.
    for (const auto& guide : guides_list()) {
        without_address += guide.email.empty();
        EXPECT_TRUE(guide.email.empty() || mail_url(guide.email) == "mailto:" + guide.email)
            << guide.email;
        EXPECT_EQ(guide::common::call_url(guide.phone), "tel:" + guide.phone);
        EXPECT_TRUE(guide.phone.starts_with('+')) << guide.phone;
        // The upper limit of four languages is what the row layout test relies on when it checks
        // that four names fit their box uncut.
        EXPECT_GE(guide.languages.size(), 2u);
        EXPECT_LE(guide.languages.size(), 4u);
    }
    EXPECT_EQ(without_address, 1);
}

TEST(GuidesModel, TheLanguagesLineNamesEachIdInTheGuidesOrder) {
    const auto& table = guide_languages();
    EXPECT_EQ(languages_line({1, 2, 3}, table, "en"), "Portuguese, English, Spanish");
    EXPECT_EQ(languages_line({1, 2, 3}, table, "pt"), "Português, Inglês, Espanhol");
    EXPECT_EQ(languages_line({6, 4}, table, "es"), "Ruso, Francés");
    // An id missing from the table leaves no gap and no stray comma, so 9, 5, 0 gives just the
    // name of 5.
    EXPECT_EQ(languages_line({9, 5, 0}, table, "en"), "Italian") << "unknown ids add nothing";
    EXPECT_EQ(languages_line({}, table, "en"), "");
}

// The first line is the first word and the second is what stands up to the next space, so a third
// word is dropped: ANA MARIA COSTA gives ANA and MARIA. One leading space is skipped. Two spaces
// in a row leave the second line empty, since the piece between them is empty.
TEST(GuidesModel, TheNameSplitsIntoTwoLinesAtSingleSpaces) {
    const struct {
        std::string name, first, second;
    } cases[] = {
        {"MARTA VALADARES", "MARTA", "VALADARES"},
        {"ANA MARIA COSTA", "ANA", "MARIA"},
        {"MADONA", "MADONA", ""},
        {" LEADING SPACE", "LEADING", "SPACE"},
        {"TWO  SPACES", "TWO", ""},
        {"TRAILING ", "TRAILING", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto lines = name_lines(c.name);
        EXPECT_EQ(lines.first, c.first) << c.name;
        EXPECT_EQ(lines.second, c.second) << c.name;
    }
}

// The first guide's two words are each too long for the box, so both lines must be cut, and
// neither may wrap. The row is 320 points wide in every case.
TEST(GuideRow, EachLineOfTheNameBoxKeepsToOneLineEndingInAnEllipsisWhenCut) {
    platform::display::Assets assets(CALVESSA_TEST_RESOURCES, 2);
    auto row = platform::display::Group::create();
    const Guide guide{.languages = {1, 2, 3, 4, 5, 6},
                      .name = "Wolfeschlegelsteinhausenbergerdorff Vasconcelos-Albuquerque"};
    const auto parts = draw_guide_row(assets, *row, guide, 320, guide_languages(), "en");
    for (const auto& line : {parts.first_name_line, parts.second_name_line}) {
        ASSERT_EQ(line->lines().size(), 1u) << line->text();
        EXPECT_TRUE(line->cut()) << line->text();
        EXPECT_TRUE(line->lines()[0].ends_with(platform::display::ellipsis));
    }
    // The languages wrap to a second line rather than leave a language out; the box holds it.
    EXPECT_EQ(parts.languages_line->lines().size(), 2u) << parts.languages_line->text();
    // Drawn into a group of its own, because the box is then searched for by name among the
    // group's children and must be the one belonging to this row.
    auto four_row = platform::display::Group::create();
    const auto four =
        draw_guide_row(assets, *four_row, {.languages = {6, 1, 2, 3}, .name = "Ana Costa"}, 320,
                       guide_languages(), "en");
    EXPECT_FALSE(four.languages_line->cut()) << four.languages_line->text();
    EXPECT_EQ(four.languages_line->lines().size(), 2u);
    const platform::display::DisplayObject* box = nullptr;
    // The plain pointer stays good for the checks below because four_row still holds the child.
    for (const auto& child : four_row->children())
        if (child->name == "guide_name_box")
            box = child.get();
    ASSERT_TRUE(box);
    EXPECT_LE(platform::display::yMax(*four.languages_line), platform::display::yMax(*box));
    // Goes into the first group again, which does no harm here, as only the returned parts are
    // examined. The name is given in mixed case and comes back as ANA, so drawing the row
    // upper-cases it.
    const auto plain = draw_guide_row(assets, *row, {.languages = {1}, .name = "Ana Costa"}, 320,
                                      guide_languages(), "en");
    EXPECT_FALSE(plain.first_name_line->cut());
    EXPECT_EQ(plain.first_name_line->lines(), (std::vector<std::string>{"ANA"}));
}

TEST(GuidesModel, TheMailAppGetsAnEncodedAddressOrNothing) {
    // Before the at sign, characters with a meaning in a URL are percent-encoded, and ã becomes
    // its two UTF-8 bytes, %C3%A3. Dots, plus signs and apostrophes pass as they are. A leading
    // dot, blank, quote or second at sign refuses the whole address. The domain is never encoded:
    // it needs a dot, no empty part and no part starting with a hyphen, so a question mark there
    // gives nothing, while one before the at sign gives %3F.
    const struct {
        std::string email;
        std::optional<std::string> url;
    } cases[] = {
        {"marta.valadares@guias.calvessa.pt", "mailto:marta.valadares@guias.calvessa.pt"},
        {"o'neil+tours@guias-calvessa.pt", "mailto:o'neil+tours@guias-calvessa.pt"},
        // What a mailto URL would read as headers, fragments or escapes is encoded.
        {"a&cc=b?x#y%z@guias.pt", "mailto:a%26cc%3Db%3Fx%23y%25z@guias.pt"},
        {"jo\xC3\xA3o@guias.pt", "mailto:jo%C3%A3o@guias.pt"},
        {"", std::nullopt},
        {"no-at-sign.pt", std::nullopt},
        {"two@at@guias.pt", std::nullopt},
        {"@guias.pt", std::nullopt},
        {"a@localhost", std::nullopt},
        {"a@guias..pt", std::nullopt},
        {"a@-guias.pt", std::nullopt},
        {".a@guias.pt", std::nullopt},
        {"a b@guias.pt", std::nullopt},
        {"a@guias.pt?subject=x", std::nullopt},
        {"a@guias.pt\r\nbcc: x@y.pt", std::nullopt},
        {"\"quoted\"@guias.pt", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mail_url(c.email), c.url) << c.email;
}

} // namespace
