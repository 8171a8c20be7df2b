// Geocoding over the map's names: folded matching, the order of answers, "not found" as an
// empty answer, an error without map data, and answers that arrive only later.

#include "platform/widgets/map/geocoder.hpp"
#include "platform/widgets/map/name_fold.hpp"

#include <gtest/gtest.h>

namespace map = platform::widgets::map;

namespace {

// The directory is fixed by the build through CALVESSA_RESOURCES, so the tests do not depend on
// the working directory.
const std::filesystem::path shipped_map = std::filesystem::path(CALVESSA_RESOURCES) / "assets/map";

// Loads the map at the first call and hands the same read-only source to each later caller, so the
// files are parsed once per run. A failed load does not stop here; it shows in the source's error
// field.
const map::MapSource& shipped() {
    static const map::MapSource source = map::MapSource::load(shipped_map);
    return source;
}

} // namespace

TEST(NameFold, CaseAccentsAndPunctuation) {
    // Folding can change the length: "ß" becomes "ss" and "Æ" becomes "ae", while runs of blanks
    // and punctuation shrink to one space and vanish at both ends. The literal with invalid bytes
    // is written in two pieces because "a", "b" and "c" are hex digits and would otherwise be read
    // as part of the \xfe escape. Its last byte, \xc3, opens a two-byte character that never ends.
    const std::pair<const char*, const char*> cases[] = {
        {"Praça  Real", "praca real"},
        {"PRAÇA-REAL!", "praca real"},
        {"Rua das Belas-Artes", "rua das belas artes"},
        {"  Estação\tCentral ", "estacao central"},
        {"Straße Ærø", "strasse aero"},
        {"São João, Calvessa", "sao joao calvessa"},
        {"\xff\xfe"
         "abc\xc3",
         "abc"},            // invalid bytes dropped
        {"Λάμδα", "Λάμδα"}, // beyond Latin-1 kept
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(map::fold_name(text), folded) << text;
}

TEST(Geocoder, FindsPlacesStreetsAndDistrictsByFoldedName) {
    // Stops here with the loader's own message, since without data every case below would fail for
    // the same reason.
    ASSERT_FALSE(shipped().error.size()) << shipped().error;
    struct Case {
        const char* text;
        const char* first_name;
        const char* first_kind;
    };
    // Only the first answer is compared, so the cases fix the ranking as well as the matching.
    // Text after a comma, whether the city or a district, must not keep the name before it from
    // being found.
    const Case cases[] = {
        {"Castelo de Alvar", "Castelo de Alvar", "castle"},
        {"castelo DE alvar", "Castelo de Alvar", "castle"},
        {"Estacao Central", "Estação Central", "station"},
        {"mercado do peixe", "Mercado do Peixe", "market"},
        {"Ponte Velha", "Ponte Velha", "bridge"}, // the place, not the street of that name
        {"Rua da Prata", "Rua da Prata", "street"},
        {"Praça Real, Calvessa", "Praça Real", "square"},
        {"Rua da Prata, Baixa", "Rua da Prata", "street"},
        {"Bairro Novo", "Bairro Novo", "district"},
        {"Calvessa", "Calvessa", "city"},
        {"mercado", "Mercado do Peixe", "market"}, // a prefix: places first
    };
    for (const Case& c : cases) {
        const map::GeocodeAnswer answer = map::geocode(shipped(), c.text);
        EXPECT_FALSE(answer.failed()) << c.text;
        // Has to be an ASSERT: the next lines read results[0], which does not exist in an empty
        // answer.
        ASSERT_FALSE(answer.results.empty()) << c.text;
        EXPECT_EQ(answer.results[0].name, c.first_name) << c.text;
        EXPECT_EQ(answer.results[0].kind, c.first_kind) << c.text;
    }
    // Whole words only, and every street holding them.
    const auto castle = map::geocode(shipped(), "castelo");
    ASSERT_GE(castle.results.size(), 3u);
    // "astel" stands inside "castelo" but starts no word, so it must match nothing.
    EXPECT_TRUE(map::geocode(shipped(), "astel").results.empty());
}

TEST(Geocoder, AStreetIsFoundHalfwayAlongIt) {
    const auto answer = map::geocode(shipped(), "Avenida Marginal");
    ASSERT_FALSE(answer.results.empty());
    // The position says something about the street only if the first answer is that street.
    ASSERT_EQ(answer.results[0].name, "Avenida Marginal");
    const map::LatLon at = answer.results[0].position;
    // A tolerance of 0.001 degrees of latitude is about 111 m. The longitude is held to a window
    // of 0.0106 degrees, roughly 930 m here, rather than to an exact point.
    EXPECT_NEAR(at.latitude, 37.980, 0.001);
    EXPECT_GT(at.longitude, -20.0108);
    EXPECT_LT(at.longitude, -20.0002);
}

TEST(Geocoder, UnknownPlacesAreAnEmptyAnswerNotAnError) {
    // The last two texts hold no letter or digit. Every name begins with an empty string, so a
    // search that let an empty query through as a prefix would return the whole map.
    for (const char* text :
         {"Broadway and Columbus, San Francisco", "Rua Inexistente", "", " ,,"}) {
        const map::GeocodeAnswer answer = map::geocode(shipped(), text);
        EXPECT_FALSE(answer.failed()) << text << ": " << answer.error;
        EXPECT_TRUE(answer.results.empty()) << text;
    }
}

TEST(Geocoder, MissingMapDataIsAnError) {
    // Loading from a directory that does not exist returns a source with null data and a message
    // instead of throwing, and geocode must turn that into a failed answer without touching the
    // data.
    const map::MapSource missing = map::MapSource::load("/nonexistent/calvessa/map");
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_NE(missing.error.find("geography.json"), std::string::npos) << missing.error;
    const map::GeocodeAnswer answer = map::geocode(missing, "Praça Real");
    EXPECT_TRUE(answer.failed());
    EXPECT_TRUE(answer.results.empty());
}

TEST(GeocodingService, AnswersArriveOnlyWhenThePostedWorkRuns) {
    std::vector<std::function<void()>> queue;
    // The service does its work through the function passed here. The test only stores what is
    // posted, so it decides itself when the answers are made.
    const map::GeocodingService service(
        shipped(), [&](std::function<void()> f) { queue.push_back(std::move(f)); });
    std::vector<map::GeocodeAnswer> answers;
    service.request("Praça Real", [&](const map::GeocodeAnswer& a) { answers.push_back(a); });
    service.request("Nowhere", [&](const map::GeocodeAnswer& a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(queue.size(), 2u);
    // Running the work in the order it was posted makes answers[0] belong to the first request and
    // answers[1] to the second.
    for (auto& f : queue)
        f();
    ASSERT_EQ(answers.size(), 2u);
    // at() throws on an empty list, so a missing result fails the test instead of reading past the
    // end.
    EXPECT_EQ(answers[0].results.at(0).name, "Praça Real");
    EXPECT_TRUE(answers[1].results.empty());
    EXPECT_FALSE(answers[1].failed());
}
