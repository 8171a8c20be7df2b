#pragma once
// The fixed table of interface texts behind `Translations`.

#include <span>
#include <string_view>

namespace guide::services {

/// One interface text in each of the four languages the content is stored in.
struct TranslationEntry {
    std::string_view key;
    std::string_view pt;
    std::string_view en;
    std::string_view fr;
    std::string_view es;
};

/// Every entry, one per key, in a fixed order.
std::span<const TranslationEntry> translation_table() noexcept;

} // namespace guide::services
