// The rules that turn a POI row into what the detail screen shows.

#include "guide/common/banner_strip.hpp"
#include "guide/spots/spot_detail_content.hpp"

#include <gtest/gtest.h>

namespace {

using guide::content::Row;
using guide::content::RowList;
using guide::spots::InfoKind;
using guide::spots::InfoRow;

// Wraps the columns in a shared pointer because a RowList holds shared rows. The columns come in
// by value and are moved, so callers can pass a braced list.
std::shared_ptr<Row> row_of(Row::Columns columns) {
    return std::make_shared<Row>(std::move(columns));
}

TEST(StoredTexts, BackslashNBecomesALineBreakAndRunsOfElevenBreaksGo) {
    using guide::spots::description_text;
    // In source "\\n" is two characters, a backslash and an n, which is how the text is stored;
    // the expected side holds one real line break.
    EXPECT_EQ(description_text("one\\ntwo"), "one\ntwo");
    // Two stored pairs give two breaks, so a blank line between paragraphs survives.
    EXPECT_EQ(description_text("a\\n\\nb"), "a\n\nb");
    // Each group of eleven stored line breaks is taken out; what is left of a run stays.
    EXPECT_EQ(description_text("a" + std::string(11, '\n') + "b"), "ab");
    // Ten breaks are one short of a group, so none of them goes.
    EXPECT_EQ(description_text("a" + std::string(10, '\n') + "b"),
              "a" + std::string(10, '\n') + "b");
    // Of 15 breaks one group of eleven goes and 15 - 11 = 4 stay.
    EXPECT_EQ(description_text("a" + std::string(15, '\n') + "b"), "a\n\n\n\nb");
    // 22 is two full groups, so nothing is left between the letters.
    EXPECT_EQ(description_text("a" + std::string(22, '\n') + "b"), "ab");
    // The pairs become breaks after the runs are counted, so they never join a run.
    EXPECT_EQ(description_text("a" + std::string(10, '\n') + "\\nb"),
              "a" + std::string(11, '\n') + "b");
    // A backslash is touched only as part of the pair with n; before an s it stays.
    EXPECT_EQ(description_text("back\\slash"), "back\\slash");
}

// The closing break is added to the converted text, and a text of one space is neither trimmed nor
// treated as empty.
TEST(StoredTexts, CuriosityEndsWithOneLineBreak) {
    EXPECT_EQ(guide::spots::curiosity_text("x\\ny"), "x\ny\n");
    EXPECT_EQ(guide::spots::curiosity_text(" "), " \n");
}

// One line of the table below. The cases fill it by position, so a change in the order of the
// fields silently shifts the three flags or breaks the initialisers.
struct InfoCase {
    const char* what;
    // A column left out and a column holding an empty string are different inputs: an empty street
    // still gives an address row, a missing one gives none.
    Row::Columns poi;
    bool themes, cuisines, cards;
    std::vector<InfoRow> expected;
};

// Builds one row per name, each with that single column, and keeps the order given; the joined
// texts such as "Wine, History" depend on it. Themes and cuisines use a column with a language
// suffix, cards and banners use one without.
RowList designations(std::initializer_list<const char*> names, const char* column) {
    RowList rows;
    for (const auto* name : names)
        rows.push_back(row_of({{column, std::string(name)}}));
    return rows;
}

class InfoRows : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoRows, ShowEachRowUnderItsCondition) {
    const auto& c = GetParam();
    using guide::content::records_of;
    guide::spots::InfoSources sources{
        .tr = [](std::string_view key) { return std::string(key) + ": "; }};
    // A list whose flag is off keeps its default value, which is how a case checks that the row
    // without entries is left out.
    if (c.themes)
        sources.themes = records_of<guide::content::Label>(
            designations({"Wine", "History"}, "designation_en"), "en");
    if (c.cuisines)
        sources.cuisines =
            records_of<guide::content::Label>(designations({"Portuguese"}, "designation_en"), "en");
    if (c.cards)
        sources.payment_cards = records_of<guide::content::PaymentCard>(
            designations({"Visa", "Mastercard", "JCB"}, "designation"), "en");
    // The whole vector is compared, so an extra, missing or misplaced row fails. The description
    // is printed because the test names carry only the case index.
    EXPECT_EQ(guide::spots::info_rows(Row(c.poi), sources), c.expected) << c.what;
}

const std::string street = "address_street", postal = "address_postal_code", phone = "phone_number",
                  cost = "average_cost";
// The icon path is part of the compared row, so moving a picture means changing it here as well.
const char* const map_icon = "assets/img/spots/ico-mapa.jpg";
const char* const phone_icon = "assets/img/spots/ico-phone.png";
const char* const cost_icon = "assets/img/spots/ico-average.png";

