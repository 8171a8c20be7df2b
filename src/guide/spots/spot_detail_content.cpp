/*
 * Works out the strings a POI's detail shows, from its row and its label lists, and keeps no state
 * between calls. Texts go through the shared line-break helper, a description only after its
 * padding is cut. The info rows are built in a fixed order, and a column or list with nothing to
 * show adds no row; the cost row also depends on a check that the stored cost is more than a
 * written zero.
 */
#include "guide/spots/spot_detail_content.hpp"

#include "guide/common/stored_text.hpp"

namespace guide::spots {
namespace {

// Goes on after the inserted text, so a replacement is not searched again. `from` must not be
// empty: it would match at every position and the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    std::string::size_type at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

} // namespace

std::string stored_line_breaks(std::string_view text) {
    return common::stored_line_breaks(text);
}

std::string description_text(std::string_view stored) {
    std::string text(stored);
    // Runs are cut before the backslash-n pairs are turned, so breaks made from pairs never count
    // towards the eleven. A run of 25 loses 22 and keeps 3.
    replace_all(text, std::string(11, '\n'), "");
    return stored_line_breaks(text);
}

std::string curiosity_text(std::string_view stored) {
    return stored_line_breaks(stored) + "\n";
}

// A cost that reads as the number zero ("0", "0.0", "0,00 €") says nothing a visitor can use:
// such a place shows no cost line rather than "0.0€".
bool costs_nothing(std::string_view cost) {
    const auto trim = [](std::string_view text) {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return std::string_view();
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    // "0,00 €" becomes "0,00 " without its sign, hence the second trim.
    cost = trim(cost);
    if (cost.ends_with("€"))
        cost = trim(cost.substr(0, cost.size() - std::string_view("€").size()));
    bool seen_digit = false, seen_point = false;
    for (const char c : cost) {
        if (c == '0')
            seen_digit = true;
        else if ((c == '.' || c == ',') && !seen_point)
            seen_point = true;
        else
            return false;
    }
    // Blanks or a lone "." hold no digit and so do not count as zero; "0,50" has already failed at
    // the 5.
    return seen_digit;
}

bool shows_average_cost(const content::Row& poi) {
    return poi.has("average_cost") && !costs_nothing(poi.text("average_cost"));
}

template <class Named> std::string joined(const std::vector<Named>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += names[i].name();
    }
    return text;
}

std::vector<InfoRow> info_rows(const content::Row& poi, const InfoSources& sources) {
    std::vector<InfoRow> rows;
    // A postal code without a street gives no row.
    if (poi.has("address_street")) {
        std::string text = poi.text("address_street");
        if (poi.has("address_postal_code"))
            text += ", " + poi.text("address_postal_code");
        rows.push_back({InfoKind::address, kAddressIcon, std::move(text)});
    }
    if (poi.has("phone_number"))
        rows.push_back({InfoKind::phone, kPhoneIcon, poi.text("phone_number")});
    if (shows_average_cost(poi))
        rows.push_back({InfoKind::average_cost, kAverageCostIcon,
                        sources.tr("Average Cost") + poi.text("average_cost") + "€"});
    if (!sources.themes.empty())
        rows.push_back({InfoKind::themes, kThemesIcon, joined(sources.themes)});
    if (!sources.cuisines.empty())
        rows.push_back({InfoKind::cuisines, kCuisinesIcon, joined(sources.cuisines)});
    if (!sources.payment_cards.empty())
        rows.push_back({InfoKind::payment_cards, kPaymentCardsIcon, joined(sources.payment_cards)});
    return rows;
}

std::string_view info_row_name(InfoKind kind) {
    switch (kind) {
    case InfoKind::address:
        return "info_address";
    case InfoKind::phone:
        return "info_phone";
    case InfoKind::average_cost:
        return "info_average_cost";
    case InfoKind::themes:
        return "info_themes";
    case InfoKind::cuisines:
        return "info_cuisines";
    case InfoKind::payment_cards:
        return "info_payment_cards";
    }
    // Reached only by a value outside the enumerators, as each case returns.
    return "info_row";
}

} // namespace guide::spots
