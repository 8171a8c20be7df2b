// The favourites file with any content: reading never crashes, and whatever it reads saves
// and reads back the same (the serializer is where a deep file used to overflow the stack).

#include "guide/services/documents.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& directory() {
    static const std::filesystem::path path = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "fuzz-read-table-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

// Flushing to the disk proves nothing here and would be most of the time spent.
class UnsyncedFiles : public guide::services::FileSystem {
public:
    int sync(int) override { return 0; }
    int sync_directory(const char*) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto files = std::make_shared<UnsyncedFiles>();
    const guide::services::Documents documents(directory(), files);
    std::ofstream(directory() / "favoritos", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const nlohmann::json table = documents.read_table("favoritos");
    if (!table.is_object() && !table.is_array())
        std::abort();
    if (!documents.write_table(table, "copy"))
        std::abort();
    // Bad UTF-8 in a text is replaced on saving, so only a table without any reads back equal.
    const nlohmann::json again = documents.read_table("copy");
    if (!again.is_object() && !again.is_array())
        std::abort();
    bool valid_utf8 = true;
    try {
        static_cast<void>(table.dump()); // strict: throws on bad UTF-8
    } catch (const nlohmann::json::type_error&) {
        valid_utf8 = false;
    }
    if (valid_utf8 && again != table)
        std::abort();
    return 0;
}
