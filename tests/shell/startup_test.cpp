/*
 * Starts the whole app through a harness and checks what start-up leaves behind, then how position
 * fixes and moves behave afterwards. Each test fills a set of options, registers screens that
 * record being entered, and constructs the harness, which runs start-up before its constructor
 * returns. The language or the favourites file must therefore go into the options beforehand,
 * while clock time, fixes and errors are fed in later through the harness.
 */
#include "fake_screens.hpp"
#include "support/harness.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_support::Harness;
using testing_support::HarnessOptions;

TEST(Startup, EachStepFindsWhatTheStepsBeforeItMadeAndHomeComesLast) {
    // What each step can see of the app tells the order: the side menu is built in the
    // chosen language on the dark status bar, before the favourites and banners are read;
    // the database opens once position tracking runs and the banners file is reset; home is
    // the first move, after the database.
    std::vector<std::string> seen;
    // Filled by reference as screens are entered, and declared before the harness so that it
    // outlives it.
    std::vector<std::string> entered;
    HarnessOptions options;
    options.lang = "es";
    options.modules = testing_support::recording_screens(entered);
    options.modules->install_side_menu = [&seen](guide::shell::App& app) {
        seen.push_back("side menu: " + app.app_lang() +
                       (app.device().status_bar() == platform::device::StatusBarStyle::dark
                            ? " dark"
                            : " light") +
                       (std::filesystem::exists(app.documents().directory() / "banners_default")
                            ? " banners"
                            : " no banners"));
    };
    options.modules->open_database = [&seen](guide::shell::App& app) {
        seen.push_back("database: registrations " +
                       std::to_string(app.device().listener_registrations()) +
                       (std::filesystem::exists(app.documents().directory() / "banners_default")
                            ? " banners"
                            : " no banners") +
                       " history " + std::to_string(app.history().entries().size()));
        // A null database does not stop start-up: the move to home still follows, as the history
        // below shows.
        return std::shared_ptr<guide::content::DB>();
    };
    Harness harness(options);
    // The banners file appears between the two steps, and a history of 0 entries shows that the
    // database opens before home is entered.
    EXPECT_EQ(seen, (std::vector<std::string>{"side menu: es dark no banners",
                                              "database: registrations 1 banners history 0"}));
    EXPECT_EQ(harness.history(), std::vector<std::string>{"assets.scripts.home"});
    EXPECT_EQ(entered, std::vector<std::string>{"assets.scripts.home"});
    EXPECT_TRUE(harness.app().input_free());
    EXPECT_FALSE(harness.app().bg);
    // The keys answer once start-up is done: Back on the first screen asks to leave.
    harness.key(platform::input::Key::back);
    EXPECT_TRUE(harness.device().exit_requested());
}

TEST(Startup, ResetsTheDefaultBannersAndReadsFavourites) {
    HarnessOptions options;
    options.favoritos = R"({"12": true, "7": false})";
    std::vector<std::string> entered;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    EXPECT_TRUE(harness.app().favoritos().is_favourite(12));
    EXPECT_FALSE(harness.app().favoritos().is_favourite(7));
    EXPECT_EQ(harness.document("banners_default"), nlohmann::json::array());
    EXPECT_TRUE(harness.app().banners_default().empty());
}

TEST(Startup, ACorruptFavouritesFileReadsAsNoFavourites) {
    // The first text does not parse, while the next two are valid JSON but not objects, so both
    // kinds of bad content are covered.
    for (const char* content : {"{not json", "[1, 2]", "42", ""}) {
        HarnessOptions options;
        options.favoritos = content;
        std::vector<std::string> entered;
        options.modules = testing_support::recording_screens(entered);
        Harness harness(options);
        EXPECT_FALSE(harness.app().favoritos().is_favourite(1)) << content;
        // A favourite set after the bad read replaces the file: it then holds id 3 as a text key
        // and nothing of the old content.
        harness.app().favoritos().set_favourite(3, true);
        EXPECT_EQ(harness.document("favoritos"), nlohmann::json::parse(R"({"3": true})"))
            << content;
    }
}

TEST(Startup, LanguageFollowsTheDeviceSetting) {
    struct Case {
        std::optional<std::string> setting;
        const char* lang;
    };
    // The part before the dash or underscore picks the language: pt-BR gives pt, es_MX.UTF-8 gives
    // es. Upper-case PT is not recognised and falls back to en, as a missing setting does.
    for (const auto& c : {Case{"pt-BR", "pt"}, Case{"es_MX.UTF-8", "es"}, Case{"en_GB.UTF-8", "en"},
                          Case{std::nullopt, "en"}, Case{"PT", "en"}}) {
        HarnessOptions options;
        options.lang = c.setting;
        std::vector<std::string> entered;
        options.modules = testing_support::recording_screens(entered);
        Harness harness(options);
        EXPECT_EQ(harness.app().app_lang(), c.lang) << c.setting.value_or("none");
    }
}

TEST(Position, FixesArriveAsFourDecimalTextsAndErrorsAreLogged) {
    std::vector<std::string> entered;
    HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    auto& position = harness.app().position();
    EXPECT_TRUE(position.position_missing());
    testing_support::LogLines log;
    harness.driver().fix_error("timeout");
    EXPECT_TRUE(log.contains("Location error: timeout"));
    EXPECT_TRUE(position.position_missing());
    // The texts are rounded, not cut: 12.34567 becomes 12.3457. std::get throws if the value is
    // not a text, so a lost fix fails the test.
    harness.fix(12.34567, -56.78912);
    EXPECT_EQ(std::get<std::string>(position.currentLatitude()), "12.3457");
    EXPECT_EQ(std::get<std::string>(position.currentLongitude()), "-56.7891");
    // The listener is registered again every minute and keeps receiving fixes.
    harness.advance(60000 + 100);
    harness.fix(1, 2);
    EXPECT_EQ(std::get<std::string>(position.currentLatitude()), "1.0000");
}

TEST(Startup, TheLocationListenerIsRegisteredAgainEveryMinute) {
    std::vector<std::string> entered;
    HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    options.settle = false;
    Harness harness(options);
    const auto& device = harness.device();
    EXPECT_EQ(device.listener_registrations(), 1);
    // The clock has moved 59,900 ms here, just short of the minute. The next steps bring it to
    // 60,100 and 120,100 ms, so the third count proves a repeat and not one extra registration.
    harness.advance(60000 - 100);
    EXPECT_EQ(device.listener_registrations(), 1);
    harness.advance(200);
    EXPECT_EQ(device.listener_registrations(), 2);
    harness.advance(60000);
    EXPECT_EQ(device.listener_registrations(), 3);
}

TEST(Moves, AMoveToAScreenThatDoesNotExistLogsAndChangesNothing) {
    std::vector<std::string> entered;
    HarnessOptions options;
    // An empty set of modules with home as its only registered screen leaves the move below
    // without a screen to build.
    options.modules = guide::shell::AppModules{};
    options.modules->register_screens = [&](guide::shell::App& app) {
        app.register_screen(guide::screens::home, [&](guide::shell::App& a) {
            return std::make_unique<testing_support::RecordingScreen>(a, entered);
        });
    };
    Harness harness(options);
    testing_support::LogLines log;
    harness.app().goToScreen("assets.scripts.where.home");
    harness.advance(100);
    EXPECT_TRUE(log.contains("assets.scripts.where.home"));
    EXPECT_EQ(harness.history(), std::vector<std::string>{"assets.scripts.home"});
}

} // namespace
