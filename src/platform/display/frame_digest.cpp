#include "platform/display/frame_digest.hpp"

#include "platform/display/clip_stack.hpp"
#include "platform/display/painter.hpp"

#include <SDL.h>
#include <span>

namespace platform::display {

namespace {

// FNV-1a over the bytes of each argument: fast, and a miss only costs one frame drawn.
class DigestPainter final : public display::Painter {
public:
    DigestPainter(float scale, Rect target) : scale_(scale), clips_(target) {}

    [[nodiscard]] std::uint64_t value() const { return hash_; }
    [[nodiscard]] float pixel_scale() const override { return scale_; }

    void fill_rect(const Transform& to_root, const Rect& rect, Color color) override {
        mix(1, to_root, rect, color);
    }
    void stroke_rect(const Transform& to_root, const Rect& rect, float width,
                     Color color) override {
        mix(2, to_root, rect, width, color);
    }
    void draw_surface(const Transform& to_root, const Rect& rect, SDL_Surface& surface,
                      display::TextureSlot& /*slot*/, unsigned generation, Color tint) override {
        // A surface is known by its address and generation: whoever changes its pixels
        // moves the generation on, as the texture made from it depends on that too.
        const void* pixels = &surface;
        mix(3, to_root, rect, pixels, generation, tint);
    }
    void fill_polygon(const Transform& to_root, std::span<const Point> points,
                      Color color) override {
        mix(4, to_root, color, points.size());
        add(points.data(), points.size_bytes());
    }
    void stroke_polyline(const Transform& to_root, std::span<const Point> points, float width,
                         Color color) override {
        mix(5, to_root, width, color, points.size());
        add(points.data(), points.size_bytes());
    }
    void fill_circle(const Transform& to_root, Point centre, float radius, Color color) override {
        mix(6, to_root, centre, radius, color);
    }
    // The clips are followed as the painter that draws follows them, so that what lies out of
    // sight counts as little here as it shows there.
    void push_clip(const Transform& to_root, const Rect& rect) override {
        mix(7, to_root, rect);
        clips_.push(to_root, rect);
    }
    void pop_clip() override {
        mix(8);
        clips_.pop();
    }
    [[nodiscard]] bool may_show(const Transform& to_root, const Rect& rect) const override {
        return clips_.meets(to_root, rect);
    }

private:
    template <typename... Values> void mix(int op, const Values&... values) {
        add(&op, sizeof op);
        (add(&values, sizeof values), ...);
    }
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ULL;
        }
    }

    float scale_;
    display::ClipStack clips_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t frame_digest(const display::Stage& stage) {
    const int size[2] = {stage.window_width(), stage.window_height()};
    DigestPainter painter(stage.scale(),
                          {0, 0, static_cast<float>(size[0]), static_cast<float>(size[1])});
    const Color background = stage.background;
    painter.fill_rect({}, {}, background);
    painter.fill_rect({}, {static_cast<float>(size[0]), static_cast<float>(size[1]), 0, 0}, {});
    const auto& root = stage.root();
    if (root.visible)
        root.draw(painter, stage.content_to_window().compose(root.local_transform()), 1);
    return painter.value();
}

void ready_to_show(const display::Stage& stage, const display::Group& view) {
    DigestPainter painter(stage.scale(), {0, 0, static_cast<float>(stage.window_width()),
                                          static_cast<float>(stage.window_height())});
    const Group* parent = view.parent();
    const Transform at_rest = parent != nullptr ? parent->world_transform() : Transform{};
    view.draw(painter, stage.content_to_window().compose(at_rest), 1);
}

} // namespace platform::display
