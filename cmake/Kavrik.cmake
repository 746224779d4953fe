# Shared build rules: warnings, sanitizers, and one helper each for a folder's library, its tests,
# its benchmarks and its fuzz targets. Sources are globbed per folder so that parallel work on
# different folders never edits the same list.

if(KAVRIK_SHARED_LIBS)
  set(KAVRIK_LIBRARY_TYPE SHARED)
else()
  set(KAVRIK_LIBRARY_TYPE STATIC)
endif()

add_library(kavrik_options INTERFACE)
target_compile_options(kavrik_options INTERFACE -Wall -Wextra -Wpedantic)
if(KAVRIK_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kavrik_options INTERFACE -Werror)
endif()
if(KAVRIK_SANITIZE)
  # The dev preset compiles with -g1, line tables only: the sanitizers' stacks name every file and
  # line, and a cold build takes a tenth less time and disk than with -g (configure with
  # -DCMAKE_CXX_FLAGS_DEBUG=-g for a debugger's locals). -gz compresses what debug sections remain.
  target_compile_options(kavrik_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined -gz)
  target_link_options(kavrik_options INTERFACE -fsanitize=address,undefined)
endif()
if(KAVRIK_TSAN)
  target_compile_options(kavrik_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(kavrik_options INTERFACE -fsanitize=thread)
endif()
if(KAVRIK_FUZZ)
  # Compiled as continuous fuzzing services compile, -O1 with line tables only: a cold build takes a
  # quarter less time than -O2 -g (CI builds it after the sanitized tree), and a finding's stack
  # still names its files and lines.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  # clang 14 cannot assemble coroutine frames with UBSan's function check ("Cannot represent a
  # difference across sections"); that check only guards calls through mistyped function pointers.
  target_compile_options(kavrik_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize=function -fno-omit-frame-pointer)
  target_link_options(kavrik_options INTERFACE -fsanitize=address,undefined)
endif()

# kavrik_library(<folder> [EXCLUDE <subfolder>] DEPS <targets...>)
# Builds kavrik_<folder> from every .cpp under <folder>/ (except main.cpp files and, with EXCLUDE,
# the files of that subfolder, which form a library of their own).
function(kavrik_library folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXCLUDE}/")
  endif()
  add_library(kavrik_${folder} ${KAVRIK_LIBRARY_TYPE} ${sources})
  add_library(kavrik::${folder} ALIAS kavrik_${folder})
  target_include_directories(kavrik_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(kavrik_${folder} PUBLIC kavrik_options ${ARG_DEPS})
endfunction()

# kavrik_tests(<folder> DEPS <targets...>)
# One GoogleTest executable per folder, every test labelled with the folder's name.
function(kavrik_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(kavrik_${folder}_tests ${sources})
  target_link_libraries(kavrik_${folder}_tests PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # __FILE__ is relative when ccache rewrites paths under its base_dir, so tests find their data here instead.
  # Only the files that read it get the define: an absolute path in every test object's command line
  # would keep two checkouts from sharing their compiler cache.
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" reads_source_dir REGEX "KAVRIK_TEST_SOURCE_DIR" LIMIT_COUNT 1)
    if(reads_source_dir)
      set_property(SOURCE "${source}" APPEND PROPERTY
        COMPILE_DEFINITIONS KAVRIK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
  include(GoogleTest)
  gtest_discover_tests(kavrik_${folder}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${folder}
    TEST_PREFIX "${folder}.")
endfunction()

# kavrik_fuzzer(<name> SOURCE <file> DEPS <targets...>)
function(kavrik_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCE})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY KAVRIK_FUZZERS fuzz_${name})
endfunction()
