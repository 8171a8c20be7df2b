#pragma once
// Pictures and fonts from the resource directory. Pictures come in the variant that suits
// the display ("name@2x.png" from 1.5 times the content size, "@4x" from 3 times); fonts are
// opened by face name ("RobotoCondensed-Bold") at the display's pixel size.

#include "platform/display/late_pictures.hpp"
#include "platform/display/outside_decoding.hpp"
#include "platform/display/painter.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform::display {

/// The pixels of one picture file, shared by every image that shows it. The file is decoded
/// the first time its pixels or its size are needed, so a picture made for a screen part
/// that is hidden (a pressed look, a menu not yet opened) costs a file lookup until it shows.
class Bitmap {
public:
    /// `file` is the variant found for the display; `density` its pixels per content point
    /// (1, 2 or 4). `late` is given when the file may not have come yet: until it has, the
    /// picture has the size the list of files to come gives it and draws nothing.
    /// `outside`, when given, decodes the pictures it takes (see outside_decoding.hpp): until
    /// their pixels are back they have their header's size and draw nothing.
    Bitmap(std::string path, std::filesystem::path file, float density,
           std::shared_ptr<LatePictures> late = nullptr,
           std::shared_ptr<OutsideDecoding> outside = nullptr);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// The name it was asked for ("assets/img/ico_home.png"), not the variant's.
    [[nodiscard]] const std::string& path() const { return path_; }
    /// The decoded pixels, or null when the file cannot be decoded (logged once) or has not
    /// come yet (asked for then).
    [[nodiscard]] SDL_Surface* surface() const;
    /// 0 when the file cannot be decoded.
    [[nodiscard]] int pixel_width() const;
    [[nodiscard]] int pixel_height() const;
    [[nodiscard]] float density() const { return density_; }
    /// The picture's size in pixels; 0 x 0 when the file cannot be decoded.
    [[nodiscard]] PictureSize size() const;
    /// Whether the file has been decoded (or tried).
    [[nodiscard]] bool decoded() const { return tried_; }

    mutable TextureSlot slot;

private:
    std::string path_;
    std::filesystem::path file_;
    float density_;
    std::shared_ptr<LatePictures> late_;
    std::shared_ptr<OutsideDecoding> outside_;
    /// Whether the outside decodes this picture (decided once, when first needed).
    [[nodiscard]] bool sent_out() const;

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::optional<bool> sent_out_;
    /// The header's size (0 x 0 past the limits), for a picture sent out while it is decoded.
    mutable PictureSize header_size_;
    mutable bool tried_ = false;
};

class Font {
public:
    /// `file` holds the bytes the font reads from; it lives as long as the font.
    Font(TTF_Font* font, std::shared_ptr<const std::vector<char>> file)
        : font_(font), file_(std::move(file)) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    [[nodiscard]] TTF_Font* get() const { return font_; }
    /// Texts rasterised in this font so far (for benchmarks: each should be once per change).
    [[nodiscard]] int rasterised() const { return rasterised_; }
    void count_rasterised() const { ++rasterised_; }

private:
    TTF_Font* font_;
    std::shared_ptr<const std::vector<char>> file_;
    mutable int rasterised_ = 0;
};

/// The pixel size a face is opened at for a text of `size` points at `scale` pixels a point.
[[nodiscard]] inline int font_pixel_size(float size, float scale) {
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

class Assets {
public:
    /// `display_scale` is the display's pixels per content point.
    Assets(std::filesystem::path resource_dir, float display_scale);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    [[nodiscard]] const std::filesystem::path& resource_dir() const { return resource_dir_; }
    [[nodiscard]] float display_scale() const { return display_scale_; }

    /// The picture at a path relative to the resource directory, or null when no file holds
    /// it. Decoding waits until its pixels are needed. A missing file is looked for once.
    std::shared_ptr<const Bitmap> bitmap(const std::string& path);

    /// The file a picture path resolves to for this display (the "@2x"/"@4x" variant when
    /// there is one; another variant when the plain file is missing), or empty when none exists
    /// or when it lies outside the resource directory once links and ".." are resolved
    /// (logged).
    [[nodiscard]] std::filesystem::path resolve_picture(const std::string& path) const;

    /// Pictures whose files come after the app has started (the page downloads them): they are
    /// found, and have their size, before their files are there.
    void expect_later(std::shared_ptr<LatePictures> late) { late_ = std::move(late); }
    [[nodiscard]] LatePictures* late_pictures() const { return late_.get(); }
    /// Photos and large pictures decoded outside (the page's browser) from now on.
    void decode_outside(std::shared_ptr<OutsideDecoding> outside) { outside_ = std::move(outside); }

    /// A face at a pixel size, or null when the face cannot be opened (logged once).
    std::shared_ptr<const Font> font(const std::string& face, int pixel_size);
    /// Loads and renders the glyphs of `characters` in a face at a size in points, so that the
    /// first text drawn with them finds them ready.
    void ready_glyphs(const std::string& face, float size, std::string_view characters);

    /// How many picture files have been decoded so far (each at most once).
    [[nodiscard]] int pictures_decoded() const;
    /// How many texts have been rasterised so far, in every font.
    [[nodiscard]] int texts_rasterised() const;
    /// How many font files have been read (each face once, whatever its sizes).
    [[nodiscard]] int font_files_read() const { return static_cast<int>(font_files_.size()); }

private:
    [[nodiscard]] std::filesystem::path find_picture(const std::string& path) const;
    [[nodiscard]] bool to_come(const std::filesystem::path& file) const {
        return late_ && late_->expects(file);
    }

    std::filesystem::path resource_dir_;
    std::filesystem::path real_resource_dir_;
    float display_scale_;
    std::shared_ptr<LatePictures> late_;
    std::shared_ptr<OutsideDecoding> outside_;
    std::map<std::string, std::shared_ptr<const Bitmap>> bitmaps_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> fonts_;
    std::map<std::string, bool> missing_faces_;
    std::map<std::string, std::shared_ptr<const std::vector<char>>> font_files_;
};

} // namespace platform::display
