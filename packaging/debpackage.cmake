# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the package's files are staged: strips them as Debian's dh_strip does
# (the .comment and .note sections too, the libraries to what their users need) and puts the
# packages that the binaries link, as dpkg-shlibdeps finds them, before the Depends already set.
cmake_minimum_required(VERSION 3.25)

find_program(KORV_STRIP NAMES strip REQUIRED)
find_program(KORV_SHLIBDEPS NAMES dpkg-shlibdeps)
if(NOT KORV_SHLIBDEPS)
  message(FATAL_ERROR "The package's dependencies need dpkg-shlibdeps: apt-get install dpkg-dev")
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(binaries)
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "\\.so(\\.|$)")
    set(how --strip-unneeded)
  else()
    set(how)
  endif()
  execute_process(COMMAND "${KORV_STRIP}" --remove-section=.comment --remove-section=.note ${how} "${file}"
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip ${file}: ${error}")
  endif()
  list(APPEND binaries "${file}")
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "No program or library was staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps wants a source package's control file in its working folder, which must not
# be the staged tree.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${KORV_SHLIBDEPS}" -O ${binaries}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE shlibdeps OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0 OR NOT shlibdeps MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps ${binaries}: ${error}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
