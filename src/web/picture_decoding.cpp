/*
 * Carries pictures between the assets and the page's decoder. The assets get a callback that
 * offers a file to JavaScript and returns its yes or no; later, `deliver` takes a JSON batch of
 * decoded and failed files, copies each pixel buffer into an SDL surface and passes it on under
 * its file name.
 */
#include "web/picture_decoding.hpp"

#include "platform/display/picture_header.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// clang-format off
EM_JS(int, js_decode_picture, (const char* file), {
    return Module.calvessaPictures.decode(UTF8ToString(file)) ? 1 : 0;
});
EM_JS(char*, js_take_decoded, (), {
    const taken = Module.calvessaPictures.takeDecoded();
    return taken === "" ? 0 : allocateUTF8(taken);
});
// clang-format on

using platform::display::OutsideDecoding;

// The page's RGBA bytes at `address` (malloc'ed there for this, freed here) as a surface.
OutsideDecoding::Pixels surface_from(std::uintptr_t address, std::uint32_t width,
                                     std::uint32_t height) {
    // Takes ownership before any check, so that the early returns below free the buffer too.
    const std::unique_ptr<void, decltype(&std::free)> bytes(reinterpret_cast<void*>(address),
                                                            &std::free);
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    if (bytes == nullptr || width == 0 || height == 0 ||
        std::uint64_t{width} * height > platform::display::kLargestPicturePixels)
        return nullptr;
    OutsideDecoding::Pixels surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    const std::size_t row = std::size_t{width} * 4;
    const auto* from = static_cast<const unsigned char*>(bytes.get());
    auto* to = static_cast<unsigned char*>(surface->pixels);
    // Copied row by row because SDL may pad its rows: the source advances by width * 4 bytes, the
    // surface by its pitch.
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(to + std::size_t{y} * static_cast<std::size_t>(surface->pitch), from + y * row,
                    row);
    return surface;
}

} // namespace

namespace web {

PictureDecoding::PictureDecoding(platform::display::Assets& assets)
    : outside_(std::make_shared<OutsideDecoding>(
          [](const std::string& file) { return js_decode_picture(file.c_str()) != 0; })) {
    assets.decode_outside(outside_);
}

bool PictureDecoding::deliver() {
    char* raw = js_take_decoded();
    if (raw == nullptr)
        return false;
    const std::unique_ptr<char, decltype(&std::free)> owner(raw, &std::free);
    // With exceptions off, bad JSON becomes a discarded value, which is no object, so both blocks
    // are skipped and the answer is false.
    const auto taken = nlohmann::json::parse(raw, nullptr, false);
    bool came = false;
    if (taken.is_object() && taken.contains("decoded") && taken["decoded"].is_array()) {
        for (const auto& entry : taken["decoded"]) {
            if (!entry.is_array() || entry.size() != 4 || !entry[0].is_string() ||
                !entry[1].is_number_unsigned() || !entry[2].is_number_unsigned() ||
                !entry[3].is_number_unsigned())
                continue;
            auto pixels =
                surface_from(entry[3].get<std::uintptr_t>(), entry[1].get<std::uint32_t>(),
                             entry[2].get<std::uint32_t>());
            // `|=` makes the call for each valid entry, where `||` would skip it after the first
            // true. Null pixels, from a refused size or a failed surface, are delivered too.
            came |= outside_->delivered(entry[0].get<std::string>(), std::move(pixels));
        }
    }
    if (taken.is_object() && taken.contains("failed") && taken["failed"].is_array()) {
        for (const auto& file : taken["failed"]) {
            if (file.is_string())
                came |= outside_->delivered(file.get<std::string>(), nullptr);
        }
    }
    return came;
}

} // namespace web
