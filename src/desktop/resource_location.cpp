/*
 * Settles on one resource folder, or on an error text when none fits. choose_resources runs
 * holds_assets on each path from resource_candidates and stops at the first hit, so the order of
 * that list is the order of preference.
 */
#include "desktop/resource_location.hpp"

#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

bool holds_assets(const fs::path& dir) {
    // With the error code, a missing or unreadable path counts as false instead of throwing.
    std::error_code ec;
    return fs::is_directory(dir / "assets", ec);
}

} // namespace

std::vector<fs::path> resource_candidates(const fs::path& program_dir) {
    // The ".." is folded by text alone, without touching the disk: /opt/x/bin gives
    // /opt/x/share/calvessa-lumivar.
    return {(program_dir / installed_resources).lexically_normal(), program_dir / "resources",
            fs::path("resources")};
}

fs::path program_dir(const char* argv0) {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
    // A bare name such as "guide" resolves to the current folder.
    return fs::absolute(fs::path(argv0), ec).parent_path();
}

ResourceChoice choose_resources(const std::optional<std::string>& given,
                                const fs::path& program_dir) {
    const std::string fix = "; build them with `make` or pass --resources DIR";
    if (given) {
        if (holds_assets(*given))
            return {.dir = *given};
        return {.dir = *given,
                .error = "no resources at " + *given + " (expected assets/ inside it)" + fix};
    }
    std::string tried;
    for (const auto& candidate : resource_candidates(program_dir)) {
        if (holds_assets(candidate))
            return {.dir = candidate};
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    return {.error = "no resources found (looked for assets/ in " + tried + ")" + fix};
}

} // namespace desktop
