#pragma once
// The search, "assets.scripts.search.home": a text field in its own title bar and, under it,
// the spots whose names hold what is typed, searched anew at every edit that leaves three
// bytes or more. A row opens the search's spot detail; Cancel and Back go back to the screen
// the search was opened from and forget it, so the next search starts empty.

#include "guide/shell/app.hpp"

#include <cstddef>
#include <string_view>

namespace guide::search {

/// The shortest text, in UTF-8 bytes, that is searched; shorter texts show no list rows.
inline constexpr std::size_t kShortestSearch = 3;
/// How much of a subcategory's name a row's tag shows at most, in UTF-8 bytes; a longer name
/// is cut at its last whole word that fits and ends in "…".
inline constexpr std::size_t kTagBytes = 30;

/// The text to search for when the field holds `typed`: itself, or nothing when too short.
[[nodiscard]] constexpr std::string_view search_text_for(std::string_view typed) {
    return typed.size() >= kShortestSearch ? typed : std::string_view{};
}

/// Registers the screen with the app.
void register_search_home(shell::App& app);

} // namespace guide::search
