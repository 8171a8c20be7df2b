#include "guide/search/register.hpp"

#include "guide/search/search_home.hpp"

namespace guide::search {

void register_search(shell::App& app) {
    register_search_home(app);
}

} // namespace guide::search
