// The SDL painter's shapes on a software target of their own: what reaches far out of the
// clip is cut to it and still covers what it should inside, and a thick line rounds its bends
// while a straight run of points draws as its two ends would.

#include "platform/render/polygon_cut.hpp"
#include "platform/render/sdl_painter.hpp"

#include <SDL.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::display::Color;
using platform::display::Point;
using platform::display::Rect;
using platform::display::Transform;
using platform::render::SdlPainter;

constexpr Color white{1, 1, 1, 1};

// A black software target, drawn on through an SdlPainter and read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                   SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer) {}

    void draw(const std::function<void(SdlPainter&)>& shapes) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_RenderClear(renderer_.get());
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        const auto life = std::make_shared<int>(0);
        SdlPainter painter(renderer_.get(), 1, life,
                           {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, true);
        shapes(painter);
        SDL_RenderFlush(renderer_.get());
    }
    [[nodiscard]] bool lit(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        return (reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFU) != 0;
    }
    [[nodiscard]] std::vector<bool> pixels() const {
        std::vector<bool> all;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                all.push_back(lit(x, y));
        return all;
    }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    int width_;
    int height_;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

TEST(CutToRect, KeepsWhatOfATriangleLiesWithinTheRectangle) {
    const Rect area{10, 0, 20, 20};
    struct Case {
        const char* what;
        platform::render::Cut corners;
        std::size_t corners_kept;
        double area_kept;
    };
    const Case cases[] = {
        {"inside", {{12, 2}, {28, 2}, {12, 18}}, 3, 128},
        {"outside", {{-50, 0}, {-40, 0}, {-50, 10}}, 0, 0},
        {"around the whole rectangle", {{-1e5f, -1e5f}, {1e5f, -1e5f}, {0, 1e5f}}, 4, 400},
        // Of the triangle (0,0) (20,0) (0,20), only x >= 10 is kept: (10,0) (20,0) (10,10).
        {"a corner reaching in", {{0, 0}, {20, 0}, {0, 20}}, 3, 50},
        // Across the rectangle, cut on three of its sides to (10,5) (30,5) (30,20) (10,20).
        {"across", {{0, 5}, {40, 5}, {20, 40}}, 4, 300},
    };
    for (const auto& c : cases) {
        const auto kept = platform::render::cut_to_rect(c.corners, area);
        EXPECT_EQ(kept.size(), c.corners_kept) << c.what;
        for (const SDL_FPoint& p : kept) {
            EXPECT_GE(p.x, area.x - 1e-3f) << c.what;
            EXPECT_LE(p.x, area.right() + 1e-3f) << c.what;
            EXPECT_GE(p.y, area.y - 1e-3f) << c.what;
            EXPECT_LE(p.y, area.bottom() + 1e-3f) << c.what;
        }
        EXPECT_NEAR(platform::render::area_of(kept), c.area_kept, 0.01) << c.what;
    }
}

// How far a point lies from the line through (-200, -97.3) and (300, 171.9).
float slant_distance(float x, float y) {
    const float dx = 500, dy = 171.9f + 97.3f;
    return std::abs((x + 200) * dy - (y + 97.3f) * dx) / std::hypot(dx, dy);
}

TEST(SdlPainter, ShapesFarLargerThanTheClipCoverWhatTheyShouldWithinIt) {
    Canvas canvas(120, 100);
    const Rect clip{20, 15, 80, 70};
    constexpr float far = 1e5f;
    struct Case {
        const char* what;
        std::function<void(SdlPainter&)> draw;
        // Whether the shape covers a pixel's centre, and how far that centre is from its
        // nearest edge (pixels on an edge may go either way).
        std::function<bool(float, float)> covers;
        std::function<float(float, float)> edge_distance;
    };
    // Land seen close up: the whole view but a bay reaching in from the left.
    const std::vector<Point> land{{-far, -far}, {far, -far}, {far, far}, {-far, far},
                                  {-far, 60},   {60, 60},    {60, 40},   {-far, 40}};
    const Case cases[] = {
        {"a polygon with a bay", [&](SdlPainter& p) { p.fill_polygon({}, land, white); },
         [](float x, float y) { return !(x < 60 && y > 40 && y < 60); },
         [](float x, float y) {
             return std::min(
                 {std::abs(y - 40), std::abs(y - 60), y > 40 && y < 60 ? std::abs(x - 60) : 99.0f});
         }},
        {"a thick line across",
         [&](SdlPainter& p) {
             const std::vector<Point> line{{-far, 30}, {0, 30}, {far, 30}};
             p.stroke_polyline({}, line, 10, white);
         },
         [](float, float y) { return y > 25 && y < 35; },
         [](float, float y) { return std::min(std::abs(y - 25), std::abs(y - 35)); }},
        // Slender triangles are cut into bands, and the two halves of the line meet along its
        // slanting diagonal without a crack.
        {"a thick line at a slant",
         [&](SdlPainter& p) {
             const std::vector<Point> line{{-200, -97.3f}, {300, 171.9f}};
             p.stroke_polyline({}, line, 12, white);
         },
         [](float x, float y) { return slant_distance(x, y) < 6; },
         [](float x, float y) { return std::abs(slant_distance(x, y) - 6); }},
        {"a circle around the clip",
         [&](SdlPainter& p) {
             p.fill_circle({}, {60, 50}, 5000, white);
         },
         [](float, float) { return true; }, [](float, float) { return 99.0f; }},
    };
    for (const auto& c : cases) {
        canvas.draw([&](SdlPainter& painter) {
            painter.push_clip({}, clip);
            c.draw(painter);
            painter.pop_clip();
        });
        int wrong = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                const bool in_clip = clip.contains({cx, cy});
                if (in_clip && c.edge_distance(cx, cy) < 1)
                    continue;
                wrong += canvas.lit(x, y) != (in_clip && c.covers(cx, cy)) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(SdlPainter, AThickLineRoundsItsBendsAndDrawsAStraightRunAsItsEnds) {
    Canvas canvas(100, 100);
    const auto draw_line = [&](std::vector<Point> points) {
        canvas.draw([&](SdlPainter& painter) { painter.stroke_polyline({}, points, 10, white); });
        return canvas.pixels();
    };
    EXPECT_EQ(draw_line({{10, 50}, {30, 50}, {31, 50}, {50, 50}, {90, 50}}),
              draw_line({{10, 50}, {90, 50}}));

    // Right, then down: the outer corner is round, neither notched nor square.
    draw_line({{20, 20}, {60, 20}, {60, 80}});
    EXPECT_TRUE(canvas.lit(62, 17)) << "within the bend's round join";
    EXPECT_FALSE(canvas.lit(64, 16)) << "beyond it, where a square corner would reach";
    EXPECT_TRUE(canvas.lit(40, 20));
    EXPECT_TRUE(canvas.lit(60, 50));
}

} // namespace
