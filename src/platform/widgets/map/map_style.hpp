#pragma once
// The map's look: a dark palette with one accent colour for markers, and how wide each
// kind of line is drawn.

#include "platform/display/geometry.hpp"
#include "platform/widgets/map/map_data.hpp"

namespace platform::widgets::map::style {

using display::Color;

inline constexpr Color water{0.055f, 0.125f, 0.235f, 1};
inline constexpr Color land{0.155f, 0.180f, 0.225f, 1};
inline constexpr Color park{0.165f, 0.275f, 0.205f, 1};
inline constexpr Color beach{0.330f, 0.305f, 0.235f, 1};
// A square's paving, a little lighter than the land around it.
inline constexpr Color square{0.235f, 0.250f, 0.290f, 1};
/// How large a square is drawn around its point, in metres a side.
inline constexpr double square_side_m = 64;
inline constexpr Color contour{0.215f, 0.240f, 0.290f, 1};
inline constexpr Color breakwater{0.330f, 0.350f, 0.400f, 1};
inline constexpr Color street_casing{0.105f, 0.120f, 0.150f, 1};
inline constexpr Color street_label{0.780f, 0.800f, 0.850f, 1};
inline constexpr Color district_label{0.870f, 0.890f, 0.940f, 0.9f};
inline constexpr Color place_label{0.950f, 0.820f, 0.640f, 1};
inline constexpr Color water_label{0.420f, 0.580f, 0.780f, 1};
inline constexpr Color label_halo{0.100f, 0.115f, 0.145f, 0.85f};
inline constexpr Color accent{1.000f, 0.455f, 0.250f, 1};
/// The user's own position: a blue dot in a white ring with a soft halo.
inline constexpr Color user_dot{0.200f, 0.560f, 1.000f, 1};
inline constexpr Color user_ring{1, 1, 1, 1};
inline constexpr Color user_halo{0.200f, 0.560f, 1.000f, 0.22f};
inline constexpr Color accent_dark{0.600f, 0.220f, 0.100f, 1};
// An itinerary's line from stop to stop, in the accent over a dark casing.
inline constexpr Color route_line{1.000f, 0.455f, 0.250f, 0.9f};
inline constexpr Color route_casing{0.105f, 0.120f, 0.150f, 0.8f};
inline constexpr Color callout_fill{0.095f, 0.110f, 0.145f, 0.97f};
inline constexpr Color callout_title{1, 1, 1, 1};
inline constexpr Color callout_text{0.760f, 0.790f, 0.840f, 1};
inline constexpr Color button_fill{0.110f, 0.125f, 0.165f, 0.92f};
inline constexpr Color button_edge{0.330f, 0.360f, 0.420f, 1};

[[nodiscard]] constexpr Color street_color(StreetClass kind) {
    switch (kind) {
    case StreetClass::avenue:
        return {0.560f, 0.585f, 0.640f, 1};
    case StreetClass::street:
        return {0.410f, 0.440f, 0.505f, 1};
    case StreetClass::lane:
        return {0.330f, 0.355f, 0.415f, 1};
    case StreetClass::promenade:
        return {0.470f, 0.495f, 0.530f, 1};
    }
    return {};
}

/// A street's real width in metres, and the least it is drawn at in points.
[[nodiscard]] constexpr double street_width_m(StreetClass kind) {
    switch (kind) {
    case StreetClass::avenue:
        return 16;
    case StreetClass::street:
        return 10;
    case StreetClass::lane:
        return 6;
    case StreetClass::promenade:
        return 12;
    }
    return 8;
}
[[nodiscard]] constexpr double street_min_width_pt(StreetClass kind) {
    switch (kind) {
    case StreetClass::avenue:
        return 1.6;
    case StreetClass::street:
        return 1.0;
    case StreetClass::lane:
        return 0.7;
    case StreetClass::promenade:
        return 1.2;
    }
    return 1;
}

/// From this zoom level on, streets are named and districts no longer are.
inline constexpr double street_label_zoom = 15.3;

} // namespace platform::widgets::map::style
