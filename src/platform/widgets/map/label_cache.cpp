#include "platform/widgets/map/label_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>

namespace platform::widgets::map {
namespace {

constexpr int halo_px = 2;

std::shared_ptr<SDL_Surface> render(TTF_Font* font, const std::string& text) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    return {surface, SDL_FreeSurface};
}

} // namespace

LabelCache::Label* LabelCache::get(const std::string& text, const std::string& face,
                                   float size_pt) {
    if (text.empty())
        return nullptr;
    const float scale = assets_.display_scale();
    const int pixel_size = std::max(1, static_cast<int>(std::lround(size_pt * scale)));
    const auto key = std::tuple{text, face, pixel_size};
    if (const auto found = labels_.find(key); found != labels_.end())
        return found->second.get();

    auto& slot = labels_[key];
    const auto font = assets_.font(face, pixel_size);
    if (!font)
        return nullptr;
    TTF_Font* ttf = font->get();
    auto label = std::make_unique<Label>();
    label->fill = render(ttf, text);
    // The outline is a property of the shared font: set it for this one rendering only.
    const int outline_before = TTF_GetFontOutline(ttf);
    TTF_SetFontOutline(ttf, halo_px);
    label->halo = render(ttf, text);
    TTF_SetFontOutline(ttf, outline_before);
    if (!label->fill || !label->halo)
        return nullptr;
    label->width = static_cast<float>(label->halo->w) / scale;
    label->height = static_cast<float>(label->halo->h) / scale;
    slot = std::move(label);
    return slot.get();
}

void LabelCache::draw(display::Painter& painter, const display::Transform& to_root, Label& label,
                      display::Color color, display::Color halo) {
    const float scale = painter.pixel_scale();
    const float hw = static_cast<float>(label.halo->w) / scale;
    const float hh = static_cast<float>(label.halo->h) / scale;
    painter.draw_surface(to_root, {-hw / 2, -hh / 2, hw, hh}, *label.halo, label.halo_slot, 1,
                         halo);
    // The halo's outline adds halo_px on each side of the plain text.
    const float fw = static_cast<float>(label.fill->w) / scale;
    const float fh = static_cast<float>(label.fill->h) / scale;
    const float inset = static_cast<float>(halo_px) / scale;
    painter.draw_surface(to_root, {-hw / 2 + inset, -hh / 2 + inset, fw, fh}, *label.fill,
                         label.fill_slot, 1, color);
}

} // namespace platform::widgets::map
