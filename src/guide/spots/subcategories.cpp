/*
 * Holds the fixed subcategory tables of the six main categories and answers lookups by category
 * number. The public functions that take a category go through info_of(), which checks the number
 * and picks the row that ties a table to its translation key and banner list. The results point
 * into static data, so they stay valid for the whole run.
 */
#include "guide/spots/subcategories.hpp"

#include <stdexcept>
#include <string>

namespace guide::spots {
namespace {

// The texts run Portuguese, English, French, Spanish. Each table opens with id 0, the "all" row,
// which all_chosen() and rebuilt_choice() depend on. Other ids appear in one table only, so a
// choice made in one category cannot match a row of another. Rows are not sorted by id, so find
// them by id and not by position.
constexpr Subcategory kVisiting[] = {
    {0, "Todos", "All", "All", "Todos"},
    {7, "Caves de Vinho do Calvessa", "Port Wine Cellars", "", "Bodegas de Vino de Calvessa"},
    {4, "Estátuas, Esculturas e Fontes, Chafarizes", "Statues, Sculptures and Fountains", "",
     "Estatuas, Esculturas y Fuentes"},
    {6, "Miradouros", "View points", "", "Miradores"},
    {1, "Monumentos e Pontes", "Monuments and Bridges", "", "Monumentos y Puentes"},
    {3, "Museus e Centros temáticos", "Museums and Theme centres", "",
     "Museos y Centros temáticos"},
    {5, "Ruas e Praças, Parques e Jardins", "Streets and Squares, Parks and Gardens", "",
     "Calles y Plazas, Parques y Jardines"},
    {6001, "Estabelecimentos Tradicionais", "Traditional Shops", "Traditional Shops",
     "Establecimientos Tradicionales"},
};

// The Portuguese and English names of "Restaurantes " keep their trailing blank.
constexpr Subcategory kEatDrink[] = {
    {0, "Todos", "All", "All", "Todos"},
    {10, "Cafés, Casas de chá e Gelatarias", "Cafés, Tea houses and Ice cream shops", "",
     "Cafés, Casas de té y Heladerías"},
    {12, "Casas de Fado", "Fado restaurants", "Fado Maisons", "Casas de Fado"},
    {11, "Restaurantes ", "Restaurants ", "", "Restaurantes"},
};

constexpr Subcategory kAccommodation[] = {
    {0, "Todos", "All", "All", "Todos"},
    {17, "Alojamento local", "Local accommodation", "", "Alojamiento local"},
    {19, "Apartamentos", "Apartments", "", "Apartamentos"},
    {20, "Guest houses", "Guest houses", "", "Guest houses"},
    {14, "Hotéis", "Hotels", "", "Hoteles"},
    {16, "Pousadas de juventude e Hostels", "Youth hostels and Hostels", "",
     "Posadas de la Juventud y hostels"},
};

constexpr Subcategory kLeisure[] = {
    {0, "Todos", "All", "All", "Todos"},
    {22, "Bares e Discotecas", "Bars and Discos", "", "Bares e Discotecas"},
    {26, "Centros de exposições e Galerias de arte", "Exhibition centres and Art galleries", "",
     "Centros de exposición y Galerías de arte"},
    {28, "Spas", "Spas", "Spas", "Spas"},
    {23, "Teatros e Salas de concertos", "Theatres and Concert halls", "",
     "Teatros y Salas de conciertos"},
    {9, "Praias", "Beaches", "", "Playas"},
    {2000, "Estádios", "Stadiums", "Stadiums", "Estadios"},
};

constexpr Subcategory kShopping[] = {
    {0, "Todos", "All", "All", "Todos"},
    {32, "Centros comerciais", "Shopping centres", "", "Centros comerciales"},
    {31, "Lojas", "Shops", "", "Tiendas"},
    {30, "Mercados e Feiras", "Markets and Fairs", "", "Mercados y Ferias"},
};

constexpr Subcategory kUsefulInfo[] = {
    {0, "Todos", "All", "All", "Todos"},
    {29, "Alugueres", "Rentals", "", "Alquileres"},
    {36, "Hospitais", "Hospitals", "Hôpitaux", "Hospitales"},
    {33, "Locais com Wi-fi Público", "Free Wi-fi Spots", "", "Locales con Wi-fi Publico"},
    {38, "Polícia e Bombeiros", "Police and Fire department", "", "Polícia y Bomberos"},
};

// The span lets tables of different lengths share one row type; it refers to the arrays above and
// owns nothing.
struct CategoryInfo {
    std::span<const Subcategory> table;
    // The spots list's bars pass this to the translation lookup to get the tab's text.
    std::string_view key;
    // A numbering of its own, not the category's: category 1 has list 5 and category 3 has list 6.
    int banner_list;
};

// Rows are found by position, so they must stay in category order; moving one would give a
// category another's table, key and banners.
const CategoryInfo& info_of(int category) {
    static const CategoryInfo infos[] = {
        {kVisiting, "Visiting", 5},           {kEatDrink, "Eat_drink", 2},
        {kAccommodation, "Accommodation", 6}, {kLeisure, "Leisure", 3},
        {kShopping, "Shopping", 4},           {kUsefulInfo, "Useful_info", 7},
    };
    // Has to come before the indexing, which has no bounds check. The exception passes through
    // each public lookup to its caller.
    if (!valid_category(category))
        throw std::out_of_range("spots category " + std::to_string(category) +
                                " is not one of 1 to 6");
    return infos[category - kFirstCategory];
}

} // namespace

// Codes must match exactly, and any code other than "pt", "es" or "fr" gets the English name; "de"
// is one such case.
std::string_view Subcategory::name(std::string_view language) const {
    if (language == "pt")
        return pt;
    if (language == "es")
        return es;
    if (language == "fr")
        return fr;
    return en;
}

std::span<const Subcategory> subcategories_of(int category) {
    return info_of(category).table;
}

std::string_view category_key(int category) {
    return info_of(category).key;
}

int banner_list_of(int category) {
    return info_of(category).banner_list;
}

// Gives every id of the table an entry, with only 0 true: category 2 yields 0 true and 10, 11 and
// 12 false. An invalid category throws from the lookup.
content::SelectionMap all_chosen(int category) {
    content::SelectionMap map;
    for (const auto& entry : subcategories_of(category))
        map[entry.id] = entry.id == 0;
    return map;
}

} // namespace guide::spots
