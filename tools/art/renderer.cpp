/*
 * Turns a Picture into pixels and writes them to disk. render rasterises the SVG at the asked
 * scale, copies it onto a transparent canvas and lays the labels over it; save then flattens the
 * surface for JPEG or writes it as PNG. The three font faces are shared state: font() changes a
 * face's size in place, so the last call decides how that face measures and draws.
 */
#include "renderer.hpp"

#include <SDL_image.h>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tools::art {
namespace {

// Labels are measured at this many pixels per point, so that fitting does not depend on
// the scale being rendered and all three scales break lines alike.
constexpr double measure_factor = 4.0;

} // namespace

Renderer::Renderer(const std::filesystem::path& font_dir) {
    for (const auto face : {FontFace::Regular, FontFace::Bold, FontFace::Italic}) {
        const auto file = font_dir / font_file(face);
        // The opening size of 16 does not matter, since font() sets a size before a face is used.
        FontPtr font(TTF_OpenFont(file.c_str(), 16));
        if (!font)
            throw std::runtime_error("cannot open font " + file.string() + ": " + TTF_GetError() +
                                     " (is the `fonts` target built?)");
        fonts_[static_cast<std::size_t>(face)] = std::move(font);
    }
}

// Returns a pointer still owned by fonts_, its size valid until the next call for the same face.
// Sizes are rounded to whole pixels: 9.3 points at the measuring factor 4 is 37.2, set as 37.
TTF_Font* Renderer::font(FontFace face, double pixel_size) {
    TTF_Font* font = fonts_[static_cast<std::size_t>(face)].get();
    // TTF sizes are points at 72 dpi, that is pixels.
    if (TTF_SetFontSize(font, static_cast<int>(std::lround(pixel_size))) != 0)
        throw std::runtime_error(std::string("TTF_SetFontSize: ") + TTF_GetError());
    return font;
}

TextMetrics Renderer::metrics() {
    // Both functions capture this, so the metrics must not outlive the renderer, and calling them
    // resizes its faces.
    return TextMetrics{
        [this](std::string_view text, FontFace face, double size) {
            int width = 0;
            int height = 0;
            const std::string copy(text);
            TTF_SizeUTF8(font(face, size * measure_factor), copy.c_str(), &width, &height);
            return width / measure_factor;
        },
        [this](FontFace face, double size) {
            return TTF_FontHeight(font(face, size * measure_factor)) / measure_factor;
        }};
}

void Renderer::draw_label(SDL_Surface* target, const Label& label, int factor,
                          const std::string& where) {
    // Fitting measures through the same faces, so the drawing size has to be set after it, or the
    // text would come out at a measuring size.
    const auto fitted = fit_label(label, metrics());
    if (!fitted)
        throw std::runtime_error(where + ": label \"" + label.text +
                                 "\" does not fit its box even at its smallest size");
    TTF_Font* face = font(label.face, fitted->size * factor);
    const int line_height = TTF_FontHeight(face);
    const int total = line_height * static_cast<int>(fitted->lines.size());
    // Centres the block of lines on the box's middle: y 9, height 24 and factor 2 give 42, and one
    // line of 40 pixels then starts at 22.
    int y = static_cast<int>(std::lround((label.box.y + label.box.h / 2) * factor)) - total / 2;
    const SDL_Color colour{label.colour.r, label.colour.g, label.colour.b, label.colour.a};
    for (const auto& line : fitted->lines) {
        SurfacePtr text(TTF_RenderUTF8_Blended(face, line.c_str(), colour));
        if (!text)
            throw std::runtime_error(where + ": cannot render \"" + line + "\": " + TTF_GetError());
        SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
        const int x =
            label.centred
                ? static_cast<int>(std::lround((label.box.x + label.box.w / 2) * factor)) -
                      text->w / 2
                : static_cast<int>(std::lround(label.box.x * factor));
        SDL_Rect place{x, y, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, target, &place);
        y += line_height;
    }
}

SurfacePtr Renderer::render(const Picture& picture, int factor) {
    const int width = static_cast<int>(std::lround(picture.width * factor));
    const int height = static_cast<int>(std::lround(picture.height * factor));
    // The stream reads picture.svg's memory without a copy. The loader leaves it open, so it is
    // closed before the check, which covers failure as well.
    SDL_RWops* source =
        SDL_RWFromConstMem(picture.svg.data(), static_cast<int>(picture.svg.size()));
    SurfacePtr drawn(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!drawn)
        throw std::runtime_error(picture.path + ": SVG did not load: " + IMG_GetError());
    // The loader keeps the aspect ratio; the picture is drawn into exactly its size.
    SurfacePtr canvas = make_surface(width, height);
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    // Copies colour and alpha as they are. Blending onto the clear canvas would turn half-clear
    // red (255, 0, 0, 128) into about (128, 0, 0, 128) and darken soft edges.
    SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
    SDL_Rect whole{0, 0, width, height};
    if (drawn->w == width && drawn->h == height)
        SDL_BlitSurface(drawn.get(), nullptr, canvas.get(), nullptr);
    else
        SDL_BlitScaled(drawn.get(), nullptr, canvas.get(), &whole);
    for (const auto& label : picture.labels)
        draw_label(canvas.get(), label, factor, picture.path);
    return canvas;
}

void Renderer::save(const Picture& picture, SDL_Surface* surface,
                    const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    auto temporary = file;
    temporary += ".tmp";
    int result = 0;
    // The format follows picture.path, not the name being written, which ends in .tmp.
    if (picture.is_jpeg()) {
        SurfacePtr flat = make_surface(surface->w, surface->h);
        SDL_FillRect(
            flat.get(), nullptr,
            SDL_MapRGBA(flat->format, picture.matte.r, picture.matte.g, picture.matte.b, 255));
        // JPEG has no alpha, so the surface is blended over the matte; it keeps this blend mode
        // afterwards.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(surface, nullptr, flat.get(), nullptr);
        result = IMG_SaveJPG(flat.get(), temporary.c_str(), 90);
    } else {
        result = IMG_SavePNG(surface, temporary.c_str());
    }
    if (result != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
        throw std::runtime_error("cannot move " + temporary.string() + " to " + file.string() +
                                 ": " + error.message());
}

} // namespace tools::art
