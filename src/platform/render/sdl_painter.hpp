#pragma once
// The painter on an SDL_Renderer: every shape becomes triangles for SDL_RenderGeometry, so
// rotation, scale and alpha apply uniformly.

#include "platform/display/clip_stack.hpp"
#include "platform/display/painter.hpp"

#include <SDL_render.h>
#include <memory>
#include <vector>

namespace platform::render {

class SdlPainter final : public display::Painter {
public:
    /// `target`: the whole target in pixels. `software`: SDL rasterises on the processor,
    /// testing every pixel of a triangle's bounds, so large triangles are cut first (a GPU
    /// does without).
    SdlPainter(SDL_Renderer* renderer, float pixel_scale, std::weak_ptr<int> renderer_life,
               display::Rect target, bool software)
        : renderer_(renderer), scale_(pixel_scale), life_(std::move(renderer_life)), clips_(target),
          software_(software) {}

    [[nodiscard]] float pixel_scale() const override { return scale_; }
    void fill_rect(const display::Transform& t, const display::Rect& r, display::Color c) override;
    void stroke_rect(const display::Transform& t, const display::Rect& r, float width,
                     display::Color c) override;
    void draw_surface(const display::Transform& t, const display::Rect& r, SDL_Surface& surface,
                      display::TextureSlot& slot, unsigned generation,
                      display::Color tint) override;
    void fill_polygon(const display::Transform& t, std::span<const display::Point> points,
                      display::Color c) override;
    void stroke_polyline(const display::Transform& t, std::span<const display::Point> points,
                         float width, display::Color c) override;
    void fill_circle(const display::Transform& t, display::Point centre, float radius,
                     display::Color c) override;
    void push_clip(const display::Transform& t, const display::Rect& r) override;
    void pop_clip() override;
    [[nodiscard]] bool may_show(const display::Transform& t,
                                const display::Rect& r) const override {
        return clips_.meets(t, r);
    }

private:
    // A shape is gathered into the vertices and indices below (kept from shape to shape, so
    // that drawing allocates little) and handed to the renderer in one call.
    void start_shape();
    void flush_shape();
    void add_disc(const display::Transform& t, display::Point centre, float radius,
                  SDL_Color color);
    [[nodiscard]] display::Rect bounds_of_vertices() const;
    // Cuts the triangles gathered to `area` (target pixels), and the slender ones into bands;
    // they are of one colour.
    void cut_to(const display::Rect& area);

    SDL_Renderer* renderer_;
    float scale_;
    std::weak_ptr<int> life_;
    display::ClipStack clips_;
    bool software_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The pieces of a shape being cut, and room to cut in.
    std::vector<SDL_FPoint> pieces_;
    std::vector<std::size_t> piece_ends_;
    std::vector<SDL_FPoint> polygon_;
    std::vector<SDL_FPoint> band_;
    std::vector<SDL_FPoint> spare_;
    std::vector<SDL_Vertex> cut_vertices_;
    std::vector<int> cut_indices_;
};

/// Splits a simple polygon into triangles (ear clipping); indices into `points`.
std::vector<int> triangulate(std::span<const display::Point> points);

} // namespace platform::render
