/*
 * Chooses a banner path, turns it into the interface language's path and places the loaded image
 * along the bottom edge. An empty result at either stage, no path or no picture, gives a strip
 * with a null image and height 0, so a caller can subtract the height without a special case.
 */
#include "guide/common/banner_strip.hpp"

#include "guide/common/banner_paths.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/app.hpp"

#include <random>

namespace guide::common {

namespace {

// `count` must be above 0: at 0, `count - 1` would wrap round to the largest size.
std::size_t uniform_index(std::size_t count) {
    // One engine per thread: the app runs on one thread, tests may run apps side by side.
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

std::size_t pick_index(const BannerStripOptions& options, std::size_t count) {
    const std::size_t index = options.pick ? options.pick(count) : uniform_index(count);
    // A picker that answers too high is held to the last entry: 5 out of 3 gives 2.
    return index < count ? index : count - 1;
}

} // namespace

std::string choose_banner_path(const std::vector<content::Banner>& banners,
                               const BannerStripOptions& options) {
    if (!banners.empty()) {
        // `first` takes row 0 without calling the picker; the defaults below go through the picker
        // whatever the choice.
        const std::size_t index =
            options.choice == BannerChoice::first ? 0 : pick_index(options, banners.size());
        return "assets/img/banners/" + banners[index].image();
    }
    if (!options.defaults.empty())
        return "assets/img/banners/default/" +
               options.defaults[pick_index(options, options.defaults.size())];
    return {};
}

BannerStrip show_banner_strip(shell::App& app, platform::display::Group& parent,
                              const std::vector<content::Banner>& banners,
                              BannerStripOptions options) {
    const std::string chosen = choose_banner_path(banners, options);
    if (chosen.empty())
        return {};
    const auto area = app.stage().visible_area();
    // The banner in the interface's language; one made before banners spoke it shows as it is.
    std::string path = localised_banner_path(chosen, app.app_lang());
    auto image =
        platform::display::Image::create(app.assets(), path, area.width, banner_strip_height);
    // In English both paths are equal, so a failed load is not tried twice. In pt, a missing
    // banners/pt/a.png falls back to banners/a.png.
    if (!image && path != chosen) {
        path = chosen;
        image =
            platform::display::Image::create(app.assets(), path, area.width, banner_strip_height);
    }
    if (!image) {
        services::log("the banner " + path + " is missing; no banner strip");
        return {};
    }
    image->name = "banner";
    image->x = area.x + area.width / 2;
    // y is the middle of the strip: with the visible bottom at 480 it is 450, and the strip covers
    // 420 to 480.
    image->y = area.bottom() - banner_strip_height / 2;
    parent.insert(image);
    return {image, banner_strip_height};
}

} // namespace guide::common
