#include "platform/render/sdl_painter.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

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
    const std::vector<int> indices = triangulate(points);
    if (indices.empty())
        return;
    const SDL_Color color = to_sdl(c);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const Point p : points)
        v.push_back(vertex(t, p, color));
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlPainter::stroke_polyline(const Transform& t, std::span<const Point> points, float width,
                                 Color c) {
    if (points.size() < 2)
        return;
    const SDL_Color color = to_sdl(c);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const float half = width / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0)
            continue;
        const float nx = -dy / len * half, ny = dx / len * half;
        const int base = static_cast<int>(v.size());
        v.push_back(vertex(t, {a.x + nx, a.y + ny}, color));
        v.push_back(vertex(t, {b.x + nx, b.y + ny}, color));
        v.push_back(vertex(t, {b.x - nx, b.y - ny}, color));
        v.push_back(vertex(t, {a.x - nx, a.y - ny}, color));
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!v.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }
    // Round the joins so thick lines do not show notches at their bends.
    if (width * t.scale_x() >= 3) {
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            fill_circle(t, points[i], half, c);
    }
}

void SdlPainter::fill_circle(const Transform& t, Point centre, float radius, Color c) {
    const SDL_Color color = to_sdl(c);
    const int segments = std::clamp(static_cast<int>(radius * t.scale_x()), 8, 48);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back(vertex(t, centre, color));
    for (int i = 0; i <= segments; ++i) {
        const float a =
            static_cast<float>(i) / static_cast<float>(segments) * 2 * static_cast<float>(M_PI);
        v.push_back(
            vertex(t, {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, color));
        if (i > 0)
            idx.insert(idx.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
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
