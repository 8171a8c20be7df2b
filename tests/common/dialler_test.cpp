// The one builder of the dialler's URL, for spots and guides alike: a telephone number gives
// "tel:" and the number without its spaces; anything a dialler or a URL could read as more
// than a number gives none.

#include "guide/common/dialler.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using guide::common::call_url;

TEST(Dialler, GetsOnlyATelephoneNumber) {
    const struct {
        std::string phone;
        std::optional<std::string> url;
    } cases[] = {
        {"+351 291 400 110", "tel:+351291400110"},
        {"(291) 223-777", "tel:(291)223-777"},
        {"291400222", "tel:291400222"},
        {"(22) 041-03.17", "tel:(22)041-03.17"},
        {std::string(20, '9'), "tel:" + std::string(20, '9')},
        {std::string(21, '9'), std::nullopt},
        {std::string(200'001, '1'), std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"- . ( )", std::nullopt},
        {"12+34", std::nullopt},
        {"+351;ext=9", std::nullopt},
        {"291400222;rm-rf~", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"*2767*3855#", std::nullopt},
        {"291?body=x&to=evil@example.com/../#", std::nullopt},
        {"291\u202e222004", std::nullopt},
        {"+351\n22", std::nullopt},
        {"-1 --help", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call_url(c.phone), c.url) << c.phone.substr(0, 40);
}

} // namespace
