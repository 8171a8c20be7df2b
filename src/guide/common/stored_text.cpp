/*
 * Replaces backslash-n pairs in one pass from the left; a backslash before another character, or
 * at the very end, is kept.
 */
#include "guide/common/stored_text.hpp"

namespace guide::common {

std::string stored_line_breaks(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace guide::common
