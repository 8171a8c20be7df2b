/*
 * Links the assets' pictures still to come with the page's downloader. The constructor fills a
 * shared `LatePictures` from the manifest and gives it a callback that asks the page for one file;
 * `deliver` then takes the page's JSON of arrived and failed names and settles them there.
 * Fetching the rest, and knowing when that is done, is left to the page.
 */
#include "web/picture_downloads.hpp"

#include "platform/log.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The JavaScript side is page/pictures.js.
// clang-format off
EM_JS(void, js_fetch_picture, (const char* path), {
    Module.calvessaPictures.fetch(UTF8ToString(path));
});
EM_JS(void, js_fetch_rest, (), { Module.calvessaPictures.fetchRest(); });
EM_JS(int, js_all_here, (), { return Module.calvessaPictures.allHere() ? 1 : 0; });
EM_JS(char*, js_take_pictures, (), {
    const taken = Module.calvessaPictures.take();
    return taken === "" ? 0 : allocateUTF8(taken);
});
// clang-format on

std::string taken_text() {
    // The JavaScript side allocates the string on the C heap, so it is copied and freed here;
    // null, for nothing new, becomes an empty string.
    char* text = js_take_pictures();
    if (text == nullptr)
        return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

} // namespace

namespace web {

PictureDownloads::PictureDownloads(platform::display::Assets& assets,
                                   const std::filesystem::path& manifest)
    : late_(std::make_shared<platform::display::LatePictures>(
          assets.resource_dir(),
          [](const std::string& relative_file) { js_fetch_picture(relative_file.c_str()); })) {
    std::ifstream in(manifest);
    // A file that cannot be opened reads as empty input, which parses to a discarded value instead
    // of throwing and so takes the logging branch.
    const auto list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("files") || !list["files"].is_array()) {
        platform::log("no list of the pictures to come in " + manifest.string() +
                      "; only the packed ones are shown");
    } else {
        for (const auto& entry : list["files"]) {
            if (entry.is_array() && entry.size() == 3 && entry[0].is_string() &&
                entry[1].is_number_unsigned() && entry[2].is_number_unsigned()) {
                late_->expect(entry[0].get<std::string>(),
                              {.width = entry[1].get<std::uint32_t>(),
                               .height = entry[2].get<std::uint32_t>()});
            }
        }
    }
    assets.expect_later(late_);
}

bool PictureDownloads::deliver() {
    const std::string taken = taken_text();
    if (taken.empty())
        return false;
    const auto settled = nlohmann::json::parse(taken, nullptr, false);
    // Counted before anything is settled, since the result is the difference: going from 3 waiting
    // to 2 gives true, while files that leave it at 3 give false.
    const std::size_t waited = late_->waiting();
    for (const auto& [key, came] : {std::pair{"arrived", true}, std::pair{"failed", false}}) {
        if (!settled.is_object() || !settled.contains(key) || !settled[key].is_array())
            continue;
        for (const auto& file : settled[key]) {
            if (!file.is_string())
                continue;
            const auto name = file.get<std::string>();
            if (came)
                late_->arrived(name);
            else
                late_->failed(name);
        }
    }
    return late_->waiting() != waited;
}

void PictureDownloads::fetch_rest() {
    js_fetch_rest();
}

bool PictureDownloads::all_settled() const {
    return js_all_here() != 0;
}

} // namespace web
