// The indexed statements against the statements as written, over a synthetic city of
// 10 000 POIs: same rows, same order, for a few hundred search texts and the name-ordered
// lists.

#include "content_fixture.hpp"
#include "guide/content/db.hpp"
#include "synthetic_city.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <tuple>

namespace {

using guide::content::DB;
using guide::content::QueryForm;
using guide::content::RowList;
using guide::content::SelectionMap;

// Shows at most eight rows, each as its id and Portuguese name, so that a failure stays readable.
// The Portuguese name is printed whatever language is being tested, and a column that a row lacks
// reads as empty text.
std::string describe(const RowList& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        text += rows[i]->text("id") + ":" + rows[i]->text("designation_pt") + " ";
    }
    return text + (rows.size() > 8 ? "..." : "");
}

// The empty text when both lists hold equal rows in the same order, else where they part.
std::string difference(const RowList& actual, const RowList& expected) {
    // The shared stretch is compared before the lengths, so a row missing in the middle is
    // reported where it is missing. Ids 1, 3 against 1, 2, 3 give "row 1: id 3 where id 2 was
    // expected", not just two rows against three.
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        // The rows themselves are compared, not the pointers, which differ between two reads. The
        // message may name the same id twice: then some other column differs.
        if (!(*actual[i] == *expected[i])) {
            return "row " + std::to_string(i) + ": id " + actual[i]->text("id") + " where id " +
                   expected[i]->text("id") + " was expected";
        }
    }
    // Reached only when the shorter list equals the beginning of the longer one.
    if (actual.size() != expected.size()) {
        return std::to_string(actual.size()) + " rows where " + std::to_string(expected.size()) +
               " were expected";
    }
    return {};
}

// Byte offsets at which a UTF-8 character starts.
std::vector<std::size_t> character_starts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and start nothing. "ção" is C3 A7 C3 A3 6F, so
        // its characters start at 0, 2 and 4.
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            starts.push_back(i);
        }
    }
    // The end counts as a start too: n characters give n + 1 offsets. Callers need it to cut up to
    // the last character or to insert after it, and it gives an empty text one valid offset.
    starts.push_back(text.size());
    return starts;
}

// The first category with its "all" row chosen: every subcategory of the category.
const SelectionMap every_subcategory_of_the_first_category{{0, true},  {7, false},   {4, false},
                                                           {6, false}, {1, false},   {3, false},
                                                           {5, false}, {6001, false}};

