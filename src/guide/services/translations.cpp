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

Translations::Translations(std::string app_lang) : app_lang_(std::move(app_lang)) {}

std::string Translations::tr(std::string_view key) const {
    return tr(key, app_lang_);
}

std::string Translations::tr(std::string_view key, std::string_view language) const {
    const auto table = translation_table();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [key](const TranslationEntry& e) { return e.key == key; });
    if (entry != table.end()) {
        if (const auto text = text_in(*entry, language))
            return std::string(*text);
    }
    log("Missing translation of \"" + std::string(key) + "\" in \"" + std::string(language) + "\"");
    return std::string(key);
}

} // namespace guide::services
