/*
 * Writes coordinates as short decimal text and joins the POI's and the user's positions into the
 * query part of a directions address.
 */
#include "guide/map/directions.hpp"

#include "platform/numbers.hpp"

#include <cmath>

namespace guide::map {

std::string shortest_coordinate(double degrees) {
    std::string text = platform::fixed_decimals(degrees, 6);
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        // "38.710000" becomes "38.71"; "38.000000" becomes "38." and then loses the dot. Trimming
        // only after a dot is found protects the zeros of a whole number.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A value that rounds to zero from below would read "-0".
    if (text == "-0")
        text = "0";
    return text;
}

std::string directions_query(double poi_latitude, double poi_longitude,
                             const std::string& user_latitude, const std::string& user_longitude) {
    return "?mapmode=streetview&daddr=" + shortest_coordinate(poi_latitude) + "," +
           shortest_coordinate(poi_longitude) + "&saddr=" + user_latitude + "," + user_longitude;
}

} // namespace guide::map
