/*
 * Expands manifest.json into a flat list of pictures. load_style reads the palette and line weight
 * first, because load_manifest takes them as an argument. Each entry is then repeated for its
 * languages and states; one with a scene is handed to the scene builder, and the others are
 * composed from SVG layers with labels kept beside them. Variables pass down from palette to entry
 * to state to layer, where a later level overrides an earlier one and can use its values in
 * templates.
 */
#include "manifest.hpp"

#include "guide/common/banner_paths.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tools::art {
namespace {

using nlohmann::json;

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would match without end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

Box read_box(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4)
        throw std::runtime_error(where + ": a box is [x, y, width, height]");
    return {value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
            value[3].get<double>()};
}

FontFace read_face(const std::string& name, const std::string& where) {
    if (name == "Regular")
        return FontFace::Regular;
    if (name == "Bold")
        return FontFace::Bold;
    if (name == "Italic")
        return FontFace::Italic;
    throw std::runtime_error(where + ": font is Regular, Bold or Italic, not " + name);
}

// Values are filled from `context` alone, not from their neighbours in the same object, so the
// order of keys does not matter. Null, the callers' default for an absent block, gives no
// variables; a value that is not a string throws.
Vars read_vars(const json& value, const Vars& context, const std::string& where) {
    Vars vars;
    if (value.is_null())
        return vars;
    for (auto it_key = value.begin(); it_key != value.end(); ++it_key) {
        const std::string& key = it_key.key();
        const auto& text = it_key.value();
        vars[key] = fill_template(text.get<std::string>(), context, where);
    }
    return vars;
}

// `over` wins on equal keys: {a:1, b:2} with {b:3} over it gives {a:1, b:3}. `base` is a copy, so
// the caller's map stays as it was.
Vars merged(Vars base, const Vars& over) {
    for (const auto& [key, value] : over)
        base.insert_or_assign(key, value);
    return base;
}

// A plain string serves every language; otherwise "text" is an object keyed by language code.
Label read_label(const json& entry, const std::string& language, const Vars& vars,
                 const std::string& where) {
    Label label;
    const json& text = entry.at("text");
    if (text.is_string()) {
        label.text = text.get<std::string>();
    } else {
        // The language is empty when the output name has no {lang}. Text given per language then
        // throws, since nothing says which one to take.
        if (language.empty() || !text.contains(language))
            throw std::runtime_error(where + ": label has no text for language \"" + language +
                                     '"');
        label.text = text.at(language).get<std::string>();
    }
    label.face = read_face(entry.value("font", "Bold"), where);
    label.size = entry.value("size", 14.0);
    // Without a min_size the text may shrink to 70 percent, so a label of size 20 may go down to
    // 14.
    label.min_size = entry.value("min_size", label.size * 0.7);
    label.colour = parse_colour(fill_template(entry.value("colour", "#ffffff"), vars, where));
    label.box = read_box(entry.at("box"), where);
    label.max_lines = entry.value("lines", 1);
    label.centred = entry.value("align", "center") != "left";
    return label;
}

Picture read_scene(const json& scene, const std::string& path, const SceneBuilder& scenes,
                   const std::string& where, std::string_view language) {
    const auto kind = scene.at("kind").get<std::string>();
    // Outputs without a seed of their own get different seeds, because their paths differ.
    const auto seed = scene.value("seed", path);
    if (kind == "subject")
        return scenes.subject_photo(path, scene.at("subject").get<std::string>(), seed);
    if (kind == "portrait")
        return scenes.portrait(path, seed);
    if (kind == "route")
        return scenes.route_photo(path, seed);
    if (kind == "banner") {
        // With a name, "line" and "emblem" must be there too, as at() throws without them. With no
        // name, the choice of business is left to the scene builder.
        if (scene.contains("name"))
            return scenes.banner_for(path,
                                     Business{scene.at("name").get<std::string>(),
                                              read_lines(scene.at("line"), where),
                                              scene.at("emblem").get<std::string>()},
                                     seed, language);
        return scenes.banner(path, seed, language);
    }
    throw std::runtime_error(where + ": unknown scene kind \"" + kind + '"');
}

} // namespace

ArtStyle load_style(const std::filesystem::path& art_dir) {
    SourceCache sources(art_dir);
    const json manifest = json::parse(sources.text("manifest.json"));
    ArtStyle style;
    // Iterators, not items() with structured bindings: that form leaves the key's reference
    // dangling in this version of nlohmann/json.
    const json& palette = manifest.at("palette");
    for (auto it_key = palette.begin(); it_key != palette.end(); ++it_key) {
        const std::string& key = it_key.key();
        const auto& value = it_key.value();
        style.palette[key] = value.get<std::string>();
    }
    style.stroke_pt = manifest.value("stroke_pt", 1.6);
    return style;
}

