#pragma once
// Every screen name of the app, for tests that move across sections.

#include "guide/common/screen_names.hpp"
#include "guide/favorites/screen_names.hpp"
#include "guide/guides/screen_names.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/spots/screen_names.hpp"
#include "guide/vips/screen_names.hpp"
#include "guide/where/screen_names.hpp"
