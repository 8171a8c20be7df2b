#pragma once
// A picture from the resource directory shown at a given size.

#include "platform/display/assets.hpp"
#include "platform/display/object.hpp"

namespace platform::display {

class Image : public DisplayObject {
public:
    /// The picture at `path` (relative to the resource directory) at `width` x `height`
    /// points, or null when no file holds it. A size of 0 takes the picture's own (and
    /// decodes it now); otherwise it is decoded when first drawn.
    static std::shared_ptr<Image> create(Assets& assets, const std::string& path, float width = 0,
                                         float height = 0);

    [[nodiscard]] const char* kind() const override { return "image"; }
    /// The path it was made from ((a path under assets/img)).
    [[nodiscard]] const std::string& path() const { return bitmap_->path(); }

    /// Whether the file decodes to a picture: decodes it now, where a picture made at a size
    /// would wait until it is first drawn. For pictures from outside (the content's photos),
    /// whose file may be there and still not be one.
    [[nodiscard]] bool decodes() const { return bitmap_->pixel_width() > 0; }

    /// Shows another picture at the same size; false (and nothing changes) when it fails.
    bool set_picture(Assets& assets, const std::string& path);

    bool set_fill_color(Color color) override {
        tint = color;
        return true;
    }
    [[nodiscard]] std::optional<Color> fill_color() const override { return tint; }
    Color tint;

    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

protected:
    explicit Image(std::shared_ptr<const Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

private:
    std::shared_ptr<const Bitmap> bitmap_;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace platform::display
