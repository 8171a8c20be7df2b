#pragma once
// The banner strip across the bottom of the list screens and the spot detail: one banner of
// a list of banner rows, as wide as the visible screen and 60 points high.

#include "guide/content/records.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace guide::shell {
class App;
}

namespace guide::common {

/// Which banner of the rows to show.
enum class BannerChoice {
    random, ///< each row equally likely
    first,  ///< the first row (the spot detail opened from the favourites)
};

/// Picks an index below `count` (count > 0). The default picks each equally likely.
using IndexPicker = std::function<std::size_t(std::size_t count)>;

struct BannerStripOptions {
    BannerChoice choice = BannerChoice::random;
    /// Default banner file names (`banners_default`), shown from "assets/img/banners/default/",
    /// one at random, when there are no banner rows. Empty: no fallback.
    std::vector<std::string> defaults;
    /// Overrides the random choice (tests).
    IndexPicker pick;
};

struct BannerStrip {
    /// The banner shown (named "banner"), or null when there is none.
    platform::display::ImagePtr image;
    /// The height it takes at the bottom of the screen: 60, or 0 without a banner.
    float height = 0;
};

/// Height of the strip.
inline constexpr float banner_strip_height = 60;

/// Picks one banner of `banners` (their `image_normal` under "assets/img/banners/"), or a
/// default one when there are none, and shows it in `parent` in front of its other objects:
/// the visible width wide, 60 high, centred horizontally, its bottom on the visible bottom
/// edge. `parent` must lie at the display root's origin (a screen's view does). A banner whose
/// picture cannot be loaded shows nothing and takes no room.
BannerStrip show_banner_strip(shell::App& app, platform::display::Group& parent,
                              const std::vector<content::Banner>& banners,
                              BannerStripOptions options = {});

/// The picture path of the banner chosen from `banners` or `defaults`, or empty.
[[nodiscard]] std::string choose_banner_path(const std::vector<content::Banner>& banners,
                                             const BannerStripOptions& options);

} // namespace guide::common
