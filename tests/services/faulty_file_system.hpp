#pragma once
// The real file system with one planned fault: the n-th call of the chosen kinds fails with a
// chosen errno, once or from then on, the way SQLite's own I/O-error tests fail a file.

#include "guide/services/file_io.hpp"

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace guide::services::testing {

enum class Call {
    open_for_reading,
    read,
    create_temporary,
    write,
    set_mode,
    sync,
    close,
    rename,
    rename_no_replace,
    unlink,
    sync_directory,
};

class FaultyFileSystem : public FileSystem {
public:
    /// From now on, the `nth` (1-based) call of one of `kinds` fails with `error`, and so does
    /// every later one of them when `persistent`.
    void fail(std::set<Call> kinds, int nth, int error = EIO, bool persistent = false) {
        kinds_ = std::move(kinds);
        countdown_ = nth;
        error_ = error;
        persistent_ = persistent;
        failing_ = false;
        failures_ = 0;
    }
    /// Every later call succeeds (as far as the real system lets it).
    void heal() {
        kinds_.clear();
        failing_ = false;
    }
    /// The kinds of the calls made so far, in order (failed ones included).
    [[nodiscard]] const std::vector<Call>& calls() const noexcept { return calls_; }
    /// How many calls failed since the last fail().
    [[nodiscard]] int failures() const noexcept { return failures_; }

    int open_for_reading(const char* path) override {
        return planned_failure(Call::open_for_reading) ? -1 : FileSystem::open_for_reading(path);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return planned_failure(Call::read) ? -1 : FileSystem::read(fd, buffer, size);
    }
    int create_temporary(char* name_template) override {
        return planned_failure(Call::create_temporary)
                   ? -1
                   : FileSystem::create_temporary(name_template);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return planned_failure(Call::write) ? -1 : FileSystem::write(fd, data, size);
    }
    int set_mode(int fd, mode_t mode) override {
        return planned_failure(Call::set_mode) ? -1 : FileSystem::set_mode(fd, mode);
    }
    int sync(int fd) override { return planned_failure(Call::sync) ? -1 : FileSystem::sync(fd); }
    int close(int fd) override {
        // A failing close still releases the descriptor, as POSIX close does on Linux.
        if (planned_failure(Call::close)) {
            FileSystem::close(fd);
            errno = error_;
            return -1;
        }
        return FileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override {
        return planned_failure(Call::rename) ? -1 : FileSystem::rename(from, to);
    }
    int rename_no_replace(const char* from, const char* to) override {
        return planned_failure(Call::rename_no_replace) ? -1
                                                        : FileSystem::rename_no_replace(from, to);
    }
    int unlink(const char* path) override {
        return planned_failure(Call::unlink) ? -1 : FileSystem::unlink(path);
    }
    int sync_directory(const char* path) override {
        return planned_failure(Call::sync_directory) ? -1 : FileSystem::sync_directory(path);
    }

private:
    bool planned_failure(Call call) {
        calls_.push_back(call);
        if (!kinds_.contains(call))
            return false;
        if (!failing_ && --countdown_ == 0)
            failing_ = true;
        else if (!(failing_ && persistent_))
            return false;
        ++failures_;
        errno = error_;
        return true;
    }

    std::set<Call> kinds_;
    int countdown_ = 0;
    int error_ = EIO;
    bool persistent_ = false;
    bool failing_ = false;
    int failures_ = 0;
    std::vector<Call> calls_;
};

} // namespace guide::services::testing
