#pragma once
// A list that can be changed while it is being walked: a removal during a pass flags the
// entry and the pass skips it; an addition waits for the next pass. Timers and tweens use it,
// so that a callback may cancel itself, cancel the next one or start new ones.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::anim {

template <typename Item> class SafeList {
public:
    using Id = std::uint64_t;

    Id add(Item item) {
        const Id id = ++last_id_;
        (walking_ > 0 ? pending_ : entries_).push_back(Entry{id, std::move(item), false});
        return id;
    }

    /// Flags the entry; it is skipped from now on and dropped after the pass.
    bool remove(Id id) {
        for (auto* list : {&entries_, &pending_}) {
            for (auto& e : *list) {
                if (e.id == id && !e.removed) {
                    e.removed = true;
                    return true;
                }
            }
        }
        return false;
    }

    [[nodiscard]] bool contains(Id id) const {
        for (const auto* list : {&entries_, &pending_}) {
            for (const auto& e : *list) {
                if (e.id == id && !e.removed)
                    return true;
            }
        }
        return false;
    }

    /// Calls `visit(id, item)` for each live entry present when the pass began. `visit`
    /// returns false to remove the entry. Passes may nest (a callback that walks again).
    template <typename Visit> void walk(Visit&& visit) {
        ++walking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed)
                continue;
            // Copy the id: entries_ does not grow during a pass, so the reference stays valid.
            Entry& entry = entries_[i];
            if (!visit(entry.id, entry.item))
                entry.removed = true;
        }
        if (--walking_ == 0)
            settle();
    }

    /// Calls `visit(item)` for each live entry, pending ones included; changes nothing.
    template <typename Visit> void for_each(Visit&& visit) const {
        for (const auto* list : {&entries_, &pending_}) {
            for (const auto& e : *list) {
                if (!e.removed)
                    visit(e.item);
            }
        }
    }

    [[nodiscard]] std::size_t size() const {
        std::size_t n = 0;
        for (const auto* list : {&entries_, &pending_}) {
            n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(),
                                                        [](const Entry& e) { return !e.removed; }));
        }
        return n;
    }

private:
    struct Entry {
        Id id;
        Item item;
        bool removed;
    };

    void settle() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (auto& e : pending_) {
            if (!e.removed)
                entries_.push_back(std::move(e));
        }
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int walking_ = 0;
    Id last_id_ = 0;
};

} // namespace platform::anim
