#include "guide/services/language.hpp"

#include <array>
#include <utility>

namespace guide::services {

std::string choose_language(std::optional<std::string_view> device_setting) {
    if (!device_setting)
        return "en";
    // In this order; "español" and "esp" can never decide once "es" has been tried, but
    // they stay so the rule reads as the list of names it was written from.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRules{{
        {"pt", "pt"},
        {"portugu", "pt"},
        {"es", "es"},
        {"español", "es"},
        {"esp", "es"},
    }};
    for (const auto& [fragment, language] : kRules) {
        if (device_setting->find(fragment) != std::string_view::npos)
            return std::string(language);
    }
    return "en";
}

} // namespace guide::services
