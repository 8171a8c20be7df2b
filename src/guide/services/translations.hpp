#pragma once
// Interface texts by key in the interface language chosen at start-up.

#include "guide/services/translation_table.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace guide::services {

/// Looks interface texts up by key. Holds the interface language (`app_lang`), which is
/// fixed for the life of the object.
class Translations {
public:
    /// `app_lang` is "pt", "es" or "en" (see `choose_language`); "fr" is accepted too.
    explicit Translations(std::string app_lang);

    /// The interface language the texts are given in.
    [[nodiscard]] const std::string& app_lang() const noexcept { return app_lang_; }

    /// The text of `key` in the interface language. A key the table lacks yields the key
    /// itself, so a missing text shows up on screen instead of stopping the app.
    [[nodiscard]] std::string tr(std::string_view key) const;

    /// The text of `key` in `language` ("pt", "en", "fr" or "es"); an unknown key or
    /// language yields the key itself.
    [[nodiscard]] std::string tr(std::string_view key, std::string_view language) const;

    /// Adds texts (a section's own) after the app's table; they must outlive this object.
    /// A key the texts already hold keeps its first entry, and the clash is logged.
    void add(std::span<const TranslationEntry> texts);

private:
    [[nodiscard]] const TranslationEntry* find(std::string_view key) const;

    std::string app_lang_;
    std::vector<std::span<const TranslationEntry>> tables_;
};

} // namespace guide::services
