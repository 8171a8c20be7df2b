/*
 * Makes picture objects over a bitmap from the assets and draws them tinted and stretched to the
 * object's size. That size belongs to the object, so swapping the bitmap leaves the layout as it
 * was.
 */
#include "platform/display/image.hpp"

#include "platform/display/painter.hpp"

namespace platform::display {

std::shared_ptr<Image> Image::create(Assets& assets, const std::string& path, float width,
                                     float height) {
    auto bitmap = assets.bitmap(path);
    if (!bitmap)
        return nullptr;
    auto image = std::shared_ptr<Image>(new Image(bitmap));
    // One missing dimension drops both. 200 pixels at density 2 then give 100 points.
    if (width <= 0 || height <= 0) {
        width = static_cast<float>(bitmap->pixel_width()) / bitmap->density();
        height = static_cast<float>(bitmap->pixel_height()) / bitmap->density();
    }
    image->set_size(width, height);
    return image;
}

bool Image::set_picture(Assets& assets, const std::string& path) {
    auto bitmap = assets.bitmap(path);
    if (!bitmap)
        return false;
    bitmap_ = std::move(bitmap);
    return true;
}

void Image::draw(Painter& painter, const Transform& to_root, float alpha) const {
    Color color = tint;
    color.a *= alpha * this->alpha;
    if (color.a <= 0 || !painter.may_show(to_root, {0, 0, width(), height()}))
        return;
    // Asked for only after the tests above, so a picture out of sight is not decoded for nothing.
    if (SDL_Surface* pixels = bitmap_->surface())
        painter.draw_surface(to_root, {0, 0, width(), height()}, *pixels, bitmap_->slot, 1, color);
}

} // namespace platform::display
