#pragma once
// What display objects need of a renderer to draw themselves. The render layer implements
// it on SDL_Renderer; objects describe shapes in their own coordinates plus a transform.

#include "platform/display/geometry.hpp"

#include <memory>
#include <span>

struct SDL_Surface;

namespace platform::display {

/// A renderer's texture of some pixels, kept by whoever owns the pixels. Opaque here.
struct TextureSlot {
    std::shared_ptr<void> texture;
    const void* owner = nullptr;
    unsigned generation = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    /// Pixels per content point of the target.
    [[nodiscard]] virtual float pixel_scale() const = 0;

    virtual void fill_rect(const Transform& to_root, const Rect& rect, Color color) = 0;
    virtual void stroke_rect(const Transform& to_root, const Rect& rect, float width,
                             Color color) = 0;
    /// Draws a surface stretched over `rect`; `tint` multiplies its colours. The texture made
    /// from it is kept in `slot` and made again only when `generation` changes.
    virtual void draw_surface(const Transform& to_root, const Rect& rect, SDL_Surface& surface,
                              TextureSlot& slot, unsigned generation, Color tint) = 0;
    /// A convex or concave simple polygon, filled (triangulated by the painter).
    virtual void fill_polygon(const Transform& to_root, std::span<const Point> points,
                              Color color) = 0;
    /// A polyline of the given width in content points, with round-ish joins.
    virtual void stroke_polyline(const Transform& to_root, std::span<const Point> points,
                                 float width, Color color) = 0;
    virtual void fill_circle(const Transform& to_root, Point centre, float radius, Color color) = 0;

    /// Restricts drawing to `rect` (in the coordinates of `to_root`) until the matching pop.
    virtual void push_clip(const Transform& to_root, const Rect& rect) = 0;
    virtual void pop_clip() = 0;
    /// Whether a shape over `rect` (in the coordinates of `to_root`) could show at all; a text
    /// or picture that could not is neither rasterised nor decoded.
    [[nodiscard]] virtual bool may_show(const Transform& /*to_root*/, const Rect& /*rect*/) const {
        return true;
    }
};

} // namespace platform::display
