#include "platform/display/assets.hpp"

#include "platform/display/picture_header.hpp"
#include "platform/log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::display {

namespace {

// Decodes a picture file only when it is a regular file whose header gives a size within the
// limits: the header is read from the same open file the decoder then reads, so nothing can
// be swapped in between, and a FIFO or a device is never opened for long.
SDL_Surface* decode_checked(const std::filesystem::path& file, float density) {
    const auto refuse = [&](const std::string& why) -> SDL_Surface* {
        log("the picture " + file.string() + " is not drawn: " + why);
        return nullptr;
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refuse(std::strerror(errno));
    struct stat about {};
    if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        ::close(fd);
        return refuse("it is not a regular file");
    }
    FILE* opened = ::fdopen(fd, "rb");
    if (opened == nullptr) {
        ::close(fd);
        return refuse(std::strerror(errno));
    }
    SDL_RWops* stream = SDL_RWFromFP(opened, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(opened);
        return refuse(SDL_GetError());
    }
    const auto size =
        read_picture_size([stream](std::uint64_t offset, std::span<unsigned char> into) {
            const auto at = static_cast<Sint64>(offset);
            return SDL_RWseek(stream, at, RW_SEEK_SET) == at &&
                   SDL_RWread(stream, into.data(), 1, into.size()) == into.size();
        });
    std::optional<std::string> refused =
        size ? refuse_picture_size(*size, density)
             : std::optional<std::string>("it is not a PNG or JPEG picture with a size");
    if (!refused && SDL_RWseek(stream, 0, RW_SEEK_SET) != 0)
        refused = SDL_GetError();
    if (refused) {
        SDL_RWclose(stream);
        return refuse(*refused);
    }
    SDL_Surface* decoded = IMG_Load_RW(stream, /*freesrc=*/1);
    if (decoded == nullptr)
        log("cannot decode the picture " + file.string() + ": " + IMG_GetError() +
            "; it is not drawn");
    return decoded;
}

// Pixels decoded outside keep to the same limits as a file's header would have been held to.
SDL_Surface* checked_size(OutsideDecoding::Pixels pixels, const std::filesystem::path& file,
                          float density) {
    if (!pixels)
        return nullptr;
    const PictureSize size{.width = static_cast<std::uint32_t>(pixels->w),
                           .height = static_cast<std::uint32_t>(pixels->h)};
    if (const auto refused = refuse_picture_size(size, density)) {
        log("the picture " + file.string() + " is not drawn: " + *refused);
        return nullptr;
    }
    return pixels.release();
}

} // namespace

Bitmap::Bitmap(std::string path, std::filesystem::path file, float density,
               std::shared_ptr<LatePictures> late, std::shared_ptr<OutsideDecoding> outside)
    : path_(std::move(path)), file_(std::move(file)), density_(density), late_(std::move(late)),
      outside_(std::move(outside)) {}
