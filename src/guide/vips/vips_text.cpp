/*
 * Cuts a personality's name into words and the introduction to a short excerpt for the list's
 * rows.
 */
#include "guide/vips/vips_text.hpp"

#include "guide/common/stored_text.hpp"
#include "guide/services/utf8_cut.hpp"

namespace guide::vips {

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', start)) {
        // With " ANA SILVA" the space at 0 is skipped, the one at 4 gives substr(1, 3), "ANA", and
        // the tail from 5 gives "SILVA".
        if (at != 0)
            words.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        words.emplace_back(text.substr(start));
    return words;
}

std::string excerpt(std::string_view intro) {
    const auto [kept, cut] = services::cut_at_word(intro, kExcerptBytes);
    return common::stored_line_breaks(kept) + std::string(services::kEllipsis);
}

} // namespace guide::vips
