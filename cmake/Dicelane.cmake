# Shared build settings for every dicelane target.

add_library(dicelane_options INTERFACE)
target_compile_options(dicelane_options INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
target_include_directories(dicelane_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(dicelane_options INTERFACE
  DICELANE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
  DICELANE_BUILT_DATA_DIR="${PROJECT_BINARY_DIR}/data"
  GLM_FORCE_XYZW_ONLY=1)
# lld links the big test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld DICELANE_HAVE_LLD)
if(DICELANE_HAVE_LLD)
  target_link_options(dicelane_options INTERFACE -fuse-ld=lld)
endif()
if(DICELANE_SANITIZE)
  target_compile_options(dicelane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(dicelane_options INTERFACE -fsanitize=address,undefined)
endif()
if(DICELANE_FUZZ)
  # Every library the fuzz harnesses link carries libFuzzer's coverage hooks and the sanitizers;
  # the harnesses themselves add -fsanitize=fuzzer for libFuzzer's main (tests/fuzz).
  target_compile_options(dicelane_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dicelane_options INTERFACE -fsanitize=address,undefined)
endif()
if(DICELANE_TSAN)
  target_compile_options(dicelane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(dicelane_options INTERFACE -fsanitize=thread)
endif()

# dicelane_module(NAME [NO_UNITY] SOURCES... DEPS ...): a static library for one engine or game folder.
function(dicelane_module name)
  cmake_parse_arguments(M "NO_UNITY" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC dicelane_options ${M_DEPS})
  # Its files compiled in batches of six (a unity build): the build parses the shared headers a sixth as
  # often. NO_UNITY: a module whose files share names in their anonymous namespaces compiles them one by one.
  if(NOT M_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  endif()
endfunction()

# dicelane_test(NAME [GL] [NO_UNITY] SOURCES... DEPS ...): one GoogleTest executable, its cases registered with
# ctest. GL marks a program that opens a GL context: it gets the driver leak filter for the leak checker.
function(dicelane_test name)
  cmake_parse_arguments(T "GL;NO_UNITY" "" "SOURCES;DEPS" ${ARGN})
  if(T_GL)
    list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/GlDriverLeaks.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE dicelane_options ${T_DEPS} dicelane_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # The tests' one precompiled header (tests/CMakeLists.txt); -Winvalid-pch says so if GCC passes it over.
  target_precompile_headers(${name} REUSE_FROM dicelane_test_pch)
  target_compile_options(${name} PRIVATE -Winvalid-pch)
  # SDL's flags define _REENTRANT (as -pthread does), which the header's libraries test: every test
  # program and the header's host define it alike, so one header serves those with SDL and those without.
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  # A test program's own files at -O0 where the game's code is built at -O1 for the sanitizers: their
  # assertions are most of the test build's time and little of the tests' run.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # Its files compiled in batches: the test build parses gtest and gmock a few times, not once a file.
  # NO_UNITY: a program whose files share names in their anonymous namespaces compiles them one by one.
  if(NOT T_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    # Two properties of one value each: a list here would lose all but its first entry on the way.
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
