#include "guide/vips/register.hpp"

#include "guide/vips/vips_detail.hpp"
#include "guide/vips/vips_home.hpp"

namespace guide::vips {

void register_vips(shell::App& app) {
    register_vips_home(app);
    register_vips_detail(app);
}

} // namespace guide::vips
