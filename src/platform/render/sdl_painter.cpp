#include "platform/render/sdl_painter.hpp"

#include "platform/render/polygon_cut.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::render {

using display::Color;
using display::Point;
using display::Rect;
using display::Transform;

namespace {

SDL_Color to_sdl(Color c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Vertex vertex(const Transform& t, Point p, SDL_Color color, float u = 0, float v = 0) {
    const Point q = t.apply(p);
    return SDL_Vertex{{q.x, q.y}, color, {u, v}};
}

float cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The larger of the transform's two scales: a length in content points spans at most this
// many pixels.
float largest_scale(const Transform& t) {
    return std::max(std::sqrt(t.a * t.a + t.b * t.b), std::sqrt(t.c * t.c + t.d * t.d));
}

// Bands across a shape of slender triangles, in pixels; the bounds below which a shape is
// drawn as it is, in square pixels; and the pixels to spare around the clip.
constexpr float band_px = 16;
constexpr float small_shape_px2 = 64 * 64;
constexpr float clip_margin_px = 2;

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool inside_triangle(Point p, Point a, Point b, Point c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

} // namespace

std::vector<int> triangulate(std::span<const Point> points) {
    std::vector<int> result;
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return result;
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ring[static_cast<std::size_t>(i)] = i;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = points[static_cast<std::size_t>(i)],
                    b = points[static_cast<std::size_t>((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
    }
    const float orientation = area >= 0 ? 1.0f : -1.0f;
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                      ic = ring[(i + 1) % ring.size()];
            const Point a = points[static_cast<std::size_t>(ia)],
                        b = points[static_cast<std::size_t>(ib)],
                        c = points[static_cast<std::size_t>(ic)];
            if (cross(a, b, c) * orientation <= 0)
                continue; // reflex corner
            bool empty = true;
            for (const int other : ring) {
                if (other == ia || other == ib || other == ic)
                    continue;
                if (inside_triangle(points[static_cast<std::size_t>(other)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // degenerate input: draw what was found
    }
    if (ring.size() == 3)
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

void SdlPainter::fill_rect(const Transform& t, const Rect& r, Color c) {
    const SDL_Color color = to_sdl(c);
    const SDL_Vertex v[4] = {vertex(t, {r.x, r.y}, color), vertex(t, {r.right(), r.y}, color),
                             vertex(t, {r.right(), r.bottom()}, color),
                             vertex(t, {r.x, r.bottom()}, color)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlPainter::stroke_rect(const Transform& t, const Rect& r, float width, Color c) {
    fill_rect(t, {r.x, r.y, r.width, width}, c);
    fill_rect(t, {r.x, r.bottom() - width, r.width, width}, c);
    fill_rect(t, {r.x, r.y + width, width, r.height - 2 * width}, c);
    fill_rect(t, {r.right() - width, r.y + width, width, r.height - 2 * width}, c);
}

void SdlPainter::draw_surface(const Transform& t, const Rect& r, SDL_Surface& surface,
                              display::TextureSlot& slot, unsigned generation, Color tint) {
    if (!slot.texture || slot.owner != renderer_ || slot.generation != generation) {
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, &surface);
        if (made == nullptr)
            return;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        std::weak_ptr<int> life = life_;
        slot.texture = std::shared_ptr<void>(made, [life](void* texture) {
            if (!life.expired())
                SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
        });
        slot.owner = renderer_;
        slot.generation = generation;
    }
    auto* texture = static_cast<SDL_Texture*>(slot.texture.get());
    const SDL_Color color = to_sdl(tint);
    const SDL_Vertex v[4] = {
        vertex(t, {r.x, r.y}, color, 0, 0), vertex(t, {r.right(), r.y}, color, 1, 0),
        vertex(t, {r.right(), r.bottom()}, color, 1, 1), vertex(t, {r.x, r.bottom()}, color, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SdlPainter::fill_polygon(const Transform& t, std::span<const Point> points, Color c) {
    if (points.size() < 3)
        return;
    const SDL_Color color = to_sdl(c);
    start_shape();
    for (const Point p : points)
        vertices_.push_back(vertex(t, p, color));
    // A polygon wholly out of sight (a park of a map panned away) is not even triangulated.
    if (!clips_.meets_pixels(bounds_of_vertices()))
        return;
    const std::vector<int> triangles = triangulate(points);
    indices_.assign(triangles.begin(), triangles.end());
    flush_shape();
}

void SdlPainter::stroke_polyline(const Transform& t, std::span<const Point> points, float width,
                                 Color c) {
    if (points.size() < 2)
        return;
    const SDL_Color color = to_sdl(c);
    const float half = width / 2;
    // How far the line's edge lies from its centre line, in pixels.
    const float reach = half * largest_scale(t);
    // Round joins where a thick line bends, so that it shows no notch there. A bend whose
    // notch would be narrower than a quarter pixel needs none: a street is drawn through
    // many points in a straight line.
    const bool round_joins = width * t.scale_x() >= 3;
    const float least_bend = std::min(1.0f, 0.25f / std::max(reach, 0.25f));
    start_shape();
    std::optional<Point> previous_direction;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0)
            continue;
        const Point direction{dx / len, dy / len};
        const Point from = t.apply(a), to = t.apply(b);
        // A segment and the join at its start lie within `reach` of the segment: what lies
        // wholly outside the clip (most of a city's streets, close in) is left out.
        const bool shows = clips_.meets_pixels(
            {std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
             std::abs(to.x - from.x) + 2 * reach, std::abs(to.y - from.y) + 2 * reach});
        if (shows && round_joins && previous_direction) {
            const float sine =
                std::abs(previous_direction->x * direction.y - previous_direction->y * direction.x);
            const float cosine =
                previous_direction->x * direction.x + previous_direction->y * direction.y;
            if (sine >= least_bend || cosine < 0)
                add_disc(t, a, half, color);
        }
        previous_direction = direction;
        if (!shows)
            continue;
        const float nx = -direction.y * half, ny = direction.x * half;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(vertex(t, {a.x + nx, a.y + ny}, color));
        vertices_.push_back(vertex(t, {b.x + nx, b.y + ny}, color));
        vertices_.push_back(vertex(t, {b.x - nx, b.y - ny}, color));
        vertices_.push_back(vertex(t, {a.x - nx, a.y - ny}, color));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    flush_shape();
}

void SdlPainter::fill_circle(const Transform& t, Point centre, float radius, Color c) {
    const float reach = radius * largest_scale(t);
    const Point at = t.apply(centre);
    if (!clips_.meets_pixels({at.x - reach, at.y - reach, 2 * reach, 2 * reach}))
        return;
    start_shape();
    add_disc(t, centre, radius, to_sdl(c));
    flush_shape();
}

void SdlPainter::add_disc(const Transform& t, Point centre, float radius, SDL_Color color) {
    const int segments = std::clamp(static_cast<int>(radius * t.scale_x()), 8, 48);
    const int middle = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(t, centre, color));
    for (int i = 0; i <= segments; ++i) {
        const float a =
            static_cast<float>(i) / static_cast<float>(segments) * 2 * static_cast<float>(M_PI);
        vertices_.push_back(
            vertex(t, {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, color));
        if (i > 0)
            indices_.insert(indices_.end(), {middle, middle + i, middle + i + 1});
    }
}

void SdlPainter::start_shape() {
    vertices_.clear();
    indices_.clear();
}

void SdlPainter::flush_shape() {
    if (indices_.empty())
        return;
    // SDL's software rasteriser tests every pixel of a triangle's bounds that lies within the
    // clip. A triangle far larger than the clip (a city's land seen close up) then costs the
    // whole clip, and a long slender one (a sliver of a coastline's triangulation) its whole
    // bounding box. Such shapes are cut to the clip first, with pixels to spare so that the
    // renderer's own clip still decides the pixels at its edge. A small shape costs little
    // either way, and a GPU does not care.
    if (software_) {
        const Rect clip = clips_.area();
        const Rect area{clip.x - clip_margin_px, clip.y - clip_margin_px,
                        clip.width + 2 * clip_margin_px, clip.height + 2 * clip_margin_px};
        const Rect bounds = bounds_of_vertices();
        if (!contains(area, bounds) || bounds.width * bounds.height > small_shape_px2)
            cut_to(area);
        if (indices_.empty())
            return;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlPainter::cut_to(const Rect& area) {
    const SDL_Color color = vertices_.front().color;
    // Each triangle cut to the area first, the pieces kept one after another.
    pieces_.clear();
    piece_ends_.clear();
    float covered = 0, boxes = 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        polygon_.clear();
        for (std::size_t k = 0; k < 3; ++k)
            polygon_.push_back(vertices_[static_cast<std::size_t>(indices_[i + k])].position);
        if (!contains(area, bounds_of(polygon_)))
            cut_to_rect(polygon_, area, spare_);
        if (polygon_.size() < 3)
            continue;
        const Rect box = bounds_of(polygon_);
        covered += area_of(polygon_);
        boxes += box.width * box.height;
        pieces_.insert(pieces_.end(), polygon_.begin(), polygon_.end());
        piece_ends_.push_back(pieces_.size());
    }
    // A shape whose triangles' bounds far exceed what they cover is cut into bands across the
    // area as well, every triangle at the same lines, so that the edges they share are cut at
    // the same points.
    const bool banded = boxes > 2 * covered + small_shape_px2;
    cut_vertices_.clear();
    cut_indices_.clear();
    const auto keep = [&](const Cut& polygon) {
        if (polygon.size() < 3)
            return;
        const int base = static_cast<int>(cut_vertices_.size());
        for (const SDL_FPoint& p : polygon)
            cut_vertices_.push_back(SDL_Vertex{p, color, {0, 0}});
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
            cut_indices_.insert(cut_indices_.end(), {base, base + k, base + k + 1});
    };
    std::size_t start = 0;
    for (const std::size_t end : piece_ends_) {
        polygon_.assign(pieces_.begin() + static_cast<std::ptrdiff_t>(start),
                        pieces_.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
        if (!banded) {
            keep(polygon_);
            continue;
        }
        const Rect box = bounds_of(polygon_);
        for (float top = std::floor(box.y / band_px) * band_px; top < box.bottom();
             top += band_px) {
            band_ = polygon_;
            cut_to_rect(band_, {area.x, top, area.width, band_px}, spare_);
            keep(band_);
        }
    }
    std::swap(vertices_, cut_vertices_);
    std::swap(indices_, cut_indices_);
}

Rect SdlPainter::bounds_of_vertices() const {
    float left = vertices_.front().position.x, right = left;
    float top = vertices_.front().position.y, bottom = top;
    for (const SDL_Vertex& v : vertices_) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    return {left, top, right - left, bottom - top};
}

void SdlPainter::push_clip(const Transform& t, const Rect& r) {
    const Rect clip = clips_.push(t, r);
    const SDL_Rect rect{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                        static_cast<int>(std::ceil(clip.width)),
                        static_cast<int>(std::ceil(clip.height))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::pop_clip() {
    clips_.pop();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clips_.innermost();
    const SDL_Rect rect{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                        static_cast<int>(std::ceil(clip.width)),
                        static_cast<int>(std::ceil(clip.height))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

} // namespace platform::render
