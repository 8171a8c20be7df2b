#include "guide/where/register.hpp"

#include "guide/where/where_detail.hpp"
#include "guide/where/where_home.hpp"

namespace guide::where {

void register_where(shell::App& app) {
    register_where_home(app);
    register_where_detail(app);
}

} // namespace guide::where
