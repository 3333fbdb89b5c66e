# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target over the audio-source index reader, built like the tape file's target in a
# clang build of the whole project with KORV_FUZZ (see tapefile.cmake):
#   cmake --build build-fuzz-tape --target sourceindex_fuzz
#   build-fuzz-tape/bin/sourceindex_fuzz -max_total_time=60 CORPUS tests/fuzz/sourceindex-seeds
add_executable(sourceindex_fuzz ${CMAKE_CURRENT_LIST_DIR}/sourceindex_fuzz.cpp)
target_link_libraries(sourceindex_fuzz PRIVATE korv_sources)
target_compile_options(sourceindex_fuzz PRIVATE ${KORV_WARNINGS} -fsanitize=fuzzer)
target_link_options(sourceindex_fuzz PRIVATE -fsanitize=fuzzer)
