#pragma once
// The spots list's six main categories and the fixed subcategory table of each, as the filter
// panel offers them: the database's own category rows are not read.

#include "guide/content/selection_filter.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace guide::spots {

/// The main categories are numbered 1 to 6.
inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 6;

/// One entry of a subcategory table: a subcategory id (0 for "all") and its names.
struct Subcategory {
    int id;
    std::string_view pt;
    std::string_view en;
    std::string_view fr;
    std::string_view es;

    /// The name in a content language ("pt", "en", "fr" or "es"); English for any other.
    [[nodiscard]] std::string_view name(std::string_view language) const;
};

/// Whether `category` is one of the six.
[[nodiscard]] constexpr bool valid_category(int category) {
    return category >= kFirstCategory && category <= kLastCategory;
}

/// The ordered subcategory table of a category, "all" first. Throws std::out_of_range for a
/// number outside 1..6.
[[nodiscard]] std::span<const Subcategory> subcategories_of(int category);

/// The translation key that names a category ("Visiting", "Eat_drink"...).
[[nodiscard]] std::string_view category_key(int category);

/// The banner list a category's list shows its banner from.
[[nodiscard]] int banner_list_of(int category);

/// A selection map with an entry for every id of the category's table, "all" alone chosen.
[[nodiscard]] content::SelectionMap all_chosen(int category);

} // namespace guide::spots