// Makes the city once for a suite instead of once for each test, as 10 000 POIs are slow to write.
// The tests only read it, so their order does not matter. A suite derived from this one runs the
// same set-up and tear-down for itself.
class Differential : public testing::Test {
protected:
    static void SetUpTestSuite() {
        city_ = content_test::temporary_path("synthetic_10k");
        synthetic::make_city(city_, {.poi_count = 10'000});
    }
    // The tests hold their DB objects as locals, so these are closed before the file goes.
    static void TearDownTestSuite() { std::filesystem::remove(city_); }

    static std::vector<std::string> names(std::string_view language) {
        // The names come through the statements as written, so the choice of search texts does not
        // depend on the indexed form under test.
        const DB db(city_, language, {}, QueryForm::as_written);
        std::vector<std::string> result;
        for (const auto& row : db.returnAsTable(db.get_all_pois())) {
            result.push_back(row->text("designation_" + std::string(language)));
        }
        return result;
    }

    // Random substrings of names, some accented, upper-cased, with wildcards or apostrophes,
    // plus the empty, the short and the unmatched.
    static std::vector<std::string> search_texts(std::string_view language, std::size_t count) {
        const std::vector<std::string> all_names = names(language);
        // The fixed seed makes every call with the same language and count give the same list
        // within a build. The sliced tests rely on this: each builds the whole list anew and takes
        // its own range of it.
        std::mt19937 random(7);
        const auto pick = [&](std::size_t bound) {
            // The distribution includes both ends, hence the minus one. The bound must be at least
            // 1, since 0 would wrap to the largest size, so each name needs at least one
            // character.
            return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
        };
        // These 29 texts come first whatever the count, so a count of 120 leaves 91 to be drawn.
        // They pair accented, plain and capital spellings of a word, and include texts made only
        // of wildcards.
        std::vector<std::string> texts{
            "",     "a",    "é",    "ó",     "Ó",   "%",   "_",   "__",      "%%%",    "'",
            "o'",   "d'",   "zzqx", "qqqqq", "ç",   "ção", "ÇÃO", "opera",   "Ópera",  "ÓPERA",
            "éden", "eden", "EDEN", "%a%e%", "c_f", "a_a", "'s",  "brien's", "O'BRIEN"};
        constexpr std::array<std::string_view, 8> accented{"á", "é", "Í", "ó", "Õ", "ú", "Ç", "â"};
        while (texts.size() < count) {
            const std::string& name = all_names[pick(all_names.size())];
            const auto starts = character_starts(name);
            // Leaves out the last offset, which is the end of the name and starts no character.
            const std::size_t first = pick(starts.size() - 1);
            // One to eight characters, never past the end. A name of 5 characters has 6 offsets;
            // with first = 3 the bound is min(8, 2), so the length is 1 or 2 and first + length is
            // at most 5, the end offset.
            const std::size_t length =
                1 + pick(std::min<std::size_t>(8, starts.size() - 1 - first));
            // Cutting at character starts keeps the text valid UTF-8, which independent_fold
            // requires.
            std::string text = name.substr(starts[first], starts[first + length] - starts[first]);
            // Four of the six values change the text; 4 and 5 leave it as cut, so about a third
            // are plain substrings.
            switch (pick(6)) {
            case 0:
                // Only ASCII letters are raised, byte by byte. The bytes of accented letters lie
                // outside a to z and stay whole, so "ção" becomes "çãO", a mix of cases that the
                // fold has to level.
                for (char& c : text) {
                    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
                }
                break;
            case 1:
                // The insertion point is a character start or the end, so no accented letter is
                // split. The result often matches nothing, which is a case worth comparing too.
                text.insert(character_starts(text)[pick(character_starts(text).size())],
                            accented[pick(accented.size())]);
                break;
            case 2:
                // A wildcard put inside a real name usually still matches that name, and may match
                // others as well.
                text.insert(character_starts(text)[pick(character_starts(text).size())],
                            pick(2) == 0 ? "%" : "_");
                break;
            case 3:
                text.insert(character_starts(text)[pick(character_starts(text).size())], "'");
                break;
            default:
                break;
            }
            texts.push_back(text);
        }
        return texts;
    }

    // Static because the suite set-up has no test object to write to.
    static inline std::filesystem::path city_;
};

// Three parts of 40 cover the 120 texts. The offsets 0, 40 and 80 in the instantiation below are
// written by hand, so a change to either constant needs new offsets there, or texts go unchecked.
constexpr std::size_t kTextsPerLanguage = 120;
constexpr std::size_t kTextsPerPart = 40;

// One language and one slice of its search texts, so that ctest runs the slices side by side.
struct SearchPart {
    std::string_view language;
    std::size_t first;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SearchPart. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const SearchPart& part, std::ostream* out) {
    *out << part.language << " from text " << part.first;
}

class DifferentialSearch : public Differential, public testing::WithParamInterface<SearchPart> {};

TEST_P(DifferentialSearch, GivesTheRowsOfTheStatementAsWritten) {
    const auto [language, first] = GetParam();
    const DB indexed(city_, language);
    const DB written(city_, language, {}, QueryForm::as_written);
    // Without the folded indexes the comparison below would say nothing about the indexed
    // statements, so the test stops here.
    ASSERT_TRUE(indexed.uses_folded_indexes());
    const auto texts = search_texts(language, kTextsPerLanguage);
    // The second bound guards the last slice should the list be shorter than first + 40.
    for (std::size_t i = first; i < first + kTextsPerPart && i < texts.size(); ++i) {
        const std::string& text = texts[i];
        const RowList expected = written.returnAsTable(written.search_pois(text));
        const RowList actual = indexed.returnAsTable(indexed.search_pois(text));
        // A non-fatal check, so one run reports every text of the slice that differs.
        EXPECT_EQ(difference(actual, expected), "")
            << language << " \"" << text << "\": expected " << describe(expected) << "\n got "
            << describe(actual);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguageInParts, DifferentialSearch,
    testing::Values(SearchPart{"pt", 0}, SearchPart{"pt", 40}, SearchPart{"pt", 80},
                    SearchPart{"en", 0}, SearchPart{"en", 40}, SearchPart{"en", 80},
                    SearchPart{"es", 0}, SearchPart{"es", 40}, SearchPart{"es", 80}),
    [](const auto& info) {
        // GoogleTest needs unique names of letters, digits and underscores, such as pt_from_40.
        return std::string(info.param.language) + "_from_" + std::to_string(info.param.first);
    });

// The search's fold written again from code points, apart from the app's tables: capitals
// to small letters, then the accented small letters to their base letters; å æ ð ø þ ß œ
// are letters of their own. Valid UTF-8 only, as the texts here are.
std::string independent_fold(const std::string& text) {
    // The base letters of U+00E0 to U+00FF; '.' keeps the letter.
    constexpr std::string_view bases = "aaaaa..ceeeeiiii.nooooo..uuuuy.y";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte alone tells how many bytes the character takes; it is not checked, hence
        // the need for valid UTF-8.
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: mask 1F for two bytes, 0F for three,
        // 07 for four. "Ç" is C3 87: C3 & 1F is 3, and the loop makes (3 << 6) | 7 = C7.
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Capitals first, so that one table of small letters is enough: C7 becomes E7, and
        // bases[7] is 'c'. D7 is left out because it is the multiplication sign, not a letter.
        // U+0178 goes straight to 'y', as its small letter does not lie 32 places above it.
        if (code >= U'A' && code <= U'Z')
            code += 32;
        else if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
            code += 0x20;
        else if (code == 0x152)
            code = 0x153;
        else if (code == 0x178)
            code = U'y';
        if (code >= 0xE0 && code <= 0xFF && bases[code - 0xE0] != '.') {
            out.push_back(bases[code - 0xE0]);
        } else if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // Encodes the code point again instead of copying the bytes, since a capital may have
            // become small: "Å" is C5, becomes E5, has '.' in the table and is written as C3 A5.
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.append(text, i, length); // beyond the letters folded: as it was
        }
        i += length;
    }
    return out;
}

// Every search text without LIKE's wildcards gives exactly the active POIs whose name holds
// it once both are folded, in the order of the folded names and then of ids, 50 at most.
TEST_F(Differential, SearchMatchesAndOrdersByAFoldWrittenApart) {
    for (const std::string_view language : {"pt", "en", "es"}) {
        const DB written(city_, language, {}, QueryForm::as_written);
        const DB indexed(city_, language);
        const std::string column = "designation_" + std::string(language);
        struct Named {
            std::string folded;
            std::int64_t id;
        };
        std::vector<Named> all;
        // Each name is folded once per language rather than once per search text.
        for (const auto& row : written.returnAsTable(written.get_all_pois()))
            all.push_back({independent_fold(row->text(column)), *row->integer("id")});
        // The id settles equal folded names, so just one order is right. Strings compare by
        // unsigned bytes, which for UTF-8 is the order of the code points.
        std::ranges::sort(all, [](const Named& a, const Named& b) {
            return std::tie(a.folded, a.id) < std::tie(b.folded, b.id);
        });
        std::size_t checked = 0;
        for (const std::string& text : search_texts(language, kTextsPerLanguage)) {
            // LIKE reads % and _ as patterns, so a plain substring search cannot foretell their
            // rows. The empty text is left out as well.
            if (text.empty() || text.find_first_of("%_") != std::string::npos)
                continue;
            const std::string folded = independent_fold(text);
            std::vector<std::int64_t> expected;
            // The list is already sorted, so the first 50 matches are those that a limit applied
            // after the ordering leaves.
            for (const Named& named : all)
                if (expected.size() < 50 && named.folded.find(folded) != std::string::npos)
                    expected.push_back(named.id);
            // Both forms are held to the same list, so an error they share would show here, though
            // comparing them with each other would hide it.
            for (const DB* db : {&written, &indexed}) {
                std::vector<std::int64_t> actual;
                for (const auto& row : db->returnAsTable(db->search_pois(text)))
                    actual.push_back(*row->integer("id"));
                EXPECT_EQ(actual, expected) << language << " \"" << text << "\"";
            }
            ++checked;
        }
        // More than 60 of the 120 texts must really be checked, or the skips above could empty the
        // test unnoticed.
        EXPECT_GT(checked, kTextsPerLanguage / 2) << language;
    }
}

// The texts must exercise the limit and the ordinary matches, not only empty results. Counted
// on the indexed form, which the parts above hold to the statement as written.
TEST_F(Differential, SearchTextsReachBothOrdinaryMatchesAndTheLimit) {
    std::size_t with_rows = 0;
    std::size_t full = 0;
    for (const std::string_view language : {"pt", "en", "es"}) {
        const DB indexed(city_, language);
        for (const std::string& text : search_texts(language, kTextsPerLanguage)) {
            const auto count = indexed.returnAsTable(indexed.search_pois(text)).size();
            with_rows += count == 0 ? 0 : 1;
            // A list of exactly 50 rows is taken as one that reached the limit.
            full += count == 50 ? 1 : 0;
        }
    }
    // Out of 3 × 120 = 360 texts, more than half must find something and more than 30 must fill
    // the list.
    EXPECT_GT(with_rows, 180U);
    EXPECT_GT(full, 30U);
}

TEST_F(Differential, NameOrderedListsGiveTheRowsOfTheStatementsAsWritten) {
    // The maps cover the ways a choice can stand: "all" with ids offered, one id chosen, nothing
    // chosen, "all" together with another id, and "all" with no id offered. Key 0 is the "all"
    // row; for the last map selection_condition gives a condition that no row meets.
    const std::vector<SelectionMap> selections{
        every_subcategory_of_the_first_category,
        {{0, false}, {10, false}, {12, true}, {11, false}},
        {{0, false}, {29, false}, {36, false}},
        {{0, true}, {9, true}, {2000, false}},
        {{0, true}},
    };
    for (const std::string_view language : {"pt", "en", "es"}) {
        const DB indexed(city_, language);
        const DB written(city_, language, {}, QueryForm::as_written);
        for (const SelectionMap& selection : selections) {
            EXPECT_EQ(difference(
                          indexed.returnAsTable(indexed.get_pois_list_by_subcategories(selection)),
                          written.returnAsTable(written.get_pois_list_by_subcategories(selection))),
                      "")
                << language;
            EXPECT_EQ(
                difference(indexed.returnAsTable(
                               indexed.get_pois_list_by_subcategories_curiosities(selection)),
                           written.returnAsTable(
                               written.get_pois_list_by_subcategories_curiosities(selection))),
                "")
                << language;
        }
        const RowList all = written.returnAsTable(written.get_all_pois());
        // Guards the comparison that follows: two lists that were both nearly empty would agree as
        // well.
        EXPECT_GT(all.size(), 9000U);
        EXPECT_EQ(difference(indexed.returnAsTable(indexed.get_all_pois()), all), "") << language;
    }
}

// What a statement yields, read column by column with SQLite's own calls and no row built:
// NULLs left out, the later of two equal names kept, columns in name order.
std::vector<guide::content::Row::Columns> read_raw(const guide::content::Statement& statement) {
    // The handle is borrowed and the statement still owns it. The loop steps it to the end, so the
    // caller must pass a fresh statement.
    sqlite3_stmt* const handle = statement.get();
    std::vector<guide::content::Row::Columns> rows;
    while (sqlite3_step(handle) == SQLITE_ROW) {
        std::map<std::string, std::optional<guide::content::Value>> by_name;
        for (int column = 0; column < sqlite3_column_count(handle); ++column) {
            // The map orders the columns by name, and a repeated name finds the entry made for the
            // earlier column.
            auto& value = by_name[sqlite3_column_name(handle, column)];
            switch (sqlite3_column_type(handle, column)) {
            case SQLITE_NULL:
                // A later NULL also clears an earlier value of the same name, so that column is
                // then missing from the row.
                value.reset();
                break;
            case SQLITE_INTEGER:
                value = static_cast<std::int64_t>(sqlite3_column_int64(handle, column));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(handle, column);
                break;
            default:
                // The bytes are copied because SQLite's pointer is good only until the next step.
                // The explicit length keeps a text whole even if it holds a zero byte.
                value =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(handle, column)),
                                static_cast<std::size_t>(sqlite3_column_bytes(handle, column)));
            }
        }
        guide::content::Row::Columns columns;
        for (auto& [name, value] : by_name) {
            if (value)
                columns.emplace_back(name, std::move(*value));
        }
        rows.push_back(std::move(columns));
    }
    return rows;
}

