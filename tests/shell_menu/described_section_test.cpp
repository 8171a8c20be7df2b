// A section the app does not ship, added only through its description: the side menu lists
// it after the others with its own texts, its row leads to its root, and its screens follow
// the history rule it states.

#include "guide/services/translation_table.hpp"
#include "platform/display/text.hpp"
#include "shell_menu/section_screens.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::Harness;
using testing_support::SectionLog;
namespace s = guide::screens;

constexpr std::string_view about_home = "assets.scripts.about.home";
constexpr std::string_view about_credits = "assets.scripts.about.credits";

// The first text of a row is the key that the menu row below refers to; the others are its
// Portuguese, English, French and Spanish forms. With the language pt, "About" gives "Sobre".
constexpr guide::services::TranslationEntry about_texts[] = {
    {"About", "Sobre", "About", "À propos", "Acerca"},
    {"The city and its makers", "A cidade e quem a fez", "The city and its makers",
     "La ville et ses auteurs", "La ciudad y sus autores"},
};

guide::shell::AppModules with_about(SectionLog& log) {
    auto modules = testing_support::with_section_screens(log);
    auto own = modules.register_screens;
    // The app's own registration is copied out before the field is overwritten, and the new
    // function calls it first. That order puts the added section after the shipped ones in the
    // menu. The copy is captured by value because it must outlive this call, but the log is
    // captured by reference and has to outlive the app.
    modules.register_screens = [own, &log](guide::shell::App& app) {
        own(app);
        for (const auto name : {about_home, about_credits}) {
            app.register_screen(name, [&log](guide::shell::App& a) {
                return std::make_unique<testing_support::SectionScreen>(a, log, true);
            });
        }
        app.add_section({.key = "about",
                         .root = about_home,
                         .menu = guide::shell::MenuRow{.title = "About",
                                                       .subtitle = "The city and its makers",
                                                       .icon = "assets/img/ico_lupa.png"},
                         .kept_in_history = {about_credits},
                         .texts = about_texts});
    };
    return modules;
}

class DescribedSection : public ::testing::Test {
protected:
    DescribedSection() : h_(options()), app_(h_.app()) {}

    testing_support::HarnessOptions options() {
        testing_support::HarnessOptions o;
        o.lang = "pt";
        o.modules = with_about(log_);
        return o;
    }
    void open_menu_on(std::string_view screen) {
        app_.goToScreen(screen);
        h_.advance(frame);
        h_.tap(*h_.find("menu_home_touch_handler"));
        h_.advance(200);
        // An ASSERT in a helper only leaves the helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(app_.side_menu_open());
    }

    static constexpr double frame = platform::anim::Clock::frame_ms;
    // The order of these members matters: options() runs while h_ is being built and hands out a
    // reference to log_, and app_ refers into h_.
    SectionLog log_;
    Harness h_;
    guide::shell::App& app_;
};

TEST_F(DescribedSection, HasItsMenuRowAfterTheOthersWithItsOwnTexts) {
    open_menu_on(s::where_home);
    const auto row = h_.find("menu_row_about");
    const auto last_shipped = h_.find("menu_row_favorites");
    ASSERT_TRUE(row && last_shipped);
    // Rows are 50 points high, so the new row starts exactly where the last shipped one ends.
    EXPECT_EQ(row->world_bounds().y, last_shipped->world_bounds().y + 50);
    const auto title =
        std::dynamic_pointer_cast<platform::display::Text>(h_.find("menu_title_about"));
    const auto subtitle =
        std::dynamic_pointer_cast<platform::display::Text>(h_.find("menu_subtitle_about"));
    ASSERT_TRUE(title && subtitle);
    // The row's key is translated first and upper-cased afterwards: "About", "Sobre", "SOBRE".
    EXPECT_EQ(title->text(), "SOBRE");
    EXPECT_EQ(subtitle->text(), "A CIDADE E QUEM A FEZ");
    // The shipped texts are still found beside the section's.
    EXPECT_EQ(app_.tr("Favorites"), "Favoritos");
}

TEST_F(DescribedSection, ItsRowLeadsToItsRootAndItsKeptScreenStaysInTheHistory) {
    open_menu_on(s::where_home);
    h_.tap(*h_.find("menu_row_about"));
    // 300 ms until the new screen starts, 400 ms for its cross-fade, and time enough for the other
    // screens to be discarded.
    h_.advance(300 + 400 + 1000);
    EXPECT_EQ(h_.current(), std::string(about_home));
    EXPECT_EQ(log_.categ[std::string(about_home)], 1);

    app_.goToScreen(about_credits);
    h_.advance(frame);
    app_.goToScreen(about_home);
    h_.advance(frame);
    const auto& history = app_.history().entries();
    ASSERT_GE(history.size(), 3U);
    // The credits were opened from the section's root, so going back to the root would normally
    // drop them and leave the where screen second to last. Being listed in kept_in_history makes
    // the move append instead.
    EXPECT_EQ(history[history.size() - 2], about_credits) << "left for the screen before, kept";
}

TEST(DescribedSectionTexts, AKeyTheTableHoldsKeepsItsTextAndTheClashIsLogged) {
    static constexpr guide::services::TranslationEntry clashing[] = {
        {"Favorites", "x", "x", "x", "x"}};
    testing_support::HarnessOptions o;
    o.lang = "en";
    o.modules = guide::app_modules();
    auto own = o.modules->register_screens;
    o.modules->register_screens = [own](guide::shell::App& app) {
        // The shipped sections and texts go in first, which makes the added "Favorites" the second
        // one given and the one that loses.
        own(app);
        app.add_section({.key = "clash", .root = "assets.scripts.clash.home", .texts = clashing});
    };
    // Set up before the harness because the clash is logged during start-up.
    testing_support::LogLines log;
    Harness h(o);
    EXPECT_EQ(h.app().tr("Favorites"), "Favourites");
    EXPECT_TRUE(log.contains("\"Favorites\" is given twice"));
}

} // namespace
