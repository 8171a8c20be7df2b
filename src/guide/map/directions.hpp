#pragma once
// The directions request handed to a maps app: the query text and the addresses it goes to.

#include <string>

namespace guide::map {

/// The chosen POI's position in the request: at most 6 decimals, shortest form, no trailing
/// zeros ("38.71", "-9.1", "38"), written the same in every locale.
[[nodiscard]] std::string shortest_coordinate(double degrees);

/// "?mapmode=streetview&daddr=<poi>&saddr=<user>": the POI (shortest form) is where to go,
/// the user's position (its stored 4-decimal texts) where to start.
[[nodiscard]] std::string directions_query(double poi_latitude, double poi_longitude,
                                           const std::string& user_latitude,
                                           const std::string& user_longitude);

/// The maps app's own scheme, tried first where the device does not run Android.
inline constexpr const char* maps_app_prefix = "comgooglemaps://";
/// The web maps used when the maps app cannot be opened (not Android).
inline constexpr const char* web_maps_fallback_prefix = "https://maps.apple.com/";
/// The web maps used on Android.
inline constexpr const char* android_maps_prefix = "https://maps.google.com/maps";

} // namespace guide::map
