#pragma once
// The art manifest: every picture the build makes from art/manifest.json.

#include "picture.hpp"
#include "scene_builder.hpp"
#include "source_cache.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tools::art {

struct Manifest {
    std::vector<std::string> languages;    ///< codes substituted for {lang}
    std::vector<std::string> guide_photos; ///< file names under assets/img/guides/guides_imgs/
    std::vector<Picture> pictures;         ///< every picture of the manifest, expanded
};

/// Style settings shared by the manifest and the scenes: palette and line weight.
struct ArtStyle {
    Vars palette;
    double stroke_pt = 1.6;
};

/// Reads the style block of art/manifest.json.
ArtStyle load_style(const std::filesystem::path& art_dir);

/// Reads art/manifest.json and expands every entry into its pictures: one per language
/// for outputs with {lang}, one per state for outputs with {state}. Throws with the entry's
/// output name on any error.
Manifest load_manifest(SourceCache& sources, const ArtStyle& style, const SceneBuilder& scenes);

} // namespace tools::art
