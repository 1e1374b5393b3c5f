# The shapes the games' tests and benchmarks repeat.

# A GoogleTest executable: its sources and libraries (GoogleTest's own and its main are added),
# the generated resources built first when it reads them (RESOURCES), and the DejaVu folder named
# for the SDL tests' font helper when it reads pixels (FONTS).
function(kardovane_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RESOURCES;FONTS" "" "SOURCES;LIBS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  if(arg_FONTS)
    target_compile_definitions(${name} PRIVATE KARDOVANE_DEJAVU_DIR="/usr/share/fonts/truetype/dejavu")
  endif()
  if(arg_RESOURCES AND TARGET resources)
    add_dependencies(${name} resources)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# The frame benchmark of a game's table: bench_<game>_frame.cpp over the game's library, drawn
# headless with the generated resources, counting the heap allocations of its frames.
function(kardovane_frame_bench game)
  set(name bench_${game}_frame)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${game} engine_headless bench_allocations benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE KARDOVANE_RESOURCE_DIR="${KARDOVANE_RESOURCE_DIR}")
  if(TARGET resources)
    add_dependencies(${name} resources)
  endif()
endfunction()

# A game's libraries: <game>_rules from <game>_rules.cpp (plain C++ over the shared card rules)
# and, where the table framework is built (the fuzz build has the rules alone), <game> from the
# folder's other sources: its table scene.
function(kardovane_game game)
  add_library(${game}_rules STATIC ${game}_rules.cpp)
  target_link_libraries(${game}_rules PUBLIC cards app)
  if(NOT TARGET table)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${game}_rules.cpp")
  add_library(${game} STATIC ${sources})
  target_link_libraries(${game} PUBLIC ${game}_rules table app engine)
endfunction()
