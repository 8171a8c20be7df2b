#include "guide/shell/home_screen.hpp"

#include "platform/display/image.hpp"

namespace guide::shell {
namespace {

// The home background alone, until the section tiles arrive.
class HomeScreen final : public Screen {
public:
    using Screen::Screen;

    void on_create(const platform::scenes::SceneParams*) override {
        auto image =
            platform::display::Image::create(app_.assets(), "assets/img/bg_fade.png", 320, 480);
        if (!image)
            return;
        image->name = "bg";
        image->x = 160;
        image->y = 240;
        view().insert(image);
    }
    void on_will_show(const platform::scenes::SceneParams*) override {
        app_.wait_for_transition = true;
    }
    void on_did_show(const platform::scenes::SceneParams*) override {
        app_.wait_for_transition = false;
        app_.discard_all_but_current();
    }
};

} // namespace

std::unique_ptr<Screen> make_home_screen(App& app) {
    return std::make_unique<HomeScreen>(app);
}

} // namespace guide::shell
