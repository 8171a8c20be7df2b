#pragma once
// The memory that rows' cells and texts live in: handed out by bumping a pointer, given back
// all at once when the last row of a statement goes, and kept for the next statement.

#include <cstddef>
#include <memory>
#include <vector>

namespace guide::content {

/// Chunks of row memory kept for reuse. A list of thousands of rows is tens of megabytes
/// that, once freed, the C library gives back to the system; the next list would take every
/// page afresh, which costs as much as reading the rows. One connection's lists take from
/// and give back to one of these.
class RowMemory {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;

    /// Keeps at most `kept_bytes` of freed chunks.
    explicit RowMemory(std::size_t kept_bytes = std::size_t{64} * 1024 * 1024);
    ~RowMemory();
    RowMemory(const RowMemory&) = delete;
    RowMemory& operator=(const RowMemory&) = delete;

    /// A chunk of `kChunkBytes`, uninitialised.
    [[nodiscard]] std::byte* take();
    /// A chunk from `take`, kept for reuse while there is room, else freed.
    void give_back(std::byte* chunk) noexcept;

    [[nodiscard]] std::size_t kept_chunks() const { return spare_.size(); }

private:
    std::vector<std::byte*> spare_;
    std::size_t most_kept_;
};

/// The memory of one statement's rows. The first chunks are small, so that a query of a few
/// rows takes little; then whole chunks come from the shared `RowMemory`, when there is one.
class RowArena {
public:
    explicit RowArena(std::shared_ptr<RowMemory> memory = nullptr);
    ~RowArena();
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    /// `bytes` aligned to `alignment`, uninitialised, valid while the arena lives.
    [[nodiscard]] void* allocate(std::size_t bytes, std::size_t alignment);

private:
    struct Chunk {
        std::byte* data = nullptr;
        std::size_t size = 0;
        bool shared = false; // from `memory_`, so given back there
    };
    void add_chunk(std::size_t at_least);

    std::shared_ptr<RowMemory> memory_;
    std::vector<Chunk> chunks_;
    void* free_ = nullptr;
    std::size_t room_ = 0;
    std::size_t next_small_ = 4 * 1024;
};

} // namespace guide::content
