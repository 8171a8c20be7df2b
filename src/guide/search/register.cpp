/*
 * Adds the search to the app in two parts that meet in the name `screens::search_home`: the
 * section, which gives it as its root, and the screen's factory registered under it.
 */
#include "guide/search/register.hpp"

#include "guide/common/screen_names.hpp"
#include "guide/search/search_home.hpp"
#include "guide/services/translation_table.hpp"

namespace guide::search {

namespace {

// What the search says while its list is empty.
constexpr services::TranslationEntry kTexts[] = {
    {"Search hint", "Escreva três letras ou mais do nome de um local",
     "Type three letters or more of a spot's name", "Tapez trois lettres ou plus du nom d'un lieu",
     "Escriba tres letras o más del nombre de un lugar"},
    {"No spots match", "Nenhum local corresponde a", "No spots match", "Aucun lieu ne correspond à",
     "Ningún lugar coincide con"},
};

} // namespace

void register_search(shell::App& app) {
    // `kTexts` has static storage, so its entries outlive this call; the search screen looks them
    // up by their first string.
    app.add_section({.key = "search",
                     .root = screens::search_home,
                     .opens_from_search_button = true,
                     .texts = kTexts});
    register_search_home(app);
}

} // namespace guide::search
