cmake_minimum_required(VERSION 3.16)
# Every callback of the guide layer that captures `this` goes through an owner's lifetime:
# `guard(...)`, `after(...)`, `every(...)`, `tween(...)` or `tween_value(...)` of a screen or a
# `lifetime`, opened on the same line or one of the two before it; the clock's own `after`
# (`clock().after(...)`, `timers.after(...)`) outlives the screen and does not count. The
# app's own handlers (cancelled and unregistered when it goes) and the lifetime itself are
# the exceptions.
file(GLOB_RECURSE sources ${ROOT}/src/guide/*.cpp ${ROOT}/src/guide/*.hpp)
set(exempt "src/guide/shell/app.cpp;src/guide/shell/lifetime.hpp;src/guide/shell/lifetime.cpp")
set(failures "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative ${ROOT} ${source})
  if(relative IN_LIST exempt)
    continue()
  endif()
  file(STRINGS ${source} lines)
  set(before1 "")
  set(before2 "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "\\[(this|[^]]*, *this|[^]]*= *this)[],]")
      set(window " ${before2} ${before1} ${line}")
      if(NOT window MATCHES "([^._a-zA-Z0-9>]|lifetime_\\.|lifetime\\(\\)\\.)(guard|after|every|tween|tween_value)\\(")
        string(APPEND failures "\n  ${relative}:${number}: ${line}")
      endif()
    endif()
    set(before2 "${before1}")
    set(before1 "${line}")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "callbacks capturing this outside an owner's lifetime:${failures}")
endif()
