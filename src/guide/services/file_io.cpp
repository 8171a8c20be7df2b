#include "guide/services/file_io.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace guide::services {

int FileSystem::open_for_reading(const char* path) {
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

int FileSystem::status(int fd, struct stat* about) {
    return ::fstat(fd, about);
}

ssize_t FileSystem::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

int FileSystem::create_temporary(char* name_template) {
    return ::mkostemp(name_template, O_CLOEXEC);
}

ssize_t FileSystem::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileSystem::set_mode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileSystem::sync(int fd) {
    return ::fsync(fd);
}

int FileSystem::close(int fd) {
    return ::close(fd);
}

int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystem::rename_no_replace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    // A file system without the flag, or a C library without renameat2 (the browser build's):
    // checking first leaves a window, but nothing else in the app writes these names.
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

int FileSystem::sync_directory(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int synced = ::fsync(fd);
    ::close(fd);
    return synced;
}

int FileSystem::lock(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

int FileSystem::try_lock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int FileSystem::status_of(const char* path, struct stat* about) {
    return ::stat(path, about);
}

std::vector<std::string> FileSystem::list_directory(const char* path) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
}

std::shared_ptr<FileSystem> system_file_system() {
    static const auto files = std::make_shared<FileSystem>();
    return files;
}

namespace {

std::error_code last_error() {
    return {errno, std::generic_category()};
}

class FileDescriptor {
public:
    FileDescriptor(FileSystem& files, int fd) noexcept : files_(files), fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            files_.close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const noexcept { return fd_; }
    [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }

    /// Closes now, because a write error may only be reported by close.
    [[nodiscard]] bool close() noexcept { return files_.close(std::exchange(fd_, -1)) == 0; }

private:
    FileSystem& files_;
    int fd_;
};

/// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
public:
    TemporaryFile(FileSystem& files, std::filesystem::path path)
        : files_(files), path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty())
            files_.unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    void keep() noexcept { path_.clear(); }

private:
    FileSystem& files_;
    std::filesystem::path path_;
};

bool write_all(FileSystem& files, int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = files.write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO; // no progress and no error: give up rather than spin
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

FileRead read_whole_file(const std::filesystem::path& path, FileSystem& files, std::size_t limit) {
    const FileDescriptor file(files, files.open_for_reading(path.c_str()));
    if (!file.valid())
        return {std::nullopt, last_error()};
    struct stat about {};
    if (files.status(file.get(), &about) != 0)
        return {std::nullopt, last_error()};
    const FileStamp stamp = stamp_of(about);
    if (!S_ISREG(about.st_mode))
        return {std::nullopt, std::make_error_code(std::errc::invalid_argument), stamp};
    const auto too_large = std::make_error_code(std::errc::file_too_large);
    if (static_cast<std::uintmax_t>(about.st_size) > limit)
        return {std::nullopt, too_large, stamp};
    std::string contents;
    contents.reserve(static_cast<std::size_t>(about.st_size));
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t count = files.read(file.get(), chunk.data(), chunk.size());
        if (count == 0)
            return {std::move(contents), {}, stamp};
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {std::nullopt, last_error(), stamp};
        }
        // The file may grow while it is read; the limit holds all the same.
        if (contents.size() + static_cast<std::size_t>(count) > limit)
            return {std::nullopt, too_large, stamp};
        contents.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

FileStamp stamp_of(const struct stat& about) {
    return {about.st_dev, about.st_ino, about.st_size,
            static_cast<std::int64_t>(about.st_mtim.tv_sec) * 1'000'000'000 +
                about.st_mtim.tv_nsec};
}

FileLock::FileLock(FileSystem& files, const std::filesystem::path& lock_file)
    : files_(files), fd_(files.lock(lock_file.c_str())) {}

FileLock::~FileLock() {
    if (fd_ >= 0)
        files_.close(fd_);
}

std::string read_failure_text(const std::error_code& error, std::size_t limit) {
    if (error == std::errc::invalid_argument)
        return "is not a regular file";
    if (error == std::errc::file_too_large)
        return "is larger than " + std::to_string(limit) + " bytes";
    return error.message();
}

std::optional<WriteFailure> write_file_atomically(const std::filesystem::path& path,
                                                  std::string_view contents, FileSystem& files) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A hidden name in the same directory, so the rename never crosses file systems.
    const std::string pattern = (directory / ("." + path.filename().string() + ".XXXXXX"));
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    // The user may have widened (or narrowed) who can read the file; the new one keeps that.
    struct stat old_file {};
    const bool had_old_file = ::stat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);

    FileDescriptor file(files, files.create_temporary(name.data()));
    if (!file.valid())
        return WriteFailure{"create a temporary file", last_error()};
    TemporaryFile temporary(files, std::filesystem::path(name.data()));
    // Held until the descriptor closes: the start-up sweep of leftovers skips a locked one,
    // which another window is writing now.
    files.try_lock(file.get());

    // Not a reason to lose the change: the temporary file's own mode (0600) is only tighter.
    if (had_old_file)
        files.set_mode(file.get(), old_file.st_mode & 07777);
    if (!write_all(files, file.get(), contents))
        return WriteFailure{"write", last_error()};
    if (files.sync(file.get()) != 0)
        return WriteFailure{"sync", last_error()};
    if (!file.close())
        return WriteFailure{"close", last_error()};
    if (files.rename(temporary.path().c_str(), path.c_str()) != 0)
        return WriteFailure{"replace the old file", last_error()};
    temporary.keep();
    // Makes the rename itself durable. A failure here is not reported: the new content is
    // already in place and readable, only its survival of a power cut is less certain.
    files.sync_directory(directory.c_str());
    return std::nullopt;
}

} // namespace guide::services
