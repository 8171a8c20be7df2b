// Which entries of the favourites table list a POI.

#include "guide/favorites/favourites_model.hpp"

#include <gtest/gtest.h>

namespace {

using guide::favorites::listed_ids;
using nlohmann::json;

// A key counts only if it is spelled as its number is written: "007" would be 7, and
// 9223372036854775808 is one past the 64-bit maximum. Values other than false and null count, even
// {}. The ids come out in numeric order.
TEST(ListedIds, EntriesPresentAndNotFalseUnderIdsWrittenAsTheAppWritesThem) {
    const auto table = json::parse(R"({
        "1": true, "2": false, "3": null, "4": "yes", "5": 1, "12": {},
        "007": true, "x": true, "": true, " 8": true, "8 ": true, "+9": true, "1e3": true,
        "9223372036854775808": true, "-6": true
    })");
    EXPECT_EQ(listed_ids(table), (std::vector<std::int64_t>{-6, 1, 4, 5, 12}));
}

TEST(ListedIds, ATableThatIsNotAnObjectListsNothing) {
    for (const auto& table : {json::array({1, 2}), json("12"), json(12), json(nullptr)})
        EXPECT_TRUE(listed_ids(table).empty()) << table.dump();
}

} // namespace
