# The floor plan, kept by the compiler: every library of src/ gets an include root of its own
# in the build tree that holds only the folders (or files) it owns, as links into src/. A
# library sees what it owns plus the roots of the libraries it links, so a header of a library
# it does not link is not found at all: a platform file that names the guide, or a section that
# names another section, fails to compile. The #include lines stay rooted at src/ as before.
#
# calvessa_include_root(<target> <path under src> ...)
function(calvessa_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  # Made afresh at each configure, so that an entry no longer owned leaves no link behind.
  file(REMOVE_RECURSE ${root})
  foreach(entry IN LISTS ARGN)
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
