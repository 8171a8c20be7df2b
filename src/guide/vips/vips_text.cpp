#include "guide/vips/vips_text.hpp"

#include "guide/common/stored_text.hpp"

namespace guide::vips {

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', start)) {
        if (at != 0)
            words.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        words.emplace_back(text.substr(start));
    return words;
}

std::string excerpt(std::string_view intro) {
    std::size_t end = intro.size();
    if (end > kExcerptBytes) {
        end = kExcerptBytes;
        // A continuation byte (10xxxxxx) at the cut belongs to a character that began before
        // it: step back to that character's first byte and leave the character out.
        while (end > 0 && (static_cast<unsigned char>(intro[end]) & 0xC0) == 0x80)
            --end;
        // A stored line break is two characters: one cut between them is not half shown.
        if (end > 0 && intro[end - 1] == '\\' && intro[end] == 'n')
            --end;
    }
    return common::stored_line_breaks(intro.substr(0, end)) + " ...";
}

} // namespace guide::vips
