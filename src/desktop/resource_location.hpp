#pragma once
// Where the desktop program finds its resource tree: the folder the command line names, else
// the installed layout beside the program's own folder, else a build tree's.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// The installed layout's data folder, relative to the folder of the program: an install to
/// PREFIX puts the program in PREFIX/bin and the resources in PREFIX/share/calvessa-lumivar,
/// so a prefix moved elsewhere as a whole still finds them.
inline constexpr const char* installed_resources = "../share/calvessa-lumivar";

/// The folders tried in turn for a program that lives in `program_dir`: the installed layout
/// first, then "resources" beside the program (a build tree), then "resources" in the current
/// folder.
[[nodiscard]] std::vector<std::filesystem::path>
resource_candidates(const std::filesystem::path& program_dir);

/// The folder of the running program, from /proc/self/exe (so a link to the program, as in a
/// PATH folder, still finds the real install), else from `argv0`.
[[nodiscard]] std::filesystem::path program_dir(const char* argv0);

struct ResourceChoice {
    std::filesystem::path dir; ///< holds assets/ when `error` is empty
    std::string error;         ///< what was looked for and where, with the fix
};

/// `given` when the command line names a folder (it wins even when it lacks assets/, and the
/// error then says so), else the first candidate for `program_dir` that holds assets/.
[[nodiscard]] ResourceChoice choose_resources(const std::optional<std::string>& given,
                                              const std::filesystem::path& program_dir);

} // namespace desktop
