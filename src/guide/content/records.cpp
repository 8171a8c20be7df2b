/*
 * Spells the localised column names of each language once and hands out references to those shared
 * sets. A record stores the address of its set, which stays valid because the sets are static.
 */
#include "guide/content/records.hpp"

#include <array>
#include <stdexcept>

namespace guide::content {

namespace {

// Designated initialisers must follow the order in which LocalColumns declares its fields.
LocalColumns columns_in(const std::string& language) {
    return {.designation = "designation_" + language,
            .description = "description_" + language,
            .curiosity = "curiosity_" + language,
            .category = "cat_description_" + language,
            .subcategory = "description_categ_" + language,
            .main_category = "description_maincateg_" + language,
            .title = "title_" + language,
            .intro = "intro_" + language,
            .plan_type = "descriptiontype_" + language};
}

} // namespace

const LocalColumns& LocalColumns::of(std::string_view language) {
    // Named once per language for the whole run: a list of thousands reads them per row.
    static const std::array<std::pair<std::string_view, LocalColumns>, 4> known{{
        {"pt", columns_in("pt")},
        {"en", columns_in("en")},
        {"fr", columns_in("fr")},
        {"es", columns_in("es")},
    }};
    // The match is exact, so "EN" is refused. Four entries make a plain scan enough.
    for (const auto& [code, columns] : known)
        if (code == language)
            return columns;
    throw std::invalid_argument("no content columns for the language \"" + std::string(language) +
                                "\"");
}

} // namespace guide::content
