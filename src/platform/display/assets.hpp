#pragma once
// Pictures and fonts from the resource directory. Pictures come in the variant that suits
// the display ("name@2x.png" from 1.5 times the content size, "@4x" from 3 times); fonts are
// opened by face name ("RobotoCondensed-Bold") at the display's pixel size.

#include "platform/display/painter.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform::display {

/// Decoded pixels of one picture file, shared by every image that shows it.
class Bitmap {
public:
    /// `density` is the variant's pixels per content point (1, 2 or 4).
    Bitmap(std::string path, SDL_Surface* surface, float density);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// The name it was asked for ("assets/img/ico_home.png"), not the variant's.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] SDL_Surface& surface() const { return *surface_; }
    [[nodiscard]] int pixel_width() const;
    [[nodiscard]] int pixel_height() const;
    [[nodiscard]] float density() const { return density_; }

    mutable TextureSlot slot;

private:
    std::string path_;
    SDL_Surface* surface_;
    float density_;
};

class Font {
public:
    explicit Font(TTF_Font* font) : font_(font) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    [[nodiscard]] TTF_Font* get() const { return font_; }

private:
    TTF_Font* font_;
};

class Assets {
public:
    /// `display_scale` is the display's pixels per content point.
    Assets(std::filesystem::path resource_dir, float display_scale);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    [[nodiscard]] const std::filesystem::path& resource_dir() const { return resource_dir_; }
    [[nodiscard]] float display_scale() const { return display_scale_; }

    /// The picture at a path relative to the resource directory, or null when it cannot be
    /// loaded. Failures are remembered, so a missing file is looked for once.
    std::shared_ptr<const Bitmap> bitmap(const std::string& path);

    /// The file a picture path resolves to for this display (the "@2x"/"@4x" variant when
    /// there is one; another variant when the plain file is missing), or empty when none exists.
    [[nodiscard]] std::filesystem::path resolve_picture(const std::string& path) const;

    /// A face at a pixel size, or null when the face cannot be opened (logged once).
    std::shared_ptr<const Font> font(const std::string& face, int pixel_size);

private:
    std::filesystem::path resource_dir_;
    float display_scale_;
    std::map<std::string, std::shared_ptr<const Bitmap>> bitmaps_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> fonts_;
    std::map<std::string, bool> missing_faces_;
};

} // namespace platform::display
