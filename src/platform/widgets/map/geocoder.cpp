/*
 * Answers name lookups by folding the text and every candidate name the same way and comparing the
 * results. The text is first stripped of a trailing city or district, then run against places,
 * districts, streets and the city in turn. Matches are gathered with a rank and sorted before the
 * answer is built. The service does this work inside the request and posts only the finished
 * answer.
 */
#include "platform/widgets/map/geocoder.hpp"

#include "platform/widgets/map/name_fold.hpp"

#include <algorithm>
#include <set>

namespace platform::widgets::map {
namespace {

// Declared best first: geocode sorts by these values, so their order is the ranking.
enum class Match { exact, prefix, words, none };

// Both texts must be folded and the query not empty. The added spaces confine matches to whole
// words: for "ponte velha", "ponte" is a prefix, "velha" matches as words and "pont" gives none.
Match match_of(const std::string& folded_name, const std::string& query) {
    if (folded_name == query)
        return Match::exact;
    if (folded_name.starts_with(query + ' '))
        return Match::prefix;
    const std::string padded = ' ' + folded_name + ' ';
    if (padded.find(' ' + query + ' ') != std::string::npos)
        return Match::words;
    return Match::none;
}

// The name part of "name, city" or "name, district"; the whole text otherwise.
std::string query_of(const MapData& data, std::string_view text) {
    // The text is cut at its first comma only if every non-empty part after it names the city or a
    // district. One unknown part keeps the whole text, so a name that itself holds a comma can
    // still be found.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return fold_name(text);
    std::set<std::string> qualifiers{fold_name(data.name)};
    for (const District& district : data.districts)
        qualifiers.insert(fold_name(district.name));
    for (std::size_t at = comma; at != std::string_view::npos;) {
        const std::size_t next = text.find(',', at + 1);
        const auto part =
            text.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        const std::string folded = fold_name(part);
        if (!folded.empty() && !qualifiers.contains(folded))
            return fold_name(text);
        at = next;
    }
    return fold_name(text.substr(0, comma));
}

struct Candidate {
    Match match;
    int order; // places before districts, districts before streets, the city last
    GeocodeResult result;
};

} // namespace

// Turns a MapDataError into a source with null data and its message, which geocode then returns as
// the error.
MapSource MapSource::load(const std::filesystem::path& directory) {
    try {
        return {std::make_shared<const MapData>(load_map_data(directory)), {}};
    } catch (const MapDataError& e) {
        return {nullptr, e.what()};
    }
}

GeocodeAnswer geocode(const MapSource& source, std::string_view text) {
    // A default message stands in for an empty one, because failed() looks only at whether the
    // error is empty.
    if (!source.data)
        return {{}, source.error.empty() ? "Map data is not loaded" : source.error};
    const MapData& data = *source.data;
    const std::string query = query_of(data, text);
    if (query.empty())
        return {};

    std::vector<Candidate> candidates;
    std::set<std::string> names_taken;
    const auto consider = [&](const std::string& name, std::string kind, LatLon position,
                              int order) {
        const std::string folded = fold_name(name);
        const Match match = match_of(folded, query);
        // The name is recorded only once it matches. The first holder of a folded name wins, so
        // the order of the calls below decides: a square hides a street of the same name.
        if (match == Match::none || !names_taken.insert(folded).second)
            return;
        candidates.push_back({match, order, {name, std::move(kind), position}});
    };
    for (const Place& place : data.places)
        consider(place.name, place.kind, place.position, 0);
    for (const District& district : data.districts)
        consider(district.name, "district", district.label, 1);
    for (const Street& street : data.streets)
        consider(street.name, "street", midpoint_along(street.line), 2);
    consider(data.name, "city", data.bounds.centre(), 3);

    // Match quality counts before kind, so an exact street comes ahead of a place that only starts
    // with the query. The stable sort keeps the data's own order among equals.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return std::tie(a.match, a.order) < std::tie(b.match, b.order);
    });
    GeocodeAnswer answer;
    for (Candidate& candidate : candidates)
        answer.results.push_back(std::move(candidate.result));
    return answer;
}

void GeocodingService::request(std::string_view text, AnswerHandler on_answer) const {
    // The lookup runs while the capture is built, so the caller's text need not outlive this call;
    // the posted function owns the answer and the handler.
    post_([answer = geocode(source_, text), on_answer = std::move(on_answer)] {
        if (on_answer)
            on_answer(answer);
    });
}

} // namespace platform::widgets::map
