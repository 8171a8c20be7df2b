# The browser build (emscripten): the platform and guide libraries against a static prefix of
# the C libraries built by scripts/web/build-deps.sh, and the page in src/web. Tests, tools and
# benchmarks are native only; the page packs the resource tree the native build wrote.
set(CALVESSA_WEB_PREFIX ${PROJECT_SOURCE_DIR}/build-web/prefix CACHE PATH
    "Static prefix of SDL2, SDL2_image, SDL2_ttf, SQLite and their codecs, built for wasm")
set(CALVESSA_NATIVE_RESOURCES ${PROJECT_SOURCE_DIR}/build/resources CACHE PATH
    "The resource tree of a native build, packed into the page")

list(PREPEND CMAKE_FIND_ROOT_PATH ${CALVESSA_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${CALVESSA_WEB_PREFIX})

# emcc's own include folder holds SDL 1 headers; the prefix's SDL2 folder must win.
include_directories(BEFORE SYSTEM ${CALVESSA_WEB_PREFIX}/include/SDL2 ${CALVESSA_WEB_PREFIX}/include)
# Every byte of code comes down on a first visit, so the page is built for size: `make bench-web`
# finds its frames as fast with -Oz as with -O3, and the code 7 % smaller. Exceptions are off in
# emscripten unless asked for; WebAssembly's own need no JavaScript trampoline around each call
# that may throw, which makes the code smaller and faster than emscripten's emulated ones.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)

# The static-only packages export only the "-static" names; the libraries link the plain ones.
function(calvessa_web_alias name static_name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${static_name})
  endif()
endfunction()
calvessa_web_alias(SDL2::SDL2 SDL2::SDL2-static)
calvessa_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
calvessa_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION ${CALVESSA_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${CALVESSA_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CALVESSA_WEB_PREFIX}/include)

# Areas add generated files to the resource tree; here that tree is only a by-product.
set(CALVESSA_RESOURCES ${CMAKE_BINARY_DIR}/resources)
add_custom_target(resources)

include(cmake/Subdirectories.cmake)
include(cmake/IncludeRoots.cmake)
add_subdirectory(src)
