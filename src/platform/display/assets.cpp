#include "platform/display/assets.hpp"

#include "platform/log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fstream>
#include <iterator>

namespace platform::display {

Bitmap::Bitmap(std::string path, std::filesystem::path file, float density)
    : path_(std::move(path)), file_(std::move(file)), density_(density) {}
Bitmap::~Bitmap() {
    SDL_FreeSurface(surface_);
}
SDL_Surface* Bitmap::surface() const {
    if (!tried_) {
        tried_ = true;
        // Kept as decoded: making the texture converts it to what the renderer wants, once.
        surface_ = IMG_Load(file_.c_str());
        if (surface_ == nullptr)
            log("cannot decode the picture " + file_.string() + ": " + IMG_GetError() +
                "; it is not drawn");
    }
    return surface_;
}
int Bitmap::pixel_width() const {
    const SDL_Surface* pixels = surface();
    return pixels != nullptr ? pixels->w : 0;
}
int Bitmap::pixel_height() const {
    const SDL_Surface* pixels = surface();
    return pixels != nullptr ? pixels->h : 0;
}

namespace {

std::shared_ptr<const std::vector<char>> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::make_shared<const std::vector<char>>();
    return std::make_shared<const std::vector<char>>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
}

} // namespace

Font::~Font() {
    if (TTF_WasInit() != 0)
        TTF_CloseFont(font_);
}

Assets::Assets(std::filesystem::path resource_dir, float display_scale)
    : resource_dir_(std::move(resource_dir)), display_scale_(display_scale) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log(std::string("text rendering unavailable: ") + TTF_GetError());
    }
}

Assets::~Assets() {
    bitmaps_.clear();
    fonts_.clear();
}

std::filesystem::path Assets::resolve_picture(const std::string& path) const {
    const std::filesystem::path base = resource_dir_ / path;
    const auto variant = [&](const char* suffix) {
        std::filesystem::path p = base;
        p.replace_filename(base.stem().string() + suffix + base.extension().string());
        return p;
    };
    std::error_code ignored;
    if (display_scale_ >= 3.0f) {
        if (auto p = variant("@4x"); std::filesystem::is_regular_file(p, ignored))
            return p;
    }
    if (display_scale_ >= 1.5f) {
        if (auto p = variant("@2x"); std::filesystem::is_regular_file(p, ignored))
            return p;
    }
    if (std::filesystem::is_regular_file(base, ignored))
        return base;
    // A resource tree packed for one display scale (the browser build keeps only "@2x") still
    // shows its pictures elsewhere: any variant there is, drawn at its own density.
    for (const char* suffix : {"@2x", "@4x"}) {
        if (auto p = variant(suffix); std::filesystem::is_regular_file(p, ignored))
            return p;
    }
    return {};
}

std::shared_ptr<const Bitmap> Assets::bitmap(const std::string& path) {
    if (const auto found = bitmaps_.find(path); found != bitmaps_.end())
        return found->second;
    std::shared_ptr<const Bitmap> result;
    if (auto file = resolve_picture(path); !file.empty()) {
        const std::string stem = file.stem().string();
        const float density = stem.ends_with("@4x") ? 4.0f : stem.ends_with("@2x") ? 2.0f : 1.0f;
        result = std::make_shared<const Bitmap>(path, std::move(file), density);
    }
    bitmaps_.emplace(path, result);
    return result;
}

std::shared_ptr<const Font> Assets::font(const std::string& face, int pixel_size) {
    const auto key = std::make_pair(face, pixel_size);
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    if (missing_faces_.contains(face) || TTF_WasInit() == 0)
        return nullptr;
    const std::filesystem::path file = resource_dir_ / "fonts" / (face + ".ttf");
    // Each size of a face is opened from the one copy of the file read into memory: opening
    // a file per size costs hundreds of seeks and reads for the same bytes.
    auto& bytes = font_files_[face];
    if (!bytes)
        bytes = read_file(file);
    TTF_Font* opened =
        bytes && !bytes->empty()
            ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                             pixel_size)
            : nullptr;
    if (opened == nullptr) {
        log("font \"" + face + "\" not found at " + file.string() +
            "; its texts are not drawn (build the resources with `make`, or pass --resources)");
        missing_faces_.emplace(face, true);
        return nullptr;
    }
    auto font = std::make_shared<const Font>(opened, bytes);
    fonts_.emplace(key, font);
    return font;
}

} // namespace platform::display

namespace platform::display {

int Assets::pictures_decoded() const {
    int total = 0;
    for (const auto& [path, bitmap] : bitmaps_)
        total += bitmap && bitmap->decoded() ? 1 : 0;
    return total;
}

int Assets::texts_rasterised() const {
    int total = 0;
    for (const auto& [key, font] : fonts_)
        total += font->rasterised();
    return total;
}

} // namespace platform::display
