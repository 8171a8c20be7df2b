#pragma once
// The whole art build: collect every picture, render what changed, write the contact sheet.

#include "likeness.hpp"
#include "manifest.hpp"
#include "picture.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

struct ArtInputs {
    std::filesystem::path art_dir;                 ///< holds manifest.json and the sources
    std::optional<std::filesystem::path> database; ///< the content database, when there is one
};

struct CollectedPictures {
    Manifest manifest;             ///< the manifest's own pictures and guide photo names
    std::vector<Picture> pictures; ///< the manifest's and the database's, each path once
    /// The photos of spots, routes and personalities: each must look like no other.
    std::vector<std::string> content_photos;
};

/// Every picture to make. Throws when two entries make the same file.
CollectedPictures collect_pictures(const ArtInputs& inputs);

struct BuildOptions {
    std::filesystem::path resources; ///< the resource tree; pictures go to its assets/img/...
    std::filesystem::path state_dir; ///< where fingerprints of made pictures are kept
    std::filesystem::path font_dir;
    unsigned jobs = 1;
};

struct BuildReport {
    std::size_t rendered = 0;
    std::size_t unchanged = 0;
    std::size_t removed = 0;         ///< files of pictures no longer asked for
    std::vector<std::string> errors; ///< one line per picture that failed
};

/// Renders every picture whose fingerprint changed or whose files are missing, at 1x, 2x
/// and 4x, on `jobs` threads, and removes the files of pictures an earlier build made that
/// are no longer asked for.
BuildReport build_pictures(const std::vector<Picture>& pictures, const BuildOptions& options);

/// One PNG with every picture at 1x and its name, grouped; fails when a picture file is
/// missing.
void write_contact_sheet(const std::vector<Picture>& pictures,
                         const std::filesystem::path& resources,
                         const std::filesystem::path& font_dir, const std::filesystem::path& sheet);

/// The signatures of the content photos, read from their 1x files in the resource tree.
std::vector<NamedSignature> content_signatures(const CollectedPictures& collected,
                                               const std::filesystem::path& resources);

} // namespace tools::art
