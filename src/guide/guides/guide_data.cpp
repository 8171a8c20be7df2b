/*
 * Holds the fixed tables of guides and languages and picks the text that fits an interface
 * language. A guide stores language ids, not names, so readers join the two tables by id. Each
 * table is built on its first request and then handed out by const reference, so callers share one
 * copy.
 */
#include "guide/guides/guide_data.hpp"

namespace guide::guides {

// French has its own field but no branch here, so "fr" reads English, as an empty or unknown code
// does. The result refers into this entry and must not outlive it.
const std::string& GuideLanguage::name(std::string_view lang) const {
    if (lang == "pt")
        return language_pt;
    if (lang == "es")
        return language_es;
    return language_en;
}

const std::string& Guide::description(std::string_view lang) const {
    if (lang == "pt")
        return description_pt;
    if (lang == "es")
        return description_es;
    return description_en;
}

const LanguageTable& guide_languages() {
    // The values are positional and follow the member order id, Portuguese, English, French,
    // Spanish. Reordering the struct's members would silently swap the names.
    static const LanguageTable table{
        {1, "Português", "Portuguese", "Portuguese", "Portugués"},
        {2, "Inglês", "English", "English", "Inglés"},
        {3, "Espanhol", "Spanish", "Spanish", "Español"},
        {4, "Francês", "French", "French", "Francés"},
        {5, "Italiano", "Italian", "Italian", "Italiano"},
        {6, "Russo", "Russian", "Russian", "Ruso"},
    };
    return table;
}

const GuideTable& guides_list() {
    // The language ids refer to guide_languages(), and their order counts: {6, 1, 2, 3} puts
    // Russian first, then Portuguese, English and Spanish.
    static const GuideTable table{
        {.languages = {1, 2, 3},
         .photo = "guide_1.jpg",
         .name = "Marta Valadares",
         .description_pt = "Guia-intérprete nacional",
         .description_en = "National tourist guide-interpreter",
         .description_es = "Guía-intérprete nacional",
         .description_fr = "Guide-interprète nationale",
         .email = "marta.valadares@guias.calvessa.pt",
         .phone = "+351220410317"},
        {.languages = {2, 4, 6},
         .photo = "guide_2.jpg",
         .name = "Tomás Ferraz",
         .description_pt = "Guia de arte e arquitetura",
         .description_en = "Art and architecture guide",
         .description_es = "Guía de arte y arquitectura",
         .description_fr = "Guide d'art et d'architecture",
         .email = "tomas.ferraz@guias.calvessa.pt",
         .phone = "+351220410452"},
        {.languages = {1, 5},
         .photo = "guide_3.jpg",
         .name = "Inês Sobral",
         .description_pt = "Guia de vinhos e gastronomia",
         .description_en = "Wine and food guide",
         .description_es = "Guía de vinos y gastronomía",
         .description_fr = "Guide des vins et de la gastronomie",
         .email = "",
         .phone = "+351936128840"},
        {.languages = {6, 1, 2, 3},
         .photo = "guide_4.jpg",
         .name = "Vera Lobanova",
         .description_pt = "Guia do centro histórico e do rio",
         .description_en = "Old town and river guide",
         .description_es = "Guía del casco antiguo y del río",
         .description_fr = "Guide de la vieille ville et du fleuve",
         .email = "vera.lobanova@guias.calvessa.pt",
         .phone = "+351917552093"},
    };
    return table;
}

} // namespace guide::guides
