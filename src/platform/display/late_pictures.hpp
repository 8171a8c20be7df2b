#pragma once
// Pictures that belong to the resources but are not there yet. A page that downloads its
// pictures after its first screen is packed with a list of the files still to come and each
// picture's size: screens lay those pictures out at their real size at once, the file is asked
// for the first time the picture is drawn, and it shows from the frame after it has come.

#include "platform/display/picture_header.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform::display {

class LatePictures {
public:
    /// Asks for a file (its path relative to the resource directory); asked once per file.
    using Fetch = std::function<void(const std::string& relative_file)>;

    LatePictures(std::filesystem::path resource_dir, Fetch fetch);

    /// Adds a file still to come, relative to the resource directory, with the size of its
    /// picture. A name that is absolute or climbs out with ".." is refused (false, logged).
    bool expect(const std::string& relative_file, PictureSize size);

    /// Whether `file` (a path inside the resource directory, as the assets make it) is one of
    /// the files to come, arrived or not.
    [[nodiscard]] bool expects(const std::filesystem::path& file) const;
    /// The size of the picture in `file` while the file has not come yet.
    [[nodiscard]] std::optional<PictureSize> awaited(const std::filesystem::path& file) const;
    /// Asks for `file` unless it was asked for already.
    void want(const std::filesystem::path& file);

    /// The file has been written into the resource directory; false when it was not expected.
    bool arrived(const std::string& relative_file);
    /// The file will not come (the download failed); its picture is not drawn.
    bool failed(const std::string& relative_file);

    /// How many files have been asked for and have neither come nor failed.
    [[nodiscard]] std::size_t waiting() const { return waiting_; }
    /// How many files are expected in all.
    [[nodiscard]] std::size_t expected() const { return files_.size(); }

private:
    enum class State { to_come, asked, here, failed };
    struct File {
        std::string relative;
        PictureSize size;
        State state = State::to_come;
    };

    // Moves a file on to `state` (a file that has come stays so); false when not expected.
    bool settle(const std::string& relative_file, State state);

    std::filesystem::path resource_dir_;
    Fetch fetch_;
    // Keyed by the path the assets look for, resource directory included, lexically normal.
    std::map<std::filesystem::path, File> files_;
    std::size_t waiting_ = 0;
};

} // namespace platform::display
