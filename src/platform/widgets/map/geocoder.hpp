#pragma once
// Finds places of the offline map by name: squares, the castle, bridges, markets, the
// station, streets, districts and the city itself. Matching ignores case, accents and
// punctuation. "Not found" is an empty answer; an error means the map data is missing or
// unreadable. The service delivers answers later, on the event thread, never inside the
// request call.

#include "platform/widgets/map/map_data.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::widgets::map {

struct GeocodeResult {
    std::string name;
    /// The place's kind ("square", "castle", "bridge"...), or "street", "district", "city".
    std::string kind;
    LatLon position;
};

struct GeocodeAnswer {
    /// Best match first: the exact name, then names that start with the text, then names
    /// that hold it as whole words.
    std::vector<GeocodeResult> results;
    /// Why the lookup could not be made; empty when it could (found or not).
    std::string error;

    [[nodiscard]] bool failed() const { return !error.empty(); }
};

/// The map data that a view draws and geocodes from, or why there is none.
struct MapSource {
    std::shared_ptr<const MapData> data;
    std::string error;

    /// Loads the data files of `directory`; never throws.
    static MapSource load(const std::filesystem::path& directory);
};

/// Looks `text` up in `data`. A text may end in ", <city>" or ", <district>" after the
/// name ("Praça Real, Calvessa"). With no data, the answer carries `error`.
[[nodiscard]] GeocodeAnswer geocode(const MapSource& source, std::string_view text);

/// Runs a function later on the event thread (a timer of the app's clock).
using PostToEventThread = std::function<void(std::function<void()>)>;

class GeocodingService {
public:
    using AnswerHandler = std::function<void(const GeocodeAnswer&)>;

    GeocodingService(MapSource source, PostToEventThread post)
        : source_(std::move(source)), post_(std::move(post)) {}

    /// Looks the text up now and posts the answer to `on_answer`.
    void request(std::string_view text, AnswerHandler on_answer) const;

    [[nodiscard]] const MapSource& source() const { return source_; }

private:
    MapSource source_;
    PostToEventThread post_;
};

} // namespace platform::widgets::map
