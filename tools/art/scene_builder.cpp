/*
 * Builds Picture values for photos, route pictures, portraits and advert banners from a catalogue
 * of rules and seeded dice. The constructor loads and checks the catalogue, and the other methods
 * work from what it stored. A photo picks a subject by name and type, rolls a SceneLook, and
 * stacks backdrop, subject, overlays and grade into one SVG. A banner derives a business from its
 * file name, then rolls colours and a layout. Rolls are taken in sequence, so adding or moving one
 * changes whatever is rolled later from the same Dice.
 */
#include "scene_builder.hpp"

#include "colour.hpp"
#include "dice.hpp"
#include "scene_pieces.hpp"
#include "svg_compose.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tools::art {
namespace {

// One row of light settings. light scales the surface colours, tint_amount says how far they are
// pulled towards tint, and glow drives lamp opacity, the colour of glass and whether the skyline
// has lit windows. stars also swaps the sun for a crescent and drops the clouds.
struct TimeOfDay {
    const char* name;
    Rgb sky_top, sky_low, sun;
    double light; // how lit the surfaces are
    Rgb tint;     // the colour the light gives everything
    double tint_amount;
    double glow; // how strongly lamps and windows shine
    bool stars;
};

// Adding or removing a row changes which hour dice.index picks, and so the look of existing
// pictures. Dusk and night alone pass the glow limits of 0.6 and 0.5 used below.
const TimeOfDay times_of_day[] = {
    {"dawn", from_hex("#34406e"), from_hex("#f2a98a"), from_hex("#ffd6a8"), 0.85,
     from_hex("#ffb08a"), 0.16, 0.45, false},
    {"morning", from_hex("#4f97cf"), from_hex("#cbe6f2"), from_hex("#fff5d6"), 1.0,
     from_hex("#ffffff"), 0.0, 0.15, false},
    {"noon", from_hex("#2f7fcc"), from_hex("#9fd2ee"), from_hex("#ffffff"), 1.05,
     from_hex("#fff8e8"), 0.05, 0.1, false},
    {"golden", from_hex("#4b6aa0"), from_hex("#ffc38a"), from_hex("#ffe0a0"), 0.95,
     from_hex("#ff9f43"), 0.2, 0.4, false},
    {"dusk", from_hex("#211f4f"), from_hex("#e0667c"), from_hex("#ffb3a0"), 0.62,
     from_hex("#6a3d7a"), 0.3, 0.85, false},
    {"night", from_hex("#060a1a"), from_hex("#1f2d58"), from_hex("#f4f1de"), 0.4,
     from_hex("#1a2550"), 0.45, 1.0, true},
};

// The look of one picture: its light and the colours every motif is painted with.
struct SceneLook {
    const TimeOfDay* time;
    Vars vars;
};

// Rolls an hour, a base hue and a warm tone, and derives many of the named colours from these so
// the parts of a scene go together. Sky, sun and hair skip the lighting step, and accent comes
// straight from the palette.
SceneLook make_look(Dice& dice, const Vars& palette, bool indoor = false) {
    SceneLook look{&times_of_day[dice.index(std::size(times_of_day))], {}};
    const TimeOfDay& t = *look.time;
    // A room is lit by its lamps whatever the hour: the time of day only tints it a little.
    const double light = indoor ? std::max(t.light, 0.92) : std::max(t.light, 0.7);
    // Night, with light 0.4 and tint 0.45, works out at 0.7 and 0.45 outdoors but 0.92 and 0.15
    // indoors; noon keeps its light of 1.05 in both.
    const double tint_amount = indoor ? t.tint_amount / 3 : t.tint_amount;
    auto lit = [&](const Rgb& colour) {
        return to_hex(mix(scaled(colour, light), t.tint, tint_amount));
    };
    // People stand in the light of the scene but are never lost in it.
    auto lit_person = [&](const Rgb& colour) {
        // Outdoors at night light is 0.7, so people are scaled by 0.55 + 0.315 = 0.865 and get
        // half the tint.
        return to_hex(mix(scaled(colour, 0.55 + 0.45 * light), t.tint, tint_amount / 2));
    };
    // Offsets are added to hue without wrapping: 360 + 200 reaches 560, so from_hsl has to take
    // angles beyond a full turn.
    const double hue = dice.between(0, 360);
    const double warm = dice.between(15, 45);
    auto& v = look.vars;
    v["sky_top"] = to_hex(t.sky_top);
    v["sky_low"] = to_hex(t.sky_low);
    v["sun"] = to_hex(t.sun);
    v["wall"] = lit(
        from_hsl(warm + dice.between(-10, 10), dice.between(0.25, 0.5), dice.between(0.62, 0.8)));
    v["wall2"] = lit(from_hsl(hue, dice.between(0.3, 0.55), dice.between(0.5, 0.7)));
    v["wall3"] = lit(from_hsl(hue + 150, dice.between(0.2, 0.45), dice.between(0.55, 0.75)));
    v["roof"] = lit(from_hsl(dice.between(8, 22), dice.between(0.55, 0.7), dice.between(0.4, 0.5)));
    v["trim"] = lit(from_hsl(warm, 0.2, 0.92));
    v["accent"] = palette.contains("accent") ? palette.at("accent") : "#ff7a45";
    v["accent2"] = lit(from_hsl(hue + 40, 0.65, 0.55));
    v["dark"] = to_hex(mix(from_hsl(hue, 0.25, 0.12), t.tint, t.tint_amount / 2));
    v["light"] = lit(from_hsl(warm, 0.3, 0.95));
    // Windows turn lamp yellow at dusk and night and a lit blue-grey otherwise. The yellow takes
    // one extra roll, so the colours after it depend on the hour in that way too.
    v["glass"] = t.glow > 0.6 ? to_hex(mix(from_hex("#ffc870"), from_hex("#ffe7b0"), dice.unit()))
                              : lit(from_hsl(205, 0.35, 0.55));
    v["glow"] = to_hex(from_hsl(dice.between(30, 48), 1.0, 0.72));
    v["glow_o"] = svg_number(0.15 + 0.8 * t.glow);
    v["ground"] = lit(from_hsl(warm + 5, 0.15, dice.between(0.45, 0.6)));
    v["ground2"] = lit(from_hsl(warm + 5, 0.15, 0.35));
    v["water"] = to_hex(mix(mix(t.sky_low, t.sky_top, 0.5), from_hex("#1d4f6e"), 0.45));
    v["water_hi"] = to_hex(mix(t.sky_low, t.sun, 0.5));
    v["leaf"] =
        lit(from_hsl(dice.between(95, 140), dice.between(0.35, 0.55), dice.between(0.35, 0.45)));
    v["leaf2"] = lit(from_hsl(dice.between(95, 140), 0.4, 0.25));
    v["wood"] = lit(from_hsl(dice.between(20, 32), 0.45, dice.between(0.3, 0.42)));
    v["cloth"] = lit(from_hsl(hue + 200, dice.between(0.45, 0.7), dice.between(0.45, 0.6)));
    v["cloth2"] = lit(from_hsl(hue + 20, dice.between(0.45, 0.7), dice.between(0.5, 0.65)));
    v["skin"] = lit_person(
        from_hsl(dice.between(18, 32), dice.between(0.35, 0.55), dice.between(0.32, 0.78)));
    v["hair"] =
        to_hex(from_hsl(dice.between(15, 40), dice.between(0.2, 0.6), dice.between(0.08, 0.45)));
    v["shirt"] = lit_person(from_hsl(hue + 90, dice.between(0.3, 0.6), dice.between(0.3, 0.55)));
    // Rises as the light falls: 0.17 at noon, 0.3 at night. It uses the hour's own light, not the
    // raised one.
    v["shade"] = svg_number(0.18 + 0.2 * (1 - t.light));
    // Rolled whether or not the subject uses them, so the number of rolls here does not depend on
    // the subject.
    for (const char* optional : {"show_a", "show_b", "show_c"})
        v[optional] = dice.chance(0.5) ? "1" : "0";
    return look;
}

// Sky, sun or moon, far hills and a skyline of roofs: the backdrop of outdoor scenes.
std::string backdrop_svg(Dice& dice, const SceneLook& look, double w, double h) {
    const TimeOfDay& t = *look.time;
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h << "\">"
      << "<defs><linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
         "x2=\"0\" y2=\""
      << h * 0.8 << "\"><stop offset=\"0\" stop-color=\"" << to_hex(t.sky_top)
      << "\"/><stop offset=\"1\" stop-color=\"" << to_hex(t.sky_low) << "\"/></linearGradient>";
    // The position is rolled before any shape because the halo's gradient in defs needs it as well
    // as the disc drawn later.
    const double sun_x = dice.between(w * 0.12, w * 0.88);
    const double sun_y = dice.between(h * 0.12, h * 0.42);
    s << "<radialGradient id=\"halo\" gradientUnits=\"userSpaceOnUse\" cx=\"" << svg_number(sun_x)
      << "\" cy=\"" << svg_number(sun_y) << "\" r=\"" << h * 0.35
      << "\"><stop offset=\"0\" stop-color=\"" << to_hex(t.sun)
      << "\" stop-opacity=\"0.55\"/><stop offset=\"1\" stop-color=\"" << to_hex(t.sun)
      << "\" stop-opacity=\"0\"/></radialGradient></defs>";
    s << "<rect x=\"-50\" y=\"-10\" width=\"" << w + 100 << "\" height=\"" << h + 20
      << "\" fill=\"url(#sky)\"/>";
    if (t.stars)
        for (int i = 0; i < 40; ++i)
            s << "<circle cx=\"" << svg_number(dice.between(0, w)) << "\" cy=\""
              << svg_number(dice.between(0, h * 0.55)) << "\" r=\""
              << svg_number(dice.between(0.3, 0.9)) << "\" fill=\"#ffffff\" opacity=\""
              << svg_number(dice.between(0.3, 0.9)) << "\"/>";
    // The radius equals the gradient's, so the halo has faded to nothing at its rim and shows no
    // edge.
    s << "<circle cx=\"" << svg_number(sun_x) << "\" cy=\"" << svg_number(sun_y) << "\" r=\""
      << h * 0.35 << "\" fill=\"url(#halo)\"/>";
    const double sun_r = dice.between(9, 15);
    // With sun_r 10 the outer arc bulges 10 to the left and the inner one 6, leaving a crescent 4
    // wide at its middle.
    if (t.stars) {
        // A crescent: the outer half circle, back along a flatter inner arc.
        s << "<path fill=\"" << to_hex(t.sun) << "\" d=\"M" << svg_number(sun_x) << ' '
          << svg_number(sun_y - sun_r) << " A" << svg_number(sun_r) << ' ' << svg_number(sun_r)
          << " 0 1 0 " << svg_number(sun_x) << ' ' << svg_number(sun_y + sun_r) << " A"
          << svg_number(sun_r * 0.6) << ' ' << svg_number(sun_r) << " 0 1 1 " << svg_number(sun_x)
          << ' ' << svg_number(sun_y - sun_r) << " Z\"/>";
    } else {
        s << "<circle cx=\"" << svg_number(sun_x) << "\" cy=\"" << svg_number(sun_y) << "\" r=\""
          << svg_number(sun_r) << "\" fill=\"" << to_hex(t.sun) << "\"/>";
    }
    // Clouds by day, a few soft streaks.
    if (!t.stars)
        for (int i = 0, n = static_cast<int>(dice.between(1, 4)); i < n; ++i) {
            const double cx = dice.between(0, w), cy = dice.between(h * 0.08, h * 0.35);
            const double cw = dice.between(30, 70);
            s << "<ellipse cx=\"" << svg_number(cx) << "\" cy=\"" << svg_number(cy) << "\" rx=\""
              << svg_number(cw / 2) << "\" ry=\"" << svg_number(cw / 9)
              << "\" fill=\"#ffffff\" opacity=\"" << svg_number(0.25 + 0.3 * t.light * dice.unit())
              << "\"/>";
        }
    // Far hills.
    const Rgb far = mix(t.sky_low, mix(t.sky_top, from_hex("#101522"), 0.5), 0.45);
    // The path starts and ends at the bottom, 50 units beyond the sides, so its closing edges fall
    // outside the view. Each curve spans 50 units with its control point halfway.
    s << "<path fill=\"" << to_hex(far) << "\" d=\"M-50 " << h;
    for (double x = -50; x <= w + 50; x += 50)
        s << " Q" << svg_number(x + 25) << ' ' << svg_number(h * dice.between(0.42, 0.56)) << ' '
          << svg_number(x + 50) << ' ' << svg_number(h * dice.between(0.5, 0.6));
    s << " L" << w + 50 << ' ' << h << " Z\"/>";
    // Skyline of roofs, towers and a dome now and then.
    const Rgb city = mix(far, mix(t.sky_top, from_hex("#0b0e16"), 0.7), 0.5);
    const std::string city_hex = to_hex(city);
    double x = -20;
    const double base = h * 0.78;
    while (x < w + 20) {
        const double bw = dice.between(12, 30);
        const double bh = dice.between(h * 0.1, h * 0.3);
        const double top = base - bh;
        // The extra 0.6 of width overlaps the next building and hides hairline gaps. The extra h
        // of height carries the block down past the bottom edge.
        s << "<rect x=\"" << svg_number(x) << "\" y=\"" << svg_number(top) << "\" width=\""
          << svg_number(bw + 0.6) << "\" height=\"" << svg_number(bh + h) << "\" fill=\""
          << city_hex << "\"/>";
        // One roll picks the top: below 0.35 a gable, below 0.45 a narrow tower with a spire,
        // below 0.52 a dome whose lower half merges with the building, else a flat roof.
        const double kind = dice.unit();
        if (kind < 0.35)
            s << "<path fill=\"" << city_hex << "\" d=\"M" << svg_number(x) << ' '
              << svg_number(top) << " L" << svg_number(x + bw / 2) << ' '
              << svg_number(top - bw * 0.4) << " L" << svg_number(x + bw) << ' ' << svg_number(top)
              << " Z\"/>";
        else if (kind < 0.45)
            s << "<rect x=\"" << svg_number(x + bw * 0.35) << "\" y=\""
              << svg_number(top - bh * 0.6) << "\" width=\"" << svg_number(bw * 0.3)
              << "\" height=\"" << svg_number(bh * 0.6) << "\" fill=\"" << city_hex
              << "\"/><path fill=\"" << city_hex << "\" d=\"M" << svg_number(x + bw * 0.35) << ' '
              << svg_number(top - bh * 0.6) << " L" << svg_number(x + bw / 2) << ' '
              << svg_number(top - bh * 0.95) << " L" << svg_number(x + bw * 0.65) << ' '
              << svg_number(top - bh * 0.6) << " Z\"/>";
        else if (kind < 0.52)
            s << "<circle cx=\"" << svg_number(x + bw / 2) << "\" cy=\"" << svg_number(top)
              << "\" r=\"" << svg_number(bw / 2) << "\" fill=\"" << city_hex << "\"/>";
        // True at dusk and night: up to three lit windows a building. The margins hold them
        // between the walls: a width of 12 allows offsets from 2 to 8, and a window is 1.6 wide.
        if (t.glow > 0.5)
            for (int i = 0; i < 3; ++i)
                if (dice.chance(0.6))
                    s << "<rect x=\"" << svg_number(x + dice.between(2, bw - 4)) << "\" y=\""
                      << svg_number(top + dice.between(3, bh - 3))
                      << "\" width=\"1.6\" height=\"2\" fill=\"" << look.vars.at("glow")
                      << "\" opacity=\"" << svg_number(0.5 + 0.4 * dice.unit()) << "\"/>";
        x += bw;
    }
    s << "</svg>";
    return s.str();
}

// A soft grade over everything: the time of day's tint and darker corners.
std::string grade_svg(const SceneLook& look, double w, double h) {
    const TimeOfDay& t = *look.time;
    std::ostringstream s;
    // The corners darken from 0.6 of the radius outwards. At 300 by 200 the radius is 186, so the
    // middle stays clear up to about 112 units, and a corner, 180 away, gets roughly 0.35 of
    // black.
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h << "\">"
      << "<defs><radialGradient id=\"v\" gradientUnits=\"userSpaceOnUse\" cx=\"" << w / 2
      << "\" cy=\"" << h / 2 << "\" r=\"" << w * 0.62
      << "\"><stop offset=\"0.6\" stop-color=\"#000000\" "
      << "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0.38\"/>"
      << "</radialGradient></defs>";
    if (t.tint_amount > 0)
        s << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << to_hex(t.tint)
          << "\" opacity=\"" << svg_number(t.tint_amount * 0.5) << "\"/>";
    s << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"url(#v)\"/></svg>";
    return s.str();
}

// Called while the catalogue loads, so a misspelt subject fails at once instead of when some
// picture first needs it.
void check_subject(const std::string& subject) {
    const auto& known = known_subjects();
    if (std::find(known.begin(), known.end(), subject) == known.end())
        throw std::runtime_error("art/scenes/catalogue.json: no scene piece draws \"" + subject +
                                 '"');
}

// tolower is given an unsigned char because a negative value, which a UTF-8 byte can be as a plain
// char, is undefined for it.
std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::vector<double> read_size(const nlohmann::json& value, const char* what) {
    if (!value.is_array() || value.size() != 2)
        throw std::runtime_error(std::string("art/scenes/catalogue.json: ") + what +
                                 " must be [width, height]");
    return {value[0].get<double>(), value[1].get<double>()};
}

} // namespace

