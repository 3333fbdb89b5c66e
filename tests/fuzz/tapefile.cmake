# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target over the tape file reader, built in a build of the whole project with clang,
# since the reader needs the program's own libraries:
#   cmake -S . -B build-fuzz-tape -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
#       -DKORV_SANITIZE=ON -DKORV_FUZZ=ON -DKORV_BENCH=OFF
#   cmake --build build-fuzz-tape --target tapefile_fuzz
#   build-fuzz-tape/bin/tapefile_fuzz -max_total_time=60 CORPUS tests/fuzz/tape-seeds
# KORV_FUZZ instruments every module for the fuzzer's coverage (see the top CMakeLists.txt).
add_executable(tapefile_fuzz ${CMAKE_CURRENT_LIST_DIR}/tapefile_fuzz.cpp)
target_link_libraries(tapefile_fuzz PRIVATE korv_insert Qt6::Gui)
target_compile_options(tapefile_fuzz PRIVATE ${KORV_WARNINGS} -fsanitize=fuzzer)
target_link_options(tapefile_fuzz PRIVATE -fsanitize=fuzzer)
