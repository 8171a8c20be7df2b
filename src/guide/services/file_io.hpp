#pragma once
// Whole-file reads and atomic whole-file replacement, reporting failures instead of throwing.
// Every system call they make goes through a FileSystem, so that tests can fail any one of
// them (the n-th write, sync or rename, once or from then on) and see what a real fault does.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace guide::services {

/// The system calls under the file layer. Each behaves as its POSIX namesake: -1 with errno
/// set on failure.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open_for_reading(const char* path);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    /// mkostemp: makes and opens a new file from a name ending in "XXXXXX".
    virtual int create_temporary(char* name_template);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int set_mode(int fd, mode_t mode);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    /// Renames only when nothing exists under `to` (EEXIST otherwise).
    virtual int rename_no_replace(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int sync_directory(const char* path);
};

/// The real system calls. It holds no state, so every user may share it.
[[nodiscard]] std::shared_ptr<FileSystem> system_file_system();

/// Why an atomic write failed: the step that failed and the system's error.
struct WriteFailure {
    std::string step;
    std::error_code error;
};

/// Writes `contents` to a temporary file beside `path`, flushes it to the storage, then
/// renames it over `path`. The new file gets the old one's permission bits. On failure `path`
/// keeps its old content, the temporary file is removed, and the failure is given back;
/// nothing is thrown.
[[nodiscard]] std::optional<WriteFailure> write_file_atomically(const std::filesystem::path& path,
                                                                std::string_view contents,
                                                                FileSystem& files);

/// What reading a whole file gave: its content, or the reason it could not be read (ENOENT
/// when it does not exist).
struct FileRead {
    std::optional<std::string> contents;
    std::error_code error;

    [[nodiscard]] bool missing() const { return error == std::errc::no_such_file_or_directory; }
};

/// The whole content of the regular file at `path`, or why it cannot be opened or read
/// (missing, a directory, no permission, an I/O error).
[[nodiscard]] FileRead read_whole_file(const std::filesystem::path& path, FileSystem& files);

} // namespace guide::services
