/*
 * Looks texts up in a list of tables, the app's own first and added ones behind it in the order
 * they came. Both forms of tr go through find and then text_in, and a miss in either ends in the
 * same log line and the key as the text.
 */
#include "guide/services/translations.hpp"

#include "guide/services/log.hpp"
#include "guide/services/translation_table.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace guide::services {
namespace {

std::optional<std::string_view> text_in(const TranslationEntry& entry, std::string_view language) {
    if (language == "pt")
        return entry.pt;
    if (language == "en")
        return entry.en;
    if (language == "fr")
        return entry.fr;
    if (language == "es")
        return entry.es;
    return std::nullopt;
}

} // namespace

Translations::Translations(std::string app_lang)
    : app_lang_(std::move(app_lang)), tables_{translation_table()} {}

void Translations::add(std::span<const TranslationEntry> texts) {
    for (const auto& entry : texts) {
        // The new texts join the tables only after this loop; joined earlier, each entry would
        // find itself and be logged as a clash.
        if (find(entry.key) != nullptr)
            log("The interface text \"" + std::string(entry.key) + "\" is given twice");
    }
    tables_.push_back(texts);
}

const TranslationEntry* Translations::find(std::string_view key) const {
    for (const auto table : tables_) {
        // Written without std::ranges: the browser build's library lacks its algorithms.
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [key](const TranslationEntry& e) { return e.key == key; });
        // The pointer leads into the table's own storage, not into tables_, so a later add does
        // not invalidate it.
        if (entry != table.end())
            return &*entry;
    }
    return nullptr;
}

std::string Translations::tr(std::string_view key) const {
    return tr(key, app_lang_);
}

std::string Translations::tr(std::string_view key, std::string_view language) const {
    if (const auto* entry = find(key)) {
        if (const auto text = text_in(*entry, language))
            return std::string(*text);
    }
    // Reached for an unknown language as well: "Cancel" in "de" is logged and comes back as
    // "Cancel".
    log("Missing translation of \"" + std::string(key) + "\" in \"" + std::string(language) + "\"");
    return std::string(key);
}

} // namespace guide::services