SceneBuilder::SceneBuilder(SourceCache& sources, Vars palette, double stroke_pt)
    : sources_(sources), palette_(std::move(palette)), stroke_pt_(stroke_pt) {
    const auto catalogue = nlohmann::json::parse(sources_.text("scenes/catalogue.json"));
    const auto photo = read_size(catalogue.at("photo_size"), "photo_size");
    photo_w_ = photo[0];
    photo_h_ = photo[1];
    const auto banner = read_size(catalogue.at("banner_size"), "banner_size");
    banner_w_ = banner[0];
    banner_h_ = banner[1];
    // Iterators, not items() with structured bindings: that form leaves the key's reference
    // dangling in this version of nlohmann/json.
    const auto read_rules = [&](const char* key) {
        std::vector<SubjectRule> rules;
        for (const auto& entry : catalogue.at(key)) {
            // Without "types" the list is empty, which first_match takes as fitting any type.
            SubjectRule rule{entry.value("types", std::vector<long long>{}),
                             entry.at("words").get<std::vector<std::string>>(),
                             entry.at("subject").get<std::string>()};
            check_subject(rule.subject);
            rules.push_back(std::move(rule));
        }
        return rules;
    };
    poi_rules_ = read_rules("poi_subjects");
    route_rules_ = read_rules("route_subjects");
    person_rules_ = read_rules("person_subjects");
    const nlohmann::json& types = catalogue.at("type_subjects");
    for (auto it = types.begin(); it != types.end(); ++it) {
        check_subject(it.value().get<std::string>());
        // JSON object keys are strings, so the type number has to be parsed; stoll throws on a key
        // that does not begin with a number.
        type_subjects_[std::stoll(it.key())] = it.value().get<std::string>();
    }
    if (catalogue.contains("redraws"))
        redraws_ = catalogue.at("redraws").get<std::map<std::string, int, std::less<>>>();
    for (auto [key, member] : {std::pair{"default_subject", &default_subject_},
                               std::pair{"route_subject", &route_subject_},
                               std::pair{"person_subject", &person_subject_}}) {
        *member = catalogue.at(key).get<std::string>();
        check_subject(*member);
    }
    route_overlay_ = catalogue.at("route_overlay").get<std::string>();
    portraits_ = catalogue.at("portraits").get<std::vector<std::string>>();
    banner_layouts_ = catalogue.at("banner_layouts").get<std::vector<std::string>>();
    for (const auto& entry : catalogue.at("businesses"))
        businesses_.push_back(Business{entry.at("name").get<std::string>(),
                                       read_lines(entry.at("line"), "a business's line"),
                                       entry.at("emblem").get<std::string>()});
    for (const auto& entry : catalogue.at("banner_kinds"))
        banner_kinds_.push_back(BannerKind{entry.at("words").get<std::vector<std::string>>(),
                                           read_lines(entry.at("line"), "a banner kind's line"),
                                           entry.at("emblem").get<std::string>()});
    banner_prefixes_ = catalogue.at("banner_prefixes").get<std::vector<std::string>>();
    // Other methods index these three lists with a roll over their size, which needs at least one
    // entry.
    if (portraits_.empty() || banner_layouts_.empty() || businesses_.empty())
        throw std::runtime_error("art/scenes/catalogue.json: portraits, "
                                 "banner_layouts and businesses must not be empty");
}

