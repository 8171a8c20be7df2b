#include "guide/spots/register.hpp"

#include "guide/shell/screen_names.hpp"
#include "guide/spots/spot_detail.hpp"
#include "guide/spots/spots_home.hpp"
#include "guide/spots/spots_list.hpp"

namespace guide::spots {

void register_spots(shell::App& app) {
    app.register_screen(shell::screens::spots_home, make_spots_home);
    register_spots_list(app);
    register_spot_detail_screens(app, std::make_shared<const SpotDetailServices>(
                                          SpotDetailServices{.pick = uniform_picker()}));
}

} // namespace guide::spots
