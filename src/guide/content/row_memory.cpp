/*
 * Serves many small allocations from a few chunks by bumping a pointer, and releases them only
 * together, when the arena goes. The arena starts on small chunks of its own, then takes full-size
 * ones from the pool if it has one; its destructor returns those and frees the rest. Nothing here
 * locks, so two threads must not use one pool at once.
 */
#include "guide/content/row_memory.hpp"

#include <algorithm>

namespace guide::content {

namespace {

std::byte* allocate_bytes(std::size_t size) {
    return std::allocator<std::byte>{}.allocate(size);
}

void free_bytes(std::byte* data, std::size_t size) noexcept {
    std::allocator<std::byte>{}.deallocate(data, size);
}

} // namespace

// Rounds down to whole chunks: the default 64 MiB keeps 256, and less than 256 KiB keeps none.
RowMemory::RowMemory(std::size_t kept_bytes) : most_kept_(kept_bytes / kChunkBytes) {}

RowMemory::~RowMemory() {
    for (std::byte* chunk : spare_)
        free_bytes(chunk, kChunkBytes);
}

std::byte* RowMemory::take() {
    if (spare_.empty())
        return allocate_bytes(kChunkBytes);
    std::byte* const chunk = spare_.back();
    spare_.pop_back();
    return chunk;
}

void RowMemory::give_back(std::byte* chunk) noexcept {
    if (spare_.size() < most_kept_) {
        try {
            spare_.push_back(chunk);
            return;
        } catch (...) {
            // No room to remember it: free it instead.
        }
    }
    free_bytes(chunk, kChunkBytes);
}

RowArena::RowArena(std::shared_ptr<RowMemory> memory) : memory_(std::move(memory)) {}

RowArena::~RowArena() {
    for (const Chunk& chunk : chunks_) {
        // An entry stays null when its allocation threw in `add_chunk`.
        if (chunk.data == nullptr)
            continue;
        if (chunk.shared)
            memory_->give_back(chunk.data);
        else
            free_bytes(chunk.data, chunk.size);
    }
}

void RowArena::add_chunk(std::size_t at_least) {
    chunks_.push_back({}); // first, so that a chunk is never allocated and lost
    Chunk& chunk = chunks_.back();
    // Small chunks run 4, 16, then 64 KiB; a request too big for the next one leaves that step
    // unused.
    if (at_least <= next_small_ && next_small_ < RowMemory::kChunkBytes) {
        chunk = {allocate_bytes(next_small_), next_small_, false};
        next_small_ *= 4;
    } else if (memory_ && at_least <= RowMemory::kChunkBytes) {
        chunk = {memory_->take(), RowMemory::kChunkBytes, true};
    } else {
        const std::size_t size = std::max(at_least, RowMemory::kChunkBytes);
        chunk = {allocate_bytes(size), size, false};
    }
    free_ = chunk.data;
    room_ = chunk.size;
}

void* RowArena::allocate(std::size_t bytes, std::size_t alignment) {
    void* at = free_;
    std::size_t room = room_;
    if (std::align(alignment, bytes, at, room) == nullptr) {
        // The extra `alignment` bytes cover the worst padding, so the second `std::align` fits.
        // The rest of the old chunk is not used again.
        add_chunk(bytes + alignment);
        at = free_;
        room = room_;
        std::align(alignment, bytes, at, room);
    }
    free_ = static_cast<std::byte*>(at) + bytes;
    room_ = room - bytes;
    return at;
}

} // namespace guide::content