// The first fitting rule wins, so a narrow rule has to stand before a broad one. Words match as
// substrings: "bar" is also found in "Barber". The text alone is lowered, so a rule's words must
// be in lower case to match.
std::string SceneBuilder::first_match(const std::vector<SubjectRule>& rules, long long type,
                                      std::string_view text, const std::string& fallback) {
    const std::string lower = lower_ascii(text);
    for (const auto& rule : rules) {
        if (!rule.types.empty() &&
            std::find(rule.types.begin(), rule.types.end(), type) == rule.types.end())
            continue;
        for (const auto& word : rule.words)
            if (lower.find(word) != std::string::npos)
                return rule.subject;
    }
    return fallback;
}

// A word in the name beats the type: the type's own subject serves as the fallback, and
// default_subject_ steps in for a type with no entry.
std::string SceneBuilder::poi_subject(long long poi_type, std::string_view name) const {
    const auto by_type = type_subjects_.find(poi_type);
    return first_match(poi_rules_, poi_type, name,
                       by_type == type_subjects_.end() ? default_subject_ : by_type->second);
}

Picture SceneBuilder::subject_scene(std::string path, std::string_view subject,
                                    std::string_view sign, const std::vector<std::string>& overlays,
                                    std::string_view seed, const std::string& group) const {
    // A picture too like another is drawn again from a new roll of the dice.
    const auto file = std::string_view(path).substr(path.rfind('/') + 1);
    // Looked up by bare file name, so equal names in different folders share a redraw. file is a
    // view into path and must not be read after path is moved below.
    const auto redraw = redraws_.find(file);
    // The number becomes part of the seed, as in "|redraw 2", so changing it in the catalogue
    // gives another sequence of rolls.
    Dice dice(redraw == redraws_.end()
                  ? std::string(seed)
                  : std::string(seed) + "|redraw " + std::to_string(redraw->second));
    // subject_is_outdoor has to agree with drawing.outdoor below, or a scene lit as a room would
    // get a sky behind it.
    const SceneLook look = make_look(dice, palette_, !subject_is_outdoor(subject));
    // The subject takes its rolls before the backdrop does, though it is painted over it; swapping
    // the two would change existing pictures.
    SubjectDrawing drawing = draw_subject(subject, dice, look.vars, sign, photo_w_, photo_h_);
    std::vector<SvgLayer> layers;
    if (drawing.outdoor)
        layers.push_back(
            {"backdrop", backdrop_svg(dice, look, photo_w_, photo_h_), {}, {}, false, 1});
    layers.push_back({std::string(subject), std::move(drawing.svg), {}, {}, false, 1});
    // Overlay files take look.vars to be painted in the scene's colours; the generated layers pass
    // none because their colours are already written in.
    for (const auto& overlay : overlays)
        layers.push_back({overlay, sources_.text(overlay), look.vars, {}, false, 1});
    layers.push_back({"grade", grade_svg(look, photo_w_, photo_h_), {}, {}, false, 1});
    Picture picture;
    picture.path = std::move(path);
    picture.width = photo_w_;
    picture.height = photo_h_;
    picture.svg = compose_svg(photo_w_, photo_h_, layers, palette_, stroke_pt_);
    // The renderer draws labels over the finished SVG, so a sign's text lies above the grade and
    // is not darkened by it.
    picture.labels = std::move(drawing.labels);
    picture.matte = parse_colour(palette_.contains("bg") ? palette_.at("bg") : "#000000");
    picture.group = group;
    return picture;
}

