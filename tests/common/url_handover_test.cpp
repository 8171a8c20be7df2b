// What the app may hand to other apps, seen from the whole app: the dialler, the mail app,
// the maps app and web pages, and nothing else, whichever screen asks.

#include "harness.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UrlHandOver, OnlyTheDiallerMailMapsAndWebPagesAreReached) {
    testing_support::Harness h;
    auto& device = h.app().device();
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "http://example.org", "sms:123",
          "intent://scan", "-tel:123", "tel:123\nmailto:x@y", "TEL:123", ""})
        EXPECT_FALSE(device.open_url(refused)) << refused;
    EXPECT_TRUE(h.urls().empty());
    for (const char* handed : {"tel:+351220410317", "mailto:ana@example.org",
                               "https://maps.example.org/?q=1", "comgooglemaps://?daddr=1,2"})
        EXPECT_TRUE(device.open_url(handed)) << handed;
    EXPECT_EQ(h.urls().size(), 4u);
}

} // namespace
