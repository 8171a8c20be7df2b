#pragma once
// The composition root: which sections the guide has, its database and its side menu. It is
// the one place above the sections; the shell names none of them.

#include "guide/shell/app.hpp"

namespace guide {

/// Every module of the guide.
shell::AppModules app_modules();

} // namespace guide
