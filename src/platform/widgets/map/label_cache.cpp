/*
 * Turns a text, face and size into a measured label at once and into two white pictures, outline
 * and fill, later. Labels are looked up by get, queued by want, rendered in a batch by
 * render_wanted and tinted by draw. The cache owns each label through its own pointer, so the
 * queue's raw pointers and those handed to callers stay valid as the map grows. The code here
 * removes no label.
 */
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
    // The key holds pixels, not points, so a change of display scale leads to a new label. At
    // scale 1.5, 11 points make 16.5 and round to 17 pixels.
    const int pixel_size = std::max(1, static_cast<int>(std::lround(size_pt * scale)));
    const auto key = std::tuple{text, face, pixel_size};
    if (const auto found = labels_.find(key); found != labels_.end())
        return found->second.get();

    // The slot is created before the font is opened. On failure it stays null, and the lookup
    // above returns that null next time without trying again.
    auto& slot = labels_[key];
    const auto font = assets_.font(face, pixel_size);
    if (!font)
        return nullptr;
    // The outline adds its width on every side of the plain text's box.
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font->get(), text.c_str(), &width, &height) != 0)
        return nullptr;
    auto label = std::make_unique<Label>();
    label->text = text;
    label->font = font;
    // The halo is measured in pixels and the label in points: 96 pixels of text at scale 2 give
    // (96 + 4) / 2 = 50.
    label->width = static_cast<float>(width + 2 * halo_px) / scale;
    label->height = static_cast<float>(height + 2 * halo_px) / scale;
    slot = std::move(label);
    return slot.get();
}

void LabelCache::want(Label& label) {
    if (!label.rendered)
        wanted_.push_back(&label);
}

void LabelCache::render_wanted() {
    std::map<TTF_Font*, std::vector<Label*>> by_font;
    for (Label* label : wanted_) {
        if (!label->rendered)
            by_font[label->font->get()].push_back(label);
        // Set before the rendering, this drops a label queued twice and keeps a failed one from
        // being tried in every frame.
        label->rendered = true;
    }
    wanted_.clear();
    for (const auto& [font, labels] : by_font) {
        // The outline is a property of the shared font: set for these renderings only.
        const int outline_before = TTF_GetFontOutline(font);
        TTF_SetFontOutline(font, halo_px);
        for (Label* label : labels)
            label->halo = render(font, label->text);
        // The fills need the font's former outline, and other users of the shared font expect it
        // back.
        TTF_SetFontOutline(font, outline_before);
        for (Label* label : labels)
            label->fill = render(font, label->text);
    }
}

void LabelCache::draw(display::Painter& painter, const display::Transform& to_root, Label& label,
                      display::Color color, display::Color halo) {
    // A label nobody queued is rendered here, together with all others still waiting.
    if (!label.rendered) {
        want(label);
        render_wanted();
    }
    if (!label.fill || !label.halo)
        return;
    const float scale = painter.pixel_scale();
    const float hw = static_cast<float>(label.halo->w) / scale;
    const float hh = static_cast<float>(label.halo->h) / scale;
    painter.draw_surface(to_root, {-hw / 2, -hh / 2, hw, hh}, *label.halo, label.halo_slot, 1,
                         halo);
    // The halo's outline adds halo_px on each side of the plain text.
    const float fw = static_cast<float>(label.fill->w) / scale;
    const float fh = static_cast<float>(label.fill->h) / scale;
    // Both pictures are placed from the halo's top left corner, so the fill moves in by the
    // outline's width to sit inside it.
    const float inset = static_cast<float>(halo_px) / scale;
    painter.draw_surface(to_root, {-hw / 2 + inset, -hh / 2 + inset, fw, fh}, *label.fill,
                         label.fill_slot, 1, color);
}

} // namespace platform::widgets::map
