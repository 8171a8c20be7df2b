// The picture header check on any bytes: no crash, no read outside the bytes, and a size
// only when both sides are at least 1; the limits then decide without fault at any density.

#include "platform/display/picture_header.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const auto found = platform::display::read_picture_size(bytes);
    if (!found)
        return 0;
    if (found->width == 0 || found->height == 0)
        std::abort();
    for (const float density : {1.0f, 2.0f, 4.0f})
        (void)platform::display::refuse_picture_size(*found, density);
    return 0;
}
