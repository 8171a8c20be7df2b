/*
 * Checks a path by its file status alone, without opening it, and returns the first reason to
 * refuse it, or nothing.
 */
#include "platform/input_file.hpp"

#include <system_error>

namespace platform {

std::optional<std::string> refuse_input_file(const std::filesystem::path& file, std::size_t limit,
                                             Streams streams) {
    namespace fs = std::filesystem;
    std::error_code error;
    // `status` follows symbolic links, so a link is judged by its target.
    const fs::file_status status = fs::status(file, error);
    const std::string name = file.string();
    if (error)
        return "cannot read " + name + " (" + error.message() + ")";
    if (fs::is_directory(status))
        return name + " is a directory, not a file";
    // Must come before the regular-file test, which a FIFO would fail.
    if (fs::is_fifo(status) && streams == Streams::allowed)
        return std::nullopt;
    if (!fs::is_regular_file(status))
        return name + " is not a regular file";
    const auto size = fs::file_size(file, error);
    if (error)
        return "cannot read " + name + " (" + error.message() + ")";
    // A file of exactly `limit` bytes passes. The shift gives whole units of 1048576 bytes:
    // 67108864 prints as 64.
    if (size > limit) {
        return name + " is larger than " + std::to_string(limit >> 20U) + " MB (" +
               std::to_string(size) + " bytes)";
    }
    return std::nullopt;
}

} // namespace platform
