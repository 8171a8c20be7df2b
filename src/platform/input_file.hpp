#pragma once
// The check a file given on the command line passes before it is read: a regular file of a
// bounded size (or, where the reader takes a stream, a FIFO), so that a directory, a device
// or a huge file is refused with a clear message instead of a hang, an exception from deep
// inside the stream library, or memory run out.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class Streams { refused, allowed };

/// Why `file` is not read ("... is a directory, not a file"), or nothing when it may be.
/// `limit` bounds a regular file's size; a FIFO, when `streams` allows it, is bounded by its
/// reader instead.
[[nodiscard]] std::optional<std::string> refuse_input_file(const std::filesystem::path& file,
                                                           std::size_t limit,
                                                           Streams streams = Streams::refused);

} // namespace platform
