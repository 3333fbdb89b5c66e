# SPDX-License-Identifier: GPL-3.0-or-later
# Writes korvbuildinfo.h for the about box: the source revision and the build date.
# Runs at every build and rewrites the header only when its text changes, so an
# unchanged tree does not rebuild the about box.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR revision STREQUAL "")
  set(revision "unknown")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
else()
  string(TIMESTAMP date "%Y-%m-%d")
endif()
set(text "#pragma once\n#define KORV_BUILD_REVISION \"${revision}\"\n#define KORV_BUILD_DATE \"${date}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
