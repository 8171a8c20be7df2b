// The text foldings on any bytes: no crash, and what they promise of the result's size.
// ucaseACC swaps two-byte letters for two-byte capitals, so the length stays; stripAccents
// and search_fold drop or shorten characters, never lengthen, and folding twice changes
// nothing more.

#include "guide/services/text_fold.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (guide::services::ucaseACC(text).size() != text.size())
        std::abort();
    if (guide::services::stripAccents(text).size() > text.size())
        std::abort();
    const std::string folded = guide::services::search_fold(text);
    if (folded.size() > text.size() || guide::services::search_fold(folded) != folded)
        std::abort();
    return 0;
}