TEST_F(Differential, RowsHoldExactlyWhatTheStatementYieldsColumnByColumn) {
    for (const char* language : {"pt", "en"}) {
        SCOPED_TRACE(language);
        const DB db(city_, language);
        // Functions rather than statements, because each reader uses a statement up: returnAsTable
        // and read_raw each get a new one.
        const std::vector<std::function<guide::content::Statement()>> statements = {
            [&] { return db.get_all_pois(); },
            [&] { return db.search_pois("a"); },
            [&] {
                return db.get_pois_list_by_subcategories(every_subcategory_of_the_first_category);
            },
        };
        for (std::size_t which = 0; which < statements.size(); ++which) {
            SCOPED_TRACE(which);
            const RowList rows = db.returnAsTable(statements[which]());
            const auto expected = read_raw(statements[which]());
            // Fatal, because the loop below indexes both lists by the same number.
            ASSERT_EQ(rows.size(), expected.size());
            ASSERT_FALSE(rows.empty());
            for (std::size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(rows[i]->columns(), expected[i]) << "row " << i;
        }
    }
}

// The marked-POI read against the full list filtered by the same ids: the same rows in the
// same order, whether the ids are few or many, repeated, inactive or unknown.
TEST_F(Differential, PoisByIdsGiveTheRowsOfTheFullListThatHaveThoseIds) {
    std::mt19937 random(11);
    // No ids at all, a single id, and four ids outside the range 1 to 10 000.
    std::vector<std::vector<std::int64_t>> id_sets{{}, {1}, {0, -1, 10'001, 99'999'999}};
    for (const std::size_t size : {50U, 500U, 3000U}) {
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < size; ++i) {
            // Drawn up to 10 050, past the number of POIs made, so the large sets may hold unknown
            // ids among the known ones.
            ids.push_back(std::uniform_int_distribution<std::int64_t>(1, 10'050)(random));
        }
        ids.push_back(ids.front()); // the same id twice
        id_sets.push_back(ids);
    }
    for (const std::string_view language : {"pt", "en", "es"}) {
        const DB indexed(city_, language);
        const DB written(city_, language, {}, QueryForm::as_written);
        // The full list sets both the columns and the order that the read by ids must keep,
        // whatever order the ids are given in.
        const RowList all = written.returnAsTable(written.get_all_pois());
        for (const auto& ids : id_sets) {
            RowList expected;
            for (const auto& row : all) {
                // Goes through the rows, not the ids, so a repeated id adds its row once.
                if (std::find(ids.begin(), ids.end(), row->integer("id")) != ids.end()) {
                    expected.push_back(row);
                }
            }
            for (const DB* db : {&indexed, &written}) {
                EXPECT_EQ(difference(db->returnAsTable(db->get_pois_by_ids(ids)), expected), "")
                    << language << ", " << ids.size() << " ids, "
                    << (db == &indexed ? "indexed" : "as written");
            }
        }
    }
}

} // namespace
