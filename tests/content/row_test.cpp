/*
 * Checks how a Row stores values under column names and reads them back as text, whole number or
 * number, and how the memory beneath a list of rows is handed out and taken back. Rows come about
 * in two ways: filled by set, or made by a Builder over one shared list of names. Both kinds must
 * answer set, erase and the readers alike, and a row that is kept or copied must outlive its list.
 * The last test goes below the rows to RowMemory, which keeps chunks of a finished arena for the
 * next one.
 */
#include "guide/content/row.hpp"
#include "guide/content/row_memory.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

using guide::content::Row;
using guide::content::Value;

// One stored value and what each of the three readers must make of it; nullopt means that the
// value does not read that way. The label becomes the name of the test.
struct ReaderCase {
    const char* label;
    Value value;
    std::string text;
    std::optional<std::int64_t> integer;
    std::optional<double> number;
};

class RowReaders : public testing::TestWithParam<ReaderCase> {};

TEST_P(RowReaders, ReadTheValueAsTextWholeNumberAndNumber) {
    const ReaderCase& c = GetParam();
    Row row;
    row.set("column", c.value);
    EXPECT_EQ(row.text("column"), c.text);
    EXPECT_EQ(row.integer("column"), c.integer);
    EXPECT_EQ(row.number("column"), c.number);
}