Picture SceneBuilder::subject_photo(std::string path, std::string_view subject,
                                    std::string_view seed) const {
    return subject_scene(std::move(path), subject, "", {}, seed, "photos");
}

Picture SceneBuilder::poi_photo(std::string path, long long poi_type, std::string_view name) const {
    // Copied before path is moved from. Since the name is part of it, a renamed place gets a new
    // picture.
    const std::string seed = path + '|' + std::string(name);
    return subject_scene(std::move(path), poi_subject(poi_type, name), name, {}, seed,
                         "spots photos");
}

Picture SceneBuilder::route_photo(std::string path, std::string_view name) const {
    const std::string seed = path + '|' + std::string(name);
    // Routes have no type, so 0 is passed: a rule that lists types applies here if 0 is among
    // them.
    return subject_scene(std::move(path), first_match(route_rules_, 0, name, route_subject_), "",
                         {route_overlay_}, seed, "route pictures");
}

Picture SceneBuilder::portrait(std::string path, std::string_view name) const {
    const std::string seed = path + '|' + std::string(name);
    // A separate Dice picks the portrait, so the choice takes no roll from the scene, and a redraw
    // alters the scene but not which portrait is used.
    Dice dice(seed + "|portrait");
    const auto& chosen = portraits_[dice.index(portraits_.size())];
    return subject_scene(std::move(path), first_match(person_rules_, 0, name, person_subject_), "",
                         {chosen}, seed, "portraits");
}

