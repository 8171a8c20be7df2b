#pragma once
// Rasterises pictures: SVG through SDL_image, labels through SDL_ttf.

#include "label_fit.hpp"
#include "picture.hpp"
#include "sdl_handles.hpp"

#include <array>
#include <filesystem>

namespace tools::art {

/// One per thread: it owns its own faces, because FreeType faces must not be shared
/// between threads. Construct and destroy renderers on the thread that owns the
/// SdlSession; use each one from one thread at a time.
class Renderer {
public:
    explicit Renderer(const std::filesystem::path& font_dir);

    /// The picture at `factor` times its point size. Throws with the picture's path when
    /// the SVG does not parse or a label does not fit.
    SurfacePtr render(const Picture& picture, int factor);

    /// Writes PNG or JPEG after the name's extension, through a temporary file renamed over
    /// the old one, so an interrupted build leaves no half-written picture.
    static void save(const Picture& picture, SDL_Surface* surface,
                     const std::filesystem::path& file);

    /// Metrics measured with this renderer's faces.
    TextMetrics metrics();

private:
    TTF_Font* font(FontFace face, double pixel_size);
    void draw_label(SDL_Surface* target, const Label& label, int factor, const std::string& where);

    std::array<FontPtr, 3> fonts_;
};

} // namespace tools::art
