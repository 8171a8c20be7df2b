// Typing into the search: what runs a search, the one list, the clear button, the return key,
// texts that must not break the query, and the same typing through real SDL events.

#include "search_fixture.hpp"

#include <SDL.h>
#include <cstdlib>
#include <sstream>

namespace search_test {
namespace {

using platform::input::EditKey;

TEST_F(Search, OpensEmptyWithTheKeyboardUpAndTheClearButtonHidden) {
    open_search_from();
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(field()->shown_text().text(), "Search SPOTS");
    EXPECT_TRUE(field()->focused());
    EXPECT_FALSE(clear_shown());
    EXPECT_EQ(rows(), 0u);
    // Its title bar has neither the home nor the search button of the sections.
    for (const auto* name : {"menu_home_btn", "search_btn"})
        EXPECT_FALSE(find(name)) << name;
    // The field shows its placeholder over its picture; under it a line says what to type,
    // and the list below is one flat dark area.
    const auto hint = std::dynamic_pointer_cast<platform::display::Text>(find("search_hint"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->visible_on_screen());
    EXPECT_EQ(hint->text(), "Type three letters or more of a spot's name");
    const auto shot = h.screenshot("search_empty");
    const auto field_image = find("search_field_image")->world_bounds();
    const auto below = list()->world_bounds();
    const auto hint_box = hint->world_bounds();
    EXPECT_GT(shot.colours(field_image), 10u);
    EXPECT_GT(shot.colours(hint_box), 2u);
    EXPECT_GT(hint_box.y, field_image.bottom());
    EXPECT_LE(
        shot.colours(platform::display::Rect{below.x, hint_box.bottom() + 10, below.width, 200}),
        2u);
}

// While the list is empty a line says why: too little typed, or nothing matches the text.
TEST_F(Search, AnEmptyListSaysWhatToTypeOrThatNothingMatches) {
    open_search_from();
    const auto hint = [this] {
        const auto text = std::dynamic_pointer_cast<platform::display::Text>(find("search_hint"));
        return text && text->visible_on_screen() ? text->text() : std::string("<hidden>");
    };
    h.driver().type("zq");
    EXPECT_EQ(hint(), "Type three letters or more of a spot's name");
    h.driver().type("x");
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(hint(), "No spots match \u201Czqx\u201D");
    backspace(3);
    h.driver().type("zebra");
    EXPECT_GT(rows(), 0u);
    EXPECT_EQ(hint(), "<hidden>");
    h.tap(*find("clear_target"));
    EXPECT_EQ(hint(), "Type three letters or more of a spot's name");
    h.screenshot("search_no_match");
}

struct Edits {
    const char* what;
    std::vector<std::string> typed; ///< "<" is a Backspace
    std::string text;
    bool searches;
};

class Thresholds : public Search, public ::testing::WithParamInterface<Edits> {};

TEST_P(Thresholds, SearchOnlyFromThreeBytes) {
    open_search_from();
    for (const auto& step : GetParam().typed) {
        if (step == "<")
            backspace();
        else
            h.driver().type(step);
    }
    EXPECT_EQ(field()->text(), GetParam().text);
    EXPECT_EQ(clear_shown(), !GetParam().text.empty());
    if (GetParam().searches) {
        const auto expected = expected_names(GetParam().text);
        ASSERT_FALSE(expected.empty()) << "the case needs a text that finds something";
        EXPECT_EQ(rows(), expected.size());
        const auto shown = shown_names();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown, std::vector(expected.begin(), expected.begin() + shown.size()));
    } else {
        EXPECT_EQ(rows(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Thresholds,
                         ::testing::Values(Edits{"two_ascii_letters", {"c", "a"}, "ca", false},
                                           Edits{"a_third_letter", {"c", "a", "f"}, "caf", true},
                                           Edits{"back_to_two", {"c", "a", "f", "<"}, "ca", false},
                                           Edits{"one_accented_letter", {"é"}, "é", false},
                                           Edits{"accented_and_ascii", {"é", "d"}, "éd", true},
                                           Edits{"typed_at_once", {"castle"}, "castle", true},
                                           Edits{"all_deleted", {"caf", "<", "<", "<"}, "", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Search, TheScenarioStepTypeTypesIntoTheField) {
    open_search_from();
    std::istringstream script("type é\ntype d\nwait 100\n");
    h.driver().run_script(script, "typing");
    EXPECT_EQ(field()->text(), "éd");
    EXPECT_EQ(shown_names(), expected_names("éd"));
}

TEST_F(Search, ExactlyOneListAfterAnyNumberOfEdits) {
    open_search_from();
    // Faster than frames: every edit in the same moment.
    for (const char* step :
         {"c", "a", "f", "é", "<", "<", "s", "t", "l", "<", "<", "<", "s", "t", "l", "e"})
        std::string(step) == "<" ? backspace() : h.driver().type(step);
    EXPECT_EQ(find_all("search_list").size(), 1u);
    EXPECT_EQ(field()->text(), "castle");
    EXPECT_EQ(shown_names(), expected_names("castle"));
    h.advance(500);
    EXPECT_EQ(find_all("search_list").size(), 1u);
    std::size_t tables = 0;
    for (const auto& child :
         app().runtime().scenes().find(std::string(s::search_home))->view().children())
        tables += std::dynamic_pointer_cast<TableView>(child) ? 1 : 0;
    EXPECT_EQ(tables, 1u);
}

TEST_F(Search, TheReturnKeyOnlyPutsTheKeyboardAway) {
    open_search_from();
    h.driver().type("caf");
    const auto before = list();
    const auto names = shown_names();
    h.runtime().edit_key(EditKey::enter);
    EXPECT_FALSE(field()->focused());
    EXPECT_EQ(list(), before);
    EXPECT_EQ(field()->text(), "caf");
    EXPECT_EQ(shown_names(), names);
}

TEST_F(Search, TheClearButtonEmptiesTheFieldAndGivesItTheKeyboardBack) {
    open_search_from();
    h.driver().type("caf");
    h.runtime().edit_key(EditKey::enter);
    ASSERT_TRUE(clear_shown());
    const auto target = find("clear_target");
    const auto image = find("clear_button")->world_bounds();
    const auto area = target->world_bounds();
    EXPECT_GT(area.width, image.width);
    // Inside the larger target, outside the picture.
    h.tap(area.x + 2, area.y + area.height / 2);
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(clear_shown());
    EXPECT_TRUE(field()->focused());
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(find_all("search_list").size(), 1u);
    // Typing goes on in the cleared field.
    h.driver().type("zeb");
    EXPECT_EQ(rows(), 50u);
}

class BadTexts : public Search, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadTexts, GiveAListOrNone) {
    testing_support::LogLines log_lines;
    open_search_from();
    h.driver().type(GetParam());
    const auto view = list();
    ASSERT_TRUE(view);
    // Quotes and backslashes are searched as themselves; "%" and "_" keep their LIKE meaning.
    EXPECT_EQ(rows(), expected_names(field()->text()).size());
    EXPECT_LE(rows(), 50u);
    h.advance(100);
    for (const auto& line : log_lines.lines())
        EXPECT_EQ(line.find("search_pois"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadTexts,
                         ::testing::Values("%%%", "___", "'s ", "\"'\"", "a'--", "\\\\\\", "   ",
                                           std::string(500, 'a'), "zeb%", "e_a", "\xFF\xFE\x80",
                                           "a\xC3", "caf\xE9"));

// Real SDL events, as the window receives them from the keyboard and the input method.
class SearchInAWindow : public Search {
protected:
    SearchInAWindow() : Search(true) {}

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void frame() {
        h.runtime().pump_window_events();
        h.runtime().step(platform::anim::Clock::frame_ms);
    }
    void push_text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
    }
    void push_composition(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        SDL_strlcpy(e.edit.text, text, sizeof(e.edit.text));
        SDL_PushEvent(&e);
    }
    void push_key(SDL_Keycode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = code;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    }
};

TEST_F(SearchInAWindow, TypesKeysAndInputMethodTextIntoTheField) {
    frame();
    app().goToScreen(s::spots_list);
    frame();
    app().goToScreen(s::search_home);
    frame();
    ASSERT_EQ(h.current(), std::string(s::search_home));
    ASSERT_TRUE(field()->focused());

    // An input method composes "é" from two keys, then commits it.
    push_composition("e");
    frame();
    EXPECT_EQ(field()->composition(), "e");
    EXPECT_EQ(rows(), 0u);
    push_text("é");
    push_text("d");
    frame();
    EXPECT_EQ(field()->text(), "éd");
    EXPECT_EQ(shown_names(), expected_names("éd"));

    push_key(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(field()->text(), "é");
    EXPECT_EQ(rows(), 0u);
    push_text("den");
    frame();
    EXPECT_EQ(field()->text(), "éden");
    EXPECT_EQ(rows(), expected_names("éden").size());

    push_key(SDLK_RETURN);
    frame();
    EXPECT_EQ(h.current(), std::string(s::search_home));
    EXPECT_FALSE(field()->focused());
    // While the field has the keyboard, Escape is still the Back key.
    field()->focus();
    push_key(SDLK_ESCAPE);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(h.current(), std::string(s::spots_list));
    EXPECT_FALSE(app().runtime().scenes().built(std::string(s::search_home)));
}

// A visitor types without accents, or in capitals, and expects every name that matches
// once case and accents are set aside, in the order of the names so folded.
TEST_F(Search, CaseAndAccentsFoldAlikeInMatchingAndInOrder) {
    open_search_from();
    const std::vector<std::string> expected{"CAFÉ ÓMNIA", "CAFÉ OMNIA",       "CAFÉ ÔMNIA",
                                            "CAFÉ OMNIA", "ÓMNIA BEACH CLUB", "ÆRØ OMNIA HALL"};
    for (const char* typed : {"omnia", "OMNIA", "Ómnia", "ômnia", "ÓMNÍA"}) {
        h.tap(*find("clear_target"));
        h.driver().type(typed);
        EXPECT_EQ(expected_names(typed), expected) << typed;
        const auto shown = shown_names();
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown, std::vector(expected.begin(), expected.begin() + shown.size())) << typed;
    }
    // Letters of their own fold in case only.
    h.tap(*find("clear_target"));
    h.driver().type("ærø");
    EXPECT_EQ(shown_names(), std::vector<std::string>{"ÆRØ OMNIA HALL"});
    h.tap(*find("clear_target"));
    h.driver().type("aro omnia");
    EXPECT_EQ(shown_names(), std::vector<std::string>{});
}

} // namespace
} // namespace search_test
