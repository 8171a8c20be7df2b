#include "guide/favorites/register.hpp"

#include "guide/favorites/favourites_list.hpp"

namespace guide::favorites {

void register_favorites(shell::App& app) {
    register_favourites_list(app);
}

} // namespace guide::favorites
