#include "guide/search/register.hpp"

#include "guide/common/screen_names.hpp"
#include "guide/search/search_home.hpp"

namespace guide::search {

void register_search(shell::App& app) {
    app.add_section(
        {.key = "search", .root = screens::search_home, .opens_from_search_button = true});
    register_search_home(app);
}

} // namespace guide::search
