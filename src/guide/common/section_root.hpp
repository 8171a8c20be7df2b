#pragma once
// The first screen of a section with a title bar (the routes, the personalities, the guides,
// the favourites, the spots list). Its entry is the same for all: it shows the top bar's
// shared buttons (`shows_top_bar`); before it shows, the keys are held; once it shows, the
// title bar group a detail hands back joins its content and the hold ends. A screen says only
// what it adds, in `entering` and `entered`.

#include "guide/shell/screen.hpp"

namespace guide::common {

class SectionRoot : public shell::Screen {
public:
    explicit SectionRoot(shell::App& app) : Screen(app, Place::section_root) {}

    [[nodiscard]] bool shows_top_bar() const final { return true; }
    void on_will_show(const platform::scenes::SceneParams* params) final;
    void on_did_show(const platform::scenes::SceneParams* params) final;

protected:
    /// After the buttons are shown, before the move plays.
    virtual void entering(const shell::MoveParams&) {}
    /// After the move, before the title bar group joins the content.
    virtual void entered(const shell::MoveParams&) {}

private:
    shell::InputHold entry_hold_;
};

} // namespace guide::common