Bitmap::~Bitmap() {
    SDL_FreeSurface(surface_);
}
SDL_Surface* Bitmap::surface() const {
    if (!tried_) {
        if (late_ && late_->awaited(file_)) {
            late_->want(file_);
            return nullptr;
        }
        if (sent_out()) {
            switch (outside_->state_of(file_)) {
            case OutsideDecoding::State::pending:
                return nullptr;
            case OutsideDecoding::State::ready:
                tried_ = true;
                surface_ = checked_size(outside_->take(file_), file_, density_);
                return surface_;
            case OutsideDecoding::State::here:
                break;
            }
        }
        tried_ = true;
        // Kept as decoded: making the texture converts it to what the renderer wants, once.
        surface_ = decode_checked(file_, density_);
    }
    return surface_;
}
// Decided when the picture is first needed, its file there by then: a screen makes pictures
// by the dozen and draws some, and the header, read once, serves the size as well.
bool Bitmap::sent_out() const {
    if (!outside_)
        return false;
    if (!sent_out_) {
        const auto size = read_picture_size(file_);
        header_size_ = size && !refuse_picture_size(*size, density_) ? *size : PictureSize{};
        sent_out_ = OutsideDecoding::takes(file_, size);
    }
    return *sent_out_;
}
int Bitmap::pixel_width() const {
    return static_cast<int>(size().width);
}
int Bitmap::pixel_height() const {
    return static_cast<int>(size().height);
}
PictureSize Bitmap::size() const {
    if (const auto awaited = late_ && !tried_ ? late_->awaited(file_) : std::nullopt)
        return *awaited;
    // A picture decoded outside has its header's size while it is decoded (and asking its
    // size is what starts that: a row's photo is asked for as the row is made).
    if (!tried_ && sent_out() && outside_->state_of(file_) == OutsideDecoding::State::pending)
        return header_size_;
    const SDL_Surface* pixels = surface();
    return pixels != nullptr ? PictureSize{.width = static_cast<std::uint32_t>(pixels->w),
                                           .height = static_cast<std::uint32_t>(pixels->h)}
                             : PictureSize{};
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
    std::error_code error;
    real_resource_dir_ = std::filesystem::weakly_canonical(resource_dir_, error);
    if (real_resource_dir_.has_relative_path() && !real_resource_dir_.has_filename())
        real_resource_dir_ = real_resource_dir_.parent_path(); // "res/" ends in an empty name
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log(std::string("text rendering unavailable: ") + TTF_GetError());
    }
}

Assets::~Assets() {
    bitmaps_.clear();
    fonts_.clear();
}

namespace {

// Whether `file`, with every link and ".." resolved, lies inside `root` (itself resolved).
bool lies_inside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error)
        return false;
    const auto [left_of_root, in_file] =
        std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return left_of_root == root.end();
}

} // namespace

std::filesystem::path Assets::resolve_picture(const std::string& path) const {
    const std::filesystem::path found = find_picture(path);
    // A file to come is one of the page's own, listed by name inside the resources.
    if (found.empty() || to_come(found) || lies_inside(real_resource_dir_, found))
        return found;
    // A name from the content ("../../etc/passwd") must not reach a file of the system.
    log("the picture \"" + path + "\" lies outside the resources at " + resource_dir_.string() +
        "; it is not drawn");
    return {};
}

std::filesystem::path Assets::find_picture(const std::string& path) const {
    const std::filesystem::path base = resource_dir_ / path;
    const auto variant = [&](const char* suffix) {
        std::filesystem::path p = base;
        p.replace_filename(base.stem().string() + suffix + base.extension().string());
        return p;
    };
    const auto there = [this](const std::filesystem::path& file) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(file, ignored) || to_come(file);
    };
    if (display_scale_ >= 3.0f) {
        if (auto p = variant("@4x"); there(p))
            return p;
    }
    if (display_scale_ >= 1.5f) {
        if (auto p = variant("@2x"); there(p))
            return p;
    }
    if (there(base))
        return base;
    // A resource tree packed for one display scale (the browser build keeps only "@2x") still
    // shows its pictures elsewhere: any variant there is, drawn at its own density.
    for (const char* suffix : {"@2x", "@4x"}) {
        if (auto p = variant(suffix); there(p))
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
        auto late = to_come(file) ? late_ : nullptr;
        result = std::make_shared<const Bitmap>(path, std::move(file), density, std::move(late),
                                                outside_);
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

void Assets::ready_glyphs(const std::string& face, float size, std::string_view characters) {
    const auto ready = font(face, font_pixel_size(size, display_scale_));
    if (!ready || characters.empty())
        return;
    // SDL_ttf keeps what a rendering loads: each glyph's metrics and pixels.
    SDL_FreeSurface(TTF_RenderUTF8_Blended(ready->get(), std::string(characters).c_str(),
                                           {255, 255, 255, 255}));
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