// A text must be a number as a whole to read as one: padding is allowed, but "0€" gives nothing
// despite its leading digit, and "nan" is refused. A real reads as a whole number only without a
// fraction: 2.0 gives 2, 38.0061 gives nothing. Reading as text changes nothing, so " 12.5 " keeps
// its spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, RowReaders,
    testing::Values(
        ReaderCase{"integer", std::int64_t{42}, "42", 42, 42.0},
        ReaderCase{"real", 38.0061, "38.0061", std::nullopt, 38.0061},
        ReaderCase{"whole_real", 2.0, "2.0", 2, 2.0},
        ReaderCase{"latitude_as_text", std::string("38.0061"), "38.0061", std::nullopt, 38.0061},
        ReaderCase{"negative_text", std::string("-19.9821"), "-19.9821", std::nullopt, -19.9821},
        ReaderCase{"padded_text", std::string(" 12.5 "), " 12.5 ", std::nullopt, 12.5},
        ReaderCase{"active_as_text", std::string("1"), "1", 1, 1.0},
        ReaderCase{"cost_with_euro", std::string("0€"), "0€", std::nullopt, std::nullopt},
        ReaderCase{"empty_text", std::string(), "", std::nullopt, std::nullopt},
        ReaderCase{"not_a_number", std::string("nan"), "nan", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// An absent column and an empty text both read as "", so only has or find can tell them apart.
TEST(Row, AbsentColumnsReadAsNothing) {
    const Row row;
    EXPECT_FALSE(row.has("address_street"));
    EXPECT_FALSE(row.find("address_street"));
    EXPECT_EQ(row.text("address_street"), "");
    EXPECT_EQ(row.integer("address_street"), std::nullopt);
    EXPECT_EQ(row.number("address_street"), std::nullopt);
}

TEST(Row, ScreensReplaceAndAddColumnsOfASharedRow) {
    auto row = std::make_shared<Row>();
    row->set("file_name", std::string("missing.jpg"));
    // Copies the pointer, not the row, so changes made through one holder show through the other.
    const auto seen_by_detail = row;
    row->set("file_name", std::string("no_pic.png"));
    row->set("distance_to_curr_pos", 1.25);
    EXPECT_EQ(seen_by_detail->text("file_name"), "no_pic.png");
    EXPECT_EQ(seen_by_detail->number("distance_to_curr_pos"), 1.25);
    row->erase("file_name");
    EXPECT_FALSE(seen_by_detail->has("file_name"));
}

// Rows as a statement makes them: one block for all, with a spare empty slot.
std::vector<std::shared_ptr<Row>> statement_rows() {
    auto names = std::make_shared<const Row::Names>(
        Row::Names{"designation_en", "distance_to_curr_pos", "file_name", "id"});
    // The adds take the names in turn, so each row needs its four adds in the order of the names
    // before end_row.
    Row::Builder builder(names);
    for (std::int64_t id = 1; id <= 3; ++id) {
        // Texts need to live until the row ends, as SQLite's do until the next step.
        const std::string name = "Spot " + std::to_string(id);
        const std::string photo = "photo_" + std::to_string(id) + ".jpg";
        builder.add_text(name);
        // A null still uses up its place; without it the photo would land under
        // distance_to_curr_pos. The column counts as absent until set fills it.
        builder.add_null();
        builder.add_text(photo);
        builder.add_integer(id);
        builder.end_row();
    }
    return builder.finish();
}

TEST(Row, StatementRowsChangeLikeAnyOtherAndCopiesOutliveTheirList) {
    auto rows = statement_rows();
    ASSERT_EQ(rows.size(), 3u);
    Row& second = *rows[1];
    EXPECT_EQ(second.text("designation_en"), "Spot 2");
    EXPECT_EQ(second.text("file_name"), "photo_2.jpg");
    EXPECT_FALSE(second.has("distance_to_curr_pos"));

    second.set("distance_to_curr_pos", 0.25);
    second.set("file_name", std::string("no_pic.png"));
    // This name is not among those of the builder, so the row must store it on its own without
    // giving it to its neighbours. It brings the size to 5: three columns from the statement, the
    // filled distance and this one.
    second.set("note", std::string("kept apart"));
    EXPECT_EQ(second.number("distance_to_curr_pos"), 0.25);
    EXPECT_EQ(second.text("file_name"), "no_pic.png");
    second.set("file_name", std::int64_t{7}); // a text written over, then a number
    EXPECT_EQ(second.text("file_name"), "7");
    EXPECT_EQ(second.size(), 5u);
    EXPECT_EQ(rows[2]->text("file_name"), "photo_3.jpg"); // its neighbour is untouched

    const Row::Columns expected{{"designation_en", std::string("Spot 2")},
                                {"distance_to_curr_pos", 0.25},
                                {"file_name", std::int64_t{7}},
                                {"id", std::int64_t{2}},
                                {"note", std::string("kept apart")}};
    EXPECT_EQ(second.columns(), expected);

    // Copied before the list is cleared, because `second` refers to a row of that list.
    Row copy = second;
    const std::shared_ptr<Row> kept = rows[0];
    rows.clear(); // the block lives on through `kept` alone
    EXPECT_EQ(copy.columns(), expected);
    EXPECT_EQ(kept->text("designation_en"), "Spot 1");
    // Erasing works on a column added later and on one from the statement alike: 5 less 2 leaves
    // 3.
    copy.erase("note");
    copy.erase("file_name");
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_FALSE(copy.has("file_name"));
}

} // namespace

namespace {

using guide::content::RowArena;
using guide::content::RowMemory;

TEST(RowMemory, ArenasHandOutAlignedRoomOfAnySizeAndGiveWholeChunksBackForTheNextList) {
    // The memory may keep up to four chunks between arenas.
    const auto memory = std::make_shared<RowMemory>(4 * RowMemory::kChunkBytes);
    {
        // The inner scope ends the arena, and only then do its chunks go back; until that point
        // kept_chunks must stay 0.
        RowArena arena(memory);
        std::vector<std::pair<std::byte*, std::size_t>> given;
        // Small and odd sizes, past the small chunks into shared ones, and one larger than a
        // chunk: each aligned, and no two overlapping.
        for (const std::size_t bytes :
             {std::size_t{3}, std::size_t{16}, std::size_t{1000}, std::size_t{70'000},
              RowMemory::kChunkBytes / 2, RowMemory::kChunkBytes / 2, RowMemory::kChunkBytes + 1}) {
            auto* const at = static_cast<std::byte*>(arena.allocate(bytes, 8));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 8, 0u) << bytes;
            // The ranges are half open, so two blocks may touch: one must end at or before the
            // start of the other.
            for (const auto& [other, size] : given)
                EXPECT_TRUE(at + bytes <= other || other + size <= at) << bytes;
            std::fill(at, at + bytes, std::byte{0x5a}); // all of it is ours (ASan would say)
            given.emplace_back(at, bytes);
        }
        EXPECT_EQ(memory->kept_chunks(), 0u);
    }
    const std::size_t kept = memory->kept_chunks();
    EXPECT_GE(kept, 1u) << "the shared chunks come back";
    EXPECT_LE(kept, 4u);
    {
        RowArena next(memory);
        // Eight halves need the room of four chunks, so the kept ones must be drawn on.
        for (int i = 0; i < 8; ++i)
            static_cast<void>(next.allocate(RowMemory::kChunkBytes / 2, 8));
        EXPECT_LT(memory->kept_chunks(), kept) << "the next list takes them";
    }
    EXPECT_LE(memory->kept_chunks(), 4u) << "no more are kept than asked";
}

} // namespace
