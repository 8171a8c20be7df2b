#include "guide/content/row.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

using guide::content::Row;
using guide::content::Value;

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
    const auto seen_by_detail = row;
    row->set("file_name", std::string("no_pic.png"));
    row->set("distance_to_curr_pos", 1.25);
    EXPECT_EQ(seen_by_detail->text("file_name"), "no_pic.png");
    EXPECT_EQ(seen_by_detail->number("distance_to_curr_pos"), 1.25);
    row->erase("file_name");
    EXPECT_FALSE(seen_by_detail->has("file_name"));
}

} // namespace
