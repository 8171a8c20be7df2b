#pragma once
// How alike two pictures look, coarse enough that a recoloured, shifted or mirrored copy of
// one drawing still counts as alike.

#include <SDL.h>
#include <string>
#include <vector>

namespace tools::art {

/// A picture reduced to what the eye takes in at a glance: a grid of mean grey levels and a
/// grid of edge strengths, each also taken mirrored left to right.
struct PictureSignature {
    std::vector<float> grey, grey_mirrored;
    std::vector<float> edges, edges_mirrored;
};

PictureSignature signature_of(SDL_Surface* picture);

/// Pearson correlations in [-1, 1] of the two grids, the better of plain and mirrored.
struct Likeness {
    double grey = 0;
    double edges = 0;
};
Likeness likeness(const PictureSignature& a, const PictureSignature& b);

/// Above either limit two pictures are alike. Calibrated on the pictures of an earlier build
/// that drew one motif for many places (the art README gives the figures).
struct LikenessLimits {
    double grey = 0.95;
    double edges = 0.50;
};

struct AlikePair {
    std::string first, second;
    Likeness likeness;
};

struct NamedSignature {
    std::string name;
    PictureSignature signature;
};

/// Every pair above a limit, most alike first.
std::vector<AlikePair> alike_pairs(const std::vector<NamedSignature>& pictures,
                                   const LikenessLimits& limits);

/// Every pair with its likeness, most alike first (for calibrating the limits).
std::vector<AlikePair> all_pairs(const std::vector<NamedSignature>& pictures);

} // namespace tools::art
