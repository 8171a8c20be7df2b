/*
 * Holds the app's interface texts as constant data and hands them out as a read-only view, which
 * Translations searches from the front by exact, case-sensitive key. Each row fills a
 * TranslationEntry by position, so the order of its strings decides the language: in the row of
 * "Cancel", "Cancelar" comes first after the key and is the Portuguese text. A row one string
 * short would still compile and leave `es` empty, and tr would return that empty text without
 * logging anything. Long texts are written as adjacent literals that join with nothing between
 * them, so the blank at each seam must stand inside one of the pieces.
 */
#include "guide/services/translation_table.hpp"

#include <array>

namespace guide::services {
namespace {
// The interface texts, one entry per key, in the order pt, en, fr, es.
// Trailing blanks and the blank before some question marks are part of the texts.
constexpr auto kEntries = std::to_array<TranslationEntry>({
    {"Hello", "Olá", "Hello", "Salut", "Hola"},
    {"World", "Mundo", "World", "Monde", "Mundo"},
    {"Hello world", "Olá Mundo", "Hello World", "Bonjour tout le monde", "Hola Mundo"},
    {"Spots", "SPOTS", "SPOTS", "POIS", "SPOTS"},
    {"Spot", "SPOT", "SPOT", "POIS", "SPOT"},
    {"Eat_drink", "Comer e Beber", "Eat & Drink", "Eat & Drink", "Comer y Beber"},
    {"Accommodation", "Alojamento", "Accommodation", "Accommodation", "Alojamiento"},
    {"Visiting", "Visitar", "Visit", "Visiting", "Visitar"},
    {"Leisure", "Lazer", "Leisure", "Leisure", "Ocio"},
    {"Shopping", "Compras", "Shopping", "Shopping", "Compras"},
    {"Useful_info", "Informação Útil", "Useful Information", "Useful Information",
     "Información Útil"},
    {"Filter", "Filtro", "Filter", "Filter", "Filtro"},
    {"Tem que escolher uma categoria", "Tem que escolher uma categoria",
     "You have to choose a category", "Tem que escolher uma categoria",
     "Tiene que escoger una categoría"},
    {"Vips", "Vips", "Vips", "Vips", "Vips"},
    {"Where", "Roteiros", "Where Can I", "Where Can I", "Rutas"},
    {"Guides", "Guias", "Tourist Guides", "Guides", "Guías"},
    {"Tem que escolher uma lingua", "Tem que escolher uma língua", "You have to choose a language",
     "Tem que escolher uma lingua", "Tiene que escoger un idioma"},
    {"Favorites", "Favoritos", "Favourites", "Favorites", "Favoritos"},
    {"Curiosities", "Curiosidades", "Curiosities", "Curiosities", "Curiosidades"},
    {"NotConnection", "Não tem conexão à internet", "No internet connection available",
     "No internet connection", "No tiene conexión a internet"},
    {"Description", "Descrição", "Description", "Description", "Descripción"},
    {"Curiosity", "Curiosidades", "Curiosities", "Curiosity", "Curiosidades"},
    {"Find the best places", "Os melhores spots", "Find the best places", "Find the best places",
     "Los mejores lugares"},
    {"Calvessa Personality Choises", "Personalidades", "Calvessa VIPS", "Calvessa Personalities",
     "Personalidades"},
    {"Tayler-made tours", "Viagens à Medida", "Tailor-made tours", "Tailor-made tours",
     "Viajes a su medida"},
    {"Where can i types", "Tipos de Roteiros", "Route Types", "Tipos de Roteiros", "Itinerarios"},
    {"Tem de escolher um tipo de roteiro", "Tem que escolher um tipo de roteiro",
     "You have to choose a route type", "Tem que escolher um tipo de roteiro",
     "Tiene que escoger un tipo de itinerario"},
    {"Distance", "Distância", "Distance", "Distance", "Distancia"},
    {"Languages", "Línguas", "Languages", "Languages", "Idioma"},
    {"Calvessa and Me", "Eu e o Calvessa", "Calvessa and Me", "Calvessa and Me", "Calvessa y Yo"},
    {"My Suggestions", "As Minhas Sugestões", "My Suggestions", "My Suggestions",
     "Mis Sugerencias"},
    {"Our Suggestions", "As Nossas Sugestões", "Our Suggestions", "Our Suggestions",
     "Nuestras Sugerencias"},
    {"Not Specified", "Não Especificado", "Not Specified", "Not Specified", "No Especificado"},
    {"Empty Favorites", "Não existem favoritos!", "No favorites added!", "No favorites added!",
     "No existen favoritos!"},
    {"Guide Responsability",
     "* Calvessa Lumivar limita-se a divulgar os serviços dos guias  turísticos aqui apresentados. "
     "Os guias são os únicos responsáveis pela sua conduta, não podendo ser imputada "
     "responsabilidade à Calvessa Lumivar.",
     "* Calvessa Lumivar only makes known the services of the tourist guides listed here. The "
     "guides alone are responsible for their conduct, for which no liability of any kind can be "
     "attributed to Calvessa Lumivar.",
     "* Calvessa Lumivar only makes known the services of the tourist guides listed here. The "
     "guides alone are responsible for their conduct, for which no liability of any kind can be "
     "attributed to Calvessa Lumivar.",
     "* Calvessa Lumivar se limita a dar a conocer los servicios de los guías turísticos aquí "
     "presentados. Los guías son los únicos responsables de su conducta, sin que pueda atribuirse "
     "responsabilidad a Calvessa Lumivar."},
    {"Near by", "Perto de mim", "Near by", "Near by", "Cerca de mi"},
    {"???", "???", "???", "???", "???"},
    {"All", "Todos", "All", "All", "Todos"},
    {"Search", "Procurar SPOTS", "Search SPOTS", "---", "Buscar Lugares"},
    {"Cancel", "Cancelar", "Cancel", "Cancel", "Cancelar"},
    {"Call", "Ligar", "Call", "Call", "Llamada"},
    {"Send Email", "Enviar Email", "Send Email", "Send Email", "Enviar Email"},
    {"Call Description", "Tem a certeza que pretende ligar a este guia ?",
     "Are you sure that you want to call this guide ?",
     "Tem a certeza que pretende ligar a este guia ?",
     "Está seguro que quiere llamar a este guía?"},
    {"Email Description", "Tem a certeza que pretende enviar um Email a este guia ?",
     "Do you really want to send an email to this guide ?",
     "Tem a certeza que pretende enviar um Email a este guia ?",
     "Está seguro que quiere enviar un email a este guía?"},
    {"Not GPS", "Por favor ligue o GPS, não foi possível detetar as suas coordenadas .",
     "Please turn on your GPS. Your coordinates were not found.",
     "Por favor ligue o GPS, não foi possível detetar as suas coordenadas .",
     "Por favor conecte el GPS, no fue posible detectar sus coordenadas ."},
    {"Average Cost", "Preço Médio: ", "Average Cost: ", "Average Cost: ", "Precio Medio: "},
    {"Call POI", "Tem a certeza que pretende ligar?", "Do you really want to call?",
     "Tem a certeza que pretende ligar?", "Está seguro que quiere llamar?"},
    {"No POI", "Não existem POIS disponíveis.", "No POIS available.", "No POIS available.",
     "No Hay POIS disponibles."},
    {"Your favourite could not be saved", "Não foi possível guardar o favorito",
     "Your favourite could not be saved", "Le favori n'a pas pu être enregistré",
     "No se pudo guardar el favorito"},
});

} // namespace

// The view points at constant data that lasts as long as the program, so it can be copied and kept
// freely, and pointers to its entries stay valid too. That is why Translations can store it beside
// the sections' texts and return entries from it without copying. The length comes from the array,
// whose size is counted from its rows, so a new row needs no other change here. Keys are not
// checked for duplicates: with two rows under one key, a search from the front would find only the
// earlier one. Nothing is allocated or built on the call, which fits the noexcept.
std::span<const TranslationEntry> translation_table() noexcept {
    return kEntries;
}

} // namespace guide::services