// Falls back to English for a language without a text. read_lines makes sure "en" exists; a
// Business filled another way without it makes at() throw.
const std::string& Business::line(std::string_view language) const {
    const auto found = lines.find(language);
    return found == lines.end() ? lines.at("en") : found->second;
}

// A plain string counts as the English text; otherwise the value must be an object that maps
// languages to texts.
Lines read_lines(const nlohmann::json& value, std::string_view where) {
    Lines lines;
    if (value.is_string())
        lines["en"] = value.get<std::string>();
    else
        lines = value.get<Lines>();
    if (!lines.contains("en"))
        throw std::runtime_error("art: " + std::string(where) + " has no English text");
    return lines;
}

// Makes a display name and an advert from a file name. If "ad_" is a listed prefix,
// "ad_corner_cafe.png" loses it, splits into corner and cafe, and is named "Corner Cafe"; the
// first banner kind that lists either word supplies the line and emblem.
Business SceneBuilder::business_for_file(std::string_view file) const {
    std::string stem(file.substr(0, file.rfind('.')));
    // At most one prefix goes, the first that fits, so a longer one has to be listed before a
    // shorter one it begins with. A stem that is nothing but a prefix is kept.
    for (const auto& prefix : banner_prefixes_)
        if (stem.starts_with(prefix) && stem.size() > prefix.size()) {
            stem.erase(0, prefix.size());
            break;
        }
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= stem.size();) {
        // min turns npos into the end of the stem, so the last word is taken too. Empty pieces
        // between doubled separators are dropped, which keeps word[0] valid below.
        const auto next = std::min(stem.find_first_of("_- ", at), stem.size());
        if (next > at)
            words.push_back(stem.substr(at, next - at));
        at = next + 1;
    }
    std::string name;
    for (auto word : words) {
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        name += (name.empty() ? "" : " ") + word;
    }
    // Kinds are tried in catalogue order, so an earlier kind wins over an earlier word. Whole
    // words must match, case included.
    for (const auto& kind : banner_kinds_)
        for (const auto& word : words)
            if (std::find(kind.words.begin(), kind.words.end(), word) != kind.words.end())
                return Business{name, kind.lines, kind.emblem};
    // A name no kind knows still gets a plausible advert, the same one every build.
    const Business& fallback = businesses_[Dice(std::string(file)).index(businesses_.size())];
    return Business{name.empty() ? fallback.name : name, fallback.lines, fallback.emblem};
}

