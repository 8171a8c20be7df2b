/*
 * Follows each expected file from to come, through asked, to here or failed. expect() registers
 * it, want() asks for it through the callback, and arrived() or failed() settles it. Entries are
 * found by normalised path with the resource directory in front, so each lookup has to build its
 * key in that same form.
 */
#include "platform/display/late_pictures.hpp"

#include "platform/log.hpp"

#include <algorithm>
#include <utility>

namespace platform::display {

LatePictures::LatePictures(std::filesystem::path resource_dir, Fetch fetch)
    : resource_dir_(std::move(resource_dir)), fetch_(std::move(fetch)) {}

bool LatePictures::expect(const std::string& relative_file, PictureSize size) {
    // Normalising first folds inner steps: "a/../b.png" becomes "b.png" and passes, while a ".."
    // that is left over really climbs out.
    const std::filesystem::path relative = std::filesystem::path(relative_file).lexically_normal();
    const bool climbs = std::any_of(relative.begin(), relative.end(),
                                    [](const std::filesystem::path& part) { return part == ".."; });
    if (relative_file.empty() || relative.is_absolute() || climbs) {
        log("the picture \"" + relative_file + "\" to come lies outside the resources; ignored");
        return false;
    }
    files_.insert_or_assign((resource_dir_ / relative).lexically_normal(),
                            File{.relative = relative.generic_string(), .size = size});
    return true;
}

bool LatePictures::expects(const std::filesystem::path& file) const {
    return files_.contains(file.lexically_normal());
}

// A file already asked for still gives its size; one that has come or failed gives nothing.
std::optional<PictureSize> LatePictures::awaited(const std::filesystem::path& file) const {
    const auto found = files_.find(file.lexically_normal());
    if (found == files_.end() || found->second.state == State::here ||
        found->second.state == State::failed)
        return std::nullopt;
    return found->second.size;
}

void LatePictures::want(const std::filesystem::path& file) {
    const auto found = files_.find(file.lexically_normal());
    if (found == files_.end() || found->second.state != State::to_come)
        return;
    // State and count change before the callback runs, so a fetch that answers at once through
    // arrived() finds the file asked and counted.
    found->second.state = State::asked;
    ++waiting_;
    if (fetch_)
        fetch_(found->second.relative);
}

bool LatePictures::settle(const std::string& relative_file, State state) {
    const auto found =
        files_.find((resource_dir_ / std::filesystem::path(relative_file)).lexically_normal());
    if (found == files_.end())
        return false;
    File& file = found->second;
    // A file can settle without having been asked for, or settle twice; taking those off as well
    // would wrap the unsigned count below zero.
    if (file.state == State::asked)
        --waiting_;
    // A failed file can still become here if it arrives later, but not the other way round.
    if (file.state != State::here)
        file.state = state;
    return true;
}

bool LatePictures::arrived(const std::string& relative_file) {
    return settle(relative_file, State::here);
}

bool LatePictures::failed(const std::string& relative_file) {
    if (!settle(relative_file, State::failed))
        return false;
    log("the picture " + relative_file + " did not come; it is not drawn");
    return true;
}

} // namespace platform::display
