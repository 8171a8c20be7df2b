#pragma once
// Whole-file reads and atomic whole-file replacement, reporting failures instead of throwing.
// Every system call they make goes through a FileSystem, so that tests can fail any one of
// them (the n-th write, sync or rename, once or from then on) and see what a real fault does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace guide::services {

/// The system calls under the file layer. Each behaves as its POSIX namesake: -1 with errno
/// set on failure.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Opens without blocking, so that a FIFO with no writer does not hang the caller.
    virtual int open_for_reading(const char* path);
    /// fstat.
    virtual int status(int fd, struct stat* about);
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
    /// Opens (making it when missing) the lock file at `path` and waits for an exclusive
    /// advisory lock on it (flock): the descriptor holds the lock until it is closed.
    virtual int lock(const char* path);
    /// stat, by name.
    virtual int status_of(const char* path, struct stat* about);
    /// The names in a directory, or an empty list when it cannot be read.
    virtual std::vector<std::string> list_directory(const char* path);
    /// Tries the exclusive lock on an open file without waiting: 0 when taken, -1 with
    /// EWOULDBLOCK when another holder has it.
    virtual int try_lock(int fd);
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

/// Which version of a file is in place: a replacement by rename gives a new inode, an edit
/// in place a new size or time. Equal stamps mean nothing changed in between.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

[[nodiscard]] FileStamp stamp_of(const struct stat& about);

/// An exclusive advisory lock held on a lock file until this goes (see FileSystem::lock).
class FileLock {
public:
    FileLock(FileSystem& files, const std::filesystem::path& lock_file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// False when the lock file could not be made or locked (a read-only directory).
    [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }

private:
    FileSystem& files_;
    int fd_;
};

/// What reading a whole file gave: its content, or the reason it could not be read (ENOENT
/// when it does not exist).
struct FileRead {
    std::optional<std::string> contents;
    std::error_code error;
    /// The version read, when there was a file to read.
    std::optional<FileStamp> stamp;

    [[nodiscard]] bool missing() const { return error == std::errc::no_such_file_or_directory; }
};

/// The whole content of the regular file at `path`, or why it cannot be opened or read
/// (missing, no permission, an I/O error). Anything but a regular file (a directory, a FIFO,
/// a device) is not read and gives EINVAL; a file of more than `limit` bytes is not read and
/// gives EFBIG, so that a huge or endless file costs no more than its check.
[[nodiscard]] FileRead read_whole_file(const std::filesystem::path& path, FileSystem& files,
                                       std::size_t limit);

/// Why a read refused a file, for a log line: "is not a regular file", "is larger than N
/// bytes", or the system's message.
[[nodiscard]] std::string read_failure_text(const std::error_code& error, std::size_t limit);

} // namespace guide::services