Picture SceneBuilder::banner(std::string path, std::string_view seed,
                             std::string_view language) const {
    const auto slash = path.rfind('/');
    // A copy, because path is moved away in the next statement.
    const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return banner_for(std::move(path), business_for_file(file), seed, language);
}

Picture SceneBuilder::banner_for(std::string path, const Business& business, std::string_view seed,
                                 std::string_view language) const {
    // Neither path nor language enters the seed, so with the same seed a banner's language
    // versions share their colours and layout.
    Dice dice(std::string(seed) + '|' + business.name);
    const double hue = dice.between(0, 360);
    Vars vars;
    vars["ad_bg"] = to_hex(from_hsl(hue, dice.between(0.25, 0.45), dice.between(0.12, 0.2)));
    vars["ad_bg2"] = to_hex(from_hsl(hue + dice.between(20, 60), 0.4, dice.between(0.22, 0.32)));
    vars["ad_hi"] = to_hex(from_hsl(hue + 180, dice.between(0.6, 0.85), dice.between(0.55, 0.65)));
    vars["fg"] = vars["ad_hi"];
    const auto& layout = banner_layouts_[dice.index(banner_layouts_.size())];
    // The emblem fills 14 to 46 both ways, centred at 30; the two text boxes, 9 to 51 together,
    // share that centre line.
    std::vector<SvgLayer> layers{
        {layout, sources_.text(layout), vars, {}, false, 1},
        {business.emblem, sources_.text(business.emblem), vars, Box{14, 14, 32, 32}, false, 1}};
    Picture picture;
    picture.path = std::move(path);
    picture.width = banner_w_;
    picture.height = banner_h_;
    picture.svg = compose_svg(banner_w_, banner_h_, layers, palette_, stroke_pt_ * 1.3);
    picture.group = "banners";
    Label name;
    name.text = business.name;
    name.face = FontFace::Bold;
    name.size = 18;
    // max_lines stays at 1, so a name too wide for its box even at 12 points makes the renderer
    // throw.
    name.min_size = 12;
    // Text starts 16 to the right of the emblem and stops 56 short of the right edge: a banner 320
    // wide leaves 202 for it.
    name.box = Box{62, 9, banner_w_ - 62 - 56, 24};
    name.centred = false;
    Label line;
    line.text = business.line(language);
    line.face = FontFace::Regular;
    line.size = 12;
    line.min_size = 9;
    line.colour = Rgba{225, 228, 235, 255};
    line.box = Box{62, 33, banner_w_ - 62 - 56, 18};
    line.centred = false;
    picture.labels = {name, line};
    // A JPEG is flattened onto the banner's own dark ground, so soft or uncovered pixels bring in
    // no foreign colour.
    picture.matte = parse_colour(vars["ad_bg"]);
    return picture;
}

} // namespace tools::art