Manifest load_manifest(SourceCache& sources, const ArtStyle& style, const SceneBuilder& scenes) {
    const json manifest = json::parse(sources.text("manifest.json"));
    Manifest result;
    result.languages = manifest.at("languages").get<std::vector<std::string>>();
    result.guide_photos = manifest.at("guide_photos").get<std::vector<std::string>>();

    for (const auto& entry : manifest.at("pictures")) {
        const auto out = entry.at("out").get<std::string>();
        const std::string where = "art/manifest.json \"" + out + '"';
        const bool localised = out.find("{lang}") != std::string::npos;
        // The single empty string makes the loop below run once, and tells read_label that there
        // is no language.
        const std::vector<std::string> languages =
            localised ? result.languages : std::vector<std::string>{""};
        // An entry without states gets one nameless state that overrides nothing, so the loops
        // need no special case.
        json states = entry.value("states", json::object({{"", json::object()}}));
        // Several states without {state} would all get the same path. An empty "states" object is
        // refused here as well.
        if (out.find("{state}") == std::string::npos && states.size() != 1)
            throw std::runtime_error(where + ": has states but no {state} in its name");
        const Vars entry_vars = read_vars(entry.value("vars", json()), style.palette, where);

        for (const auto& language : languages) {
            for (auto it_state = states.begin(); it_state != states.end(); ++it_state) {
                const std::string& state = it_state.key();
                const auto& state_vars_json = it_state.value();
                // "x/{lang}/y_{state}.png" with "en" and "on" becomes "x/en/y_on.png". A name
                // without placeholders comes through unchanged.
                const std::string path =
                    replace_all(replace_all(out, "{lang}", language), "{state}", state);
                const std::string picture_where = "art/manifest.json \"" + path + '"';
                // Scene entries need no size, layers or labels: the builder returns the whole
                // picture, and only its group may be replaced here.
                if (entry.contains("scene")) {
                    // A banner speaks every interface language, each in a folder of its own.
                    const json& scene = entry.at("scene");
                    const bool banner = scene.at("kind") == "banner";
                    for (const auto banner_language : guide::common::banner_languages) {
                        const std::string_view text_language = banner ? banner_language : "en";
                        result.pictures.push_back(read_scene(
                            scene, guide::common::localised_banner_path(path, text_language),
                            scenes, picture_where, text_language));
                        if (entry.contains("group"))
                            result.pictures.back().group = entry.at("group").get<std::string>();
                        // Only banners go through all the languages. Any other kind is finished
                        // after one pass, made with "en".
                        if (!banner)
                            break;
                    }
                    continue;
                }
                // State values can refer to the palette and to the entry's variables, and replace
                // entry variables of the same name.
                const Vars vars =
                    merged(entry_vars, read_vars(state_vars_json, merged(style.palette, entry_vars),
                                                 picture_where));
                // The templates below need the palette too. `vars` stays without it, because
                // compose_svg is given the palette separately.
                const Vars context = merged(style.palette, vars);
                Picture picture;
                picture.path = path;
                const json& size = entry.at("size");
                picture.width = size.at(0).get<double>();
                picture.height = size.at(1).get<double>();
                picture.group = entry.value("group", "other");
                std::vector<SvgLayer> layers;
                for (const auto& layer_entry : entry.at("layers")) {
                    SvgLayer layer;
                    // A layer written as a bare string is short for an object holding only "svg",
                    // so the code below handles one form.
                    const json layer_json = layer_entry.is_string()
                                                ? json::object({{"svg", layer_entry}})
                                                : layer_entry;
                    layer.name = layer_json.at("svg").get<std::string>();
                    layer.text = sources.text(layer.name);
                    // A layer's own variables apply to it alone; the next layer starts again from
                    // `vars`.
                    layer.vars = merged(
                        vars, read_vars(layer_json.value("vars", json()), context, picture_where));
                    if (layer_json.contains("box"))
                        layer.box = read_box(layer_json.at("box"), picture_where);
                    layer.mirror = layer_json.value("mirror", false);
                    layer.opacity = layer_json.value("opacity", 1.0);
                    layers.push_back(std::move(layer));
                }
                picture.svg = compose_svg(picture.width, picture.height, layers, style.palette,
                                          style.stroke_pt);
                // Labels and matte are filled from the palette, entry and state. Variables set on
                // a single layer do not reach them.
                for (const auto& label : entry.value("labels", json::array()))
                    picture.labels.push_back(read_label(label, language, context, picture_where));
                picture.matte = parse_colour(
                    fill_template(entry.value("matte", "#ffffff"), context, picture_where));
                result.pictures.push_back(std::move(picture));
            }
        }
    }
    // Guide portraits come after all the entries. The bare file name is the seed, so it does not
    // depend on the folder.
    for (const auto& photo : result.guide_photos)
        result.pictures.push_back(scenes.portrait("assets/img/guides/guides_imgs/" + photo, photo));
    return result;
}

} // namespace tools::art
