#pragma once
// A plan's detail screen (a route, a personality's suggestions): the plan the list handed
// over, its POIs, the shared frame with its back control, map button and POI rows, and the
// list's top-bar group taken in once the screen shows. A section says only what the frame
// holds.

#include "guide/common/plan_detail.hpp"
#include "guide/content/records.hpp"
#include "guide/shell/screen.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace guide::common {

class PlanDetailScreen : public shell::Screen {
public:
    /// `list_screen`: where the back control slides back to.
    PlanDetailScreen(shell::App& app, std::string_view list_screen);

    void on_will_show(const platform::scenes::SceneParams* params) override;
    void on_did_show(const platform::scenes::SceneParams* params) override;
    [[nodiscard]] bool shows_top_bar() const override { return true; }

protected:
    /// Takes the plan handed over (an empty one when none was) and reads its POIs by the
    /// plan's `id_column`; the map overlay gets its close control. Returns the plan.
    content::Plan take_plan(std::shared_ptr<content::Row> handed, std::string_view id_column);
    /// Builds the frame of `look` with the plan's POIs.
    void build(PlanDetailLook look);

private:
    std::string list_screen_;
    std::vector<content::Poi> pois_;
    PlanDetailFrame frame_;
    /// A way back has started (the swipe's fade runs): the next one does nothing.
    bool leaving_ = false;
};

} // namespace guide::common
