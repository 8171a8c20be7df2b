/*
 * Loads each source text from disk on first request and answers later requests for the same
 * relative path from memory.
 */
#include "source_cache.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools::art {

const std::string& SourceCache::text(const std::string& relative) {
    if (const auto found = texts_.find(relative); found != texts_.end())
        return found->second;
    std::ifstream in(art_dir_ / relative, std::ios::binary);
    if (!in)
        throw std::runtime_error("art source missing: " + (art_dir_ / relative).string());
    std::ostringstream content;
    content << in.rdbuf();
    // Map nodes stay put on insertion, so references handed out earlier remain valid.
    return texts_.emplace(relative, content.str()).first->second;
}

} // namespace tools::art
