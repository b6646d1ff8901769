# Google Benchmark: buildModeList over 500 display modes.
find_package(benchmark REQUIRED)
add_executable(modset_bench bench/buildmodelist_bench.cpp)
target_include_directories(modset_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_link_libraries(modset_bench PRIVATE modset_core benchmark::benchmark)
