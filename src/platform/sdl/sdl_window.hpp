#pragma once
// The SDL back end's Window: an SDL window (or an offscreen surface for a headless run) drawn
// through the Renderer, its event queue read into the runtime's input, and the real-time loop
// that runs the runtime's frames on a desktop.

#include "platform/render/renderer.hpp"
#include "platform/window.hpp"

#include <memory>

namespace platform::sdl {

class SdlWindow final : public Window {
public:
    explicit SdlWindow(std::unique_ptr<render::Renderer> renderer);

    [[nodiscard]] int width() const override { return renderer_->width(); }
    [[nodiscard]] int height() const override { return renderer_->height(); }
    void draw(const display::Stage& stage) override { renderer_->draw(stage); }
    [[nodiscard]] bool save_png(const std::filesystem::path& file) const override {
        return renderer_->save_png(file);
    }
    void want_text_input(bool wanted) override;
    bool pump_events(Runtime& runtime) override;
    void run_loop(Runtime& runtime, const std::function<bool()>& on_frame) override;
    void wait(double ms) override;

private:
    std::unique_ptr<render::Renderer> renderer_;
    // The left button went down on the window: its moves are a touch's moves until it goes up.
    bool mouse_down_ = false;
};

} // namespace platform::sdl