// The cases pin four rules. The street decides whether an address shows, and ", " joins the postal
// code to it even when the street is empty. A cost that reads as zero hides its row, be it the
// text "0,00 €", an integer or a real, while 0.5 shows. Lists are joined with ", ". Rows come in a
// fixed order of address, phone, cost, themes, cuisines, cards, and one that is left out leaves no
// gap.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoRows,
    ::testing::Values(
        InfoCase{"nothing at all", {}, false, false, false, {}},
        InfoCase{"address with postal code",
                 {{street, std::string("Cais, 3")}, {postal, std::string("9050-200")}},
                 false,
                 false,
                 false,
                 {{InfoKind::address, map_icon, "Cais, 3, 9050-200"}}},
        InfoCase{"address without postal code",
                 {{street, std::string("Cais, 3")}},
                 false,
                 false,
                 false,
                 {{InfoKind::address, map_icon, "Cais, 3"}}},
        InfoCase{"empty street still shows, with the postal code",
                 {{street, std::string()}, {postal, std::string("9050-200")}},
                 false,
                 false,
                 false,
                 {{InfoKind::address, map_icon, ", 9050-200"}}},
        InfoCase{"empty street alone",
                 {{street, std::string()}},
                 false,
                 false,
                 false,
                 {{InfoKind::address, map_icon, ""}}},
        InfoCase{"postal code without a street shows no row",
                 {{postal, std::string("9050")}},
                 false,
                 false,
                 false,
                 {}},
        InfoCase{"phone kept as stored",
                 {{phone, std::string("+351 (291) 400-110")}},
                 false,
                 false,
                 false,
                 {{InfoKind::phone, phone_icon, "+351 (291) 400-110"}}},
        InfoCase{"cost 0 hides", {{cost, std::string("0")}}, false, false, false, {}},
        InfoCase{"cost 0€ hides", {{cost, std::string("0€")}}, false, false, false, {}},
        InfoCase{"cost stored as the number 0 hides",
                 {{cost, std::int64_t{0}}},
                 false,
                 false,
                 false,
                 {}},
        InfoCase{"cost 0.0 hides", {{cost, std::string("0.0")}}, false, false, false, {}},
        InfoCase{"cost 0,00 € hides", {{cost, std::string("0,00 €")}}, false, false, false, {}},
        InfoCase{"cost stored as the real 0 hides", {{cost, 0.0}}, false, false, false, {}},
        InfoCase{"cost 0.5 shows",
                 {{cost, std::string("0.5")}},
                 false,
                 false,
                 false,
                 {{InfoKind::average_cost, cost_icon, "Average Cost: 0.5€"}}},
        InfoCase{"cost 10 shows",
                 {{cost, std::string("10")}},
                 false,
                 false,
                 false,
                 {{InfoKind::average_cost, cost_icon, "Average Cost: 10€"}}},
        InfoCase{"cost 25 shows",
                 {{cost, std::string("25")}},
                 false,
                 false,
                 false,
                 {{InfoKind::average_cost, cost_icon, "Average Cost: 25€"}}},
        InfoCase{"themes, cuisines and cards joined in order",
                 {},
                 true,
                 true,
                 true,
                 {{InfoKind::themes, "assets/img/spots/ico-temas.jpg", "Wine, History"},
                  {InfoKind::cuisines, "assets/img/spots/ico-cozinha.jpg", "Portuguese"},
                  {InfoKind::payment_cards, "assets/img/spots/ico-pagamentos.jpg",
                   "Visa, Mastercard, JCB"}}},
        InfoCase{"cards alone",
                 {},
                 false,
                 false,
                 true,
                 {{InfoKind::payment_cards, "assets/img/spots/ico-pagamentos.jpg",
                   "Visa, Mastercard, JCB"}}},
        InfoCase{"every row in order",
                 {{street, std::string("Cais, 3")},
                  {phone, std::string("291 400")},
                  {cost, std::string("12.5")}},
                 true,
                 false,
                 true,
                 {{InfoKind::address, map_icon, "Cais, 3"},
                  {InfoKind::phone, phone_icon, "291 400"},
                  {InfoKind::average_cost, cost_icon, "Average Cost: 12.5€"},
                  {InfoKind::themes, "assets/img/spots/ico-temas.jpg", "Wine, History"},
                  {InfoKind::payment_cards, "assets/img/spots/ico-pagamentos.jpg",
                   "Visa, Mastercard, JCB"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BannerChoice, OwnBannersFirstOrPickedThenDefaultsThenNone) {
    using guide::common::BannerChoice;
    using guide::common::choose_banner_path;
    const auto own = guide::content::records_of<guide::content::Banner>(
        designations({"a.png", "b.png"}, "image_normal"), "en");
    // Picks the last index, which is 1 for a list of two, so a result taken by pick can be told
    // from one that takes the first entry.
    const auto second = [](std::size_t n) { return n - 1; };
    // The random choice asks pick with a count of 2, gets index 1 and so shows b.png.
    EXPECT_EQ(choose_banner_path(own, {.choice = BannerChoice::random, .pick = second}),
              "assets/img/banners/b.png");
    // The first choice ignores pick for the spot's own banners, and the default stays unused while
    // there are own ones.
    EXPECT_EQ(choose_banner_path(
                  own, {.choice = BannerChoice::first, .defaults = {"d.png"}, .pick = second}),
              "assets/img/banners/a.png");
    // Without own banners pick decides among the defaults even though the choice is first: index 2
    // - 1 = 1 gives d2.png, from the default folder.
    EXPECT_EQ(
        choose_banner_path(
            {}, {.choice = BannerChoice::first, .defaults = {"d1.png", "d2.png"}, .pick = second}),
        "assets/img/banners/default/d2.png");
    // With both lists empty the answer is an empty path. Pick must not index an empty list: n - 1
    // at zero wraps round to the largest size_t.
    EXPECT_EQ(choose_banner_path({}, {.pick = second}), "");
}

} // namespace
