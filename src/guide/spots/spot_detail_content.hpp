#pragma once
// What the spot detail screen shows of a POI, worked out from its row alone: the texts with
// their stored line breaks, the info rows with their conditions, and the dialler's URL. No
// display objects here, so the rules can be checked on their own.

#include "guide/content/records.hpp"
#include "guide/content/row.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide::spots {

/// Turns every backslash-n pair stored in a database text into a line break.
[[nodiscard]] std::string stored_line_breaks(std::string_view text);

/// A description as shown: each group of eleven consecutive line-break characters is taken
/// out first (the data carries such runs as padding), then the backslash-n pairs become line
/// breaks. Shorter runs stay as they are.
[[nodiscard]] std::string description_text(std::string_view stored);

/// A curiosity as shown: backslash-n pairs become line breaks and one line break closes it.
[[nodiscard]] std::string curiosity_text(std::string_view stored);

/// Whether the average cost row shows: the column is present and is neither "0" nor "0€".
[[nodiscard]] bool shows_average_cost(const content::Row& poi);

/// The values of `column` of every row, joined with ", " in the order given.
[[nodiscard]] std::string joined(const content::RowList& rows, std::string_view column);

enum class InfoKind { address, phone, average_cost, themes, cuisines, payment_cards };

/// One info row under the description: what it is, its icon and its text.
struct InfoRow {
    InfoKind kind;
    std::string icon;
    std::string text;

    friend bool operator==(const InfoRow&, const InfoRow&) = default;
};

/// The icons of the info rows, by kind, in the order the rows show.
inline constexpr const char* kAddressIcon = "assets/img/spots/ico-mapa.jpg";
inline constexpr const char* kPhoneIcon = "assets/img/spots/ico-phone.png";
inline constexpr const char* kAverageCostIcon = "assets/img/spots/ico-average.png";
inline constexpr const char* kThemesIcon = "assets/img/spots/ico-temas.jpg";
inline constexpr const char* kCuisinesIcon = "assets/img/spots/ico-cozinha.jpg";
inline constexpr const char* kPaymentCardsIcon = "assets/img/spots/ico-pagamentos.jpg";

/// What the info rows are built from besides the POI row itself.
struct InfoSources {
    /// Looks an interface text up by key.
    std::function<std::string(std::string_view)> tr;
    std::vector<content::Label> themes;
    std::vector<content::Label> cuisines;
    std::vector<content::PaymentCard> payment_cards;
};

/// The info rows of a POI in the order shown, each present only under its condition.
[[nodiscard]] std::vector<InfoRow> info_rows(const content::Row& poi, const InfoSources& sources);

/// The object name a row carries on screen ("info_address", "info_phone"...).
[[nodiscard]] std::string_view info_row_name(InfoKind kind);

} // namespace guide::spots
