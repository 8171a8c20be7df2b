#include "likeness.hpp"

#include "sdl_handles.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools::art {
namespace {

// The grey grid is coarse (a cell is about a tenth of the picture's height); edges are found
// on a finer grid and then pooled, so a shift of a few points changes little.
constexpr int grey_columns = 24, grey_rows = 16;
constexpr int fine_columns = 60, fine_rows = 40;
constexpr int pool = 2;
constexpr int edge_columns = fine_columns / pool, edge_rows = fine_rows / pool;
// Edge grids are compared at every offset up to this many cells across (one down or up), so
// a drawing moved sideways by a tenth of the picture is still found.
constexpr int shift_columns = 3, shift_rows = 1;
constexpr int blur = 2;

std::vector<float> block_means(const std::vector<float>& luma, int width, int height, int columns,
                               int rows) {
    std::vector<float> sums(static_cast<std::size_t>(columns * rows), 0.0f);
    std::vector<int> counts(sums.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto cell =
                static_cast<std::size_t>((y * rows / height) * columns + x * columns / width);
            sums[cell] += luma[static_cast<std::size_t>(y * width + x)];
            ++counts[cell];
        }
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] /= static_cast<float>(std::max(counts[i], 1));
    return sums;
}

std::vector<float> mirrored(const std::vector<float>& grid, int columns, int rows) {
    std::vector<float> flipped(grid.size());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            flipped[static_cast<std::size_t>(y * columns + x)] =
                grid[static_cast<std::size_t>(y * columns + columns - 1 - x)];
    return flipped;
}

// Sobel magnitude on the fine grid, pooled `pool` x `pool`.
std::vector<float> edge_grid(const std::vector<float>& fine) {
    const auto at = [&](int x, int y) {
        x = std::clamp(x, 0, fine_columns - 1);
        y = std::clamp(y, 0, fine_rows - 1);
        return fine[static_cast<std::size_t>(y * fine_columns + x)];
    };
    std::vector<float> magnitude(fine.size());
    for (int y = 0; y < fine_rows; ++y)
        for (int x = 0; x < fine_columns; ++x) {
            const float gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                             (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const float gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                             (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            magnitude[static_cast<std::size_t>(y * fine_columns + x)] =
                std::sqrt(gx * gx + gy * gy);
        }
    // Ranks, not magnitudes: a night and a noon picture of one drawing have edges in the same
    // places but of very different strength.
    std::vector<std::size_t> order(magnitude.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return magnitude[a] < magnitude[b]; });
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        magnitude[order[rank]] = static_cast<float>(rank);
    std::vector<float> pooled(static_cast<std::size_t>(edge_columns * edge_rows), 0.0f);
    for (int y = 0; y < fine_rows; ++y)
        for (int x = 0; x < fine_columns; ++x)
            pooled[static_cast<std::size_t>((y / pool) * edge_columns + x / pool)] +=
                magnitude[static_cast<std::size_t>(y * fine_columns + x)];
    // Less the neighbourhood's mean: what is left is where the edges are, not the layout
    // every street scene shares (a quiet sky over a busy ground).
    std::vector<float> detail(pooled.size());
    for (int y = 0; y < edge_rows; ++y)
        for (int x = 0; x < edge_columns; ++x) {
            float sum = 0;
            for (int dy = -blur; dy <= blur; ++dy)
                for (int dx = -blur; dx <= blur; ++dx)
                    sum += pooled[static_cast<std::size_t>(
                        std::clamp(y + dy, 0, edge_rows - 1) * edge_columns +
                        std::clamp(x + dx, 0, edge_columns - 1))];
            detail[static_cast<std::size_t>(y * edge_columns + x)] =
                pooled[static_cast<std::size_t>(y * edge_columns + x)] -
                sum / static_cast<float>((2 * blur + 1) * (2 * blur + 1));
        }
    return detail;
}

// The correlation of the overlap of grid `a` and grid `b` moved by (dx, dy) cells.
double correlation(const std::vector<float>& a, const std::vector<float>& b, int columns, int rows,
                   int dx = 0, int dy = 0) {
    double n = 0, mean_a = 0, mean_b = 0;
    const auto each = [&](auto&& visit) {
        for (int y = std::max(0, dy); y < rows + std::min(0, dy); ++y)
            for (int x = std::max(0, dx); x < columns + std::min(0, dx); ++x)
                visit(a[static_cast<std::size_t>(y * columns + x)],
                      b[static_cast<std::size_t>((y - dy) * columns + x - dx)]);
    };
    each([&](float va, float vb) {
        mean_a += va;
        mean_b += vb;
        ++n;
    });
    mean_a /= n;
    mean_b /= n;
    double ab = 0, aa = 0, bb = 0;
    each([&](float va, float vb) {
        const double da = va - mean_a, db = vb - mean_b;
        ab += da * db;
        aa += da * da;
        bb += db * db;
    });
    // Two flat pictures are alike; a flat one and a drawn one are not.
    if (aa < 1e-9 || bb < 1e-9)
        return aa < 1e-9 && bb < 1e-9 ? 1.0 : 0.0;
    return ab / std::sqrt(aa * bb);
}

} // namespace

PictureSignature signature_of(SDL_Surface* picture) {
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        throw std::runtime_error(std::string("cannot read a picture's pixels: ") + SDL_GetError());
    const int width = rgba->w, height = rgba->h;
    if (width < fine_columns || height < fine_rows)
        throw std::runtime_error("picture too small to compare");
    std::vector<float> luma(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + 4 * x;
            luma[static_cast<std::size_t>(y * width + x)] =
                (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        }
    }
    PictureSignature signature;
    signature.grey = block_means(luma, width, height, grey_columns, grey_rows);
    signature.grey_mirrored = mirrored(signature.grey, grey_columns, grey_rows);
    const auto fine = block_means(luma, width, height, fine_columns, fine_rows);
    signature.edges = edge_grid(fine);
    signature.edges_mirrored = edge_grid(mirrored(fine, fine_columns, fine_rows));
    return signature;
}

Likeness likeness(const PictureSignature& a, const PictureSignature& b) {
    Likeness found{std::max(correlation(a.grey, b.grey, grey_columns, grey_rows),
                            correlation(a.grey, b.grey_mirrored, grey_columns, grey_rows)),
                   -1.0};
    for (const auto* edges : {&b.edges, &b.edges_mirrored})
        for (int dy = -shift_rows; dy <= shift_rows; ++dy)
            for (int dx = -shift_columns; dx <= shift_columns; ++dx)
                found.edges = std::max(
                    found.edges, correlation(a.edges, *edges, edge_columns, edge_rows, dx, dy));
    return found;
}

std::vector<AlikePair> all_pairs(const std::vector<NamedSignature>& pictures) {
    std::vector<AlikePair> pairs;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            pairs.push_back({pictures[i].name, pictures[j].name,
                             likeness(pictures[i].signature, pictures[j].signature)});
    std::sort(pairs.begin(), pairs.end(), [](const AlikePair& a, const AlikePair& b) {
        return std::max(a.likeness.grey, a.likeness.edges) >
               std::max(b.likeness.grey, b.likeness.edges);
    });
    return pairs;
}

std::vector<AlikePair> alike_pairs(const std::vector<NamedSignature>& pictures,
                                   const LikenessLimits& limits) {
    auto pairs = all_pairs(pictures);
    std::erase_if(pairs, [&](const AlikePair& pair) {
        return pair.likeness.grey <= limits.grey && pair.likeness.edges <= limits.edges;
    });
    return pairs;
}

} // namespace tools::art
