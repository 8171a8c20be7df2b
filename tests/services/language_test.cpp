/*
 * Checks how choose_language turns a device's language setting into one of the codes pt, es or en.
 * Each case pairs a setting, which may be absent, with the expected code, and one parameterised
 * test runs them all. A match may lie inside a longer setting, and en is the result when nothing
 * matches.
 */
#include "guide/services/language.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace guide::services {
namespace {

struct LanguageCase {
    std::optional<std::string> setting;
    std::string expected;
};

class ChooseLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ChooseLanguage, FollowsTheDeviceSetting) {
    const auto& [setting, expected] = GetParam();
    // Naming the optional type lets both branches of the conditional agree, as a string and
    // nullopt share no type. An absent setting stays distinct from an empty one.
    const std::optional<std::string_view> view =
        setting ? std::optional<std::string_view>(*setting) : std::nullopt;
    EXPECT_EQ(choose_language(view), expected) << (setting ? *setting : "<no setting>");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ChooseLanguage,
    ::testing::Values(LanguageCase{"pt", "pt"}, LanguageCase{"pt-BR", "pt"},
                      LanguageCase{"português", "pt"}, LanguageCase{"Português", "en"},
                      LanguageCase{"es", "es"}, LanguageCase{"es-MX", "es"},
                      LanguageCase{"español", "es"}, LanguageCase{"Español", "en"},
                      LanguageCase{"en-GB", "en"}, LanguageCase{"fr-FR", "en"},
                      LanguageCase{"de", "en"},
                      // "es" inside another language's name
                      LanguageCase{"Japanese", "es"},
                      // Portuguese is tested before Spanish
                      LanguageCase{"es-pt", "pt"}, LanguageCase{"portuguese", "pt"},
                      // the tests are case-sensitive
                      LanguageCase{"PT", "en"}, LanguageCase{"ES", "en"}, LanguageCase{"", "en"},
                      LanguageCase{std::nullopt, "en"}));

} // namespace
} // namespace guide::services
