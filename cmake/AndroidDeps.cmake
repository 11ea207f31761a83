# The libraries the game links, for a build with the Android NDK (Gradle's externalNativeBuild
# runs the project's CMake with the NDK's toolchain, so ANDROID is set). The desktop takes them all
# from Debian's packages; a phone has none of them, so:
# - SDL2 is built from its own sources, which scripts/fetch-sdl2 fetches and checks (pinned
#   version and sha256) into android/third_party/, the same tree whose Java glue the app compiles;
# - Bullet and SQLite, which have no header-only form, come through FetchContent, pinned by hash;
# - the header-only libraries (nlohmann-json, glm, spdlog with fmt, stb, tweeny) are copied from
#   this build machine's Debian packages into the build tree, the same versions the desktop uses;
# - GLES 3 and EGL are the NDK's.
# With DICELANE_ANDROID_CHECK_ONLY the toolchain's variables and the SDL2 tree are checked and the
# configuration stops there (the dry configure that CI runs on a machine without the NDK).

set(DICELANE_ANDROID_MIN_SDK 24)  # must match android/app/build.gradle's minSdk
set(DICELANE_SDL2_VERSION 2.26.5)  # must match scripts/fetch-sdl2
set(DICELANE_SDL2_SOURCE "${PROJECT_SOURCE_DIR}/android/third_party/SDL2-${DICELANE_SDL2_VERSION}" CACHE PATH
  "SDL2's sources (scripts/fetch-sdl2 puts them here)")
set(DICELANE_HOST_INCLUDE "/usr/include" CACHE PATH "Where the build machine's header-only libraries are")

if(NOT ANDROID_ABI MATCHES "^(arm64-v8a|armeabi-v7a)$")
  message(FATAL_ERROR "ANDROID_ABI is \"${ANDROID_ABI}\": the app is built for arm64-v8a and armeabi-v7a")
endif()
string(REGEX MATCH "[0-9]+" platform_level "${ANDROID_PLATFORM}")
if(NOT platform_level OR platform_level LESS DICELANE_ANDROID_MIN_SDK)
  message(FATAL_ERROR "ANDROID_PLATFORM is \"${ANDROID_PLATFORM}\": GLES 3 and the app need android-${DICELANE_ANDROID_MIN_SDK} or later")
endif()
if(NOT ANDROID_STL STREQUAL "c++_shared" AND NOT ANDROID_STL STREQUAL "c++_static")
  message(FATAL_ERROR "ANDROID_STL is \"${ANDROID_STL}\": the game needs libc++ (c++_shared or c++_static)")
endif()
set(sdl_version_h "${DICELANE_SDL2_SOURCE}/include/SDL_version.h")
if(NOT EXISTS "${sdl_version_h}")
  message(FATAL_ERROR "No SDL2 sources in ${DICELANE_SDL2_SOURCE}: run scripts/fetch-sdl2 first")
endif()
file(STRINGS "${sdl_version_h}" sdl_lines REGEX "#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL) ")
string(REGEX REPLACE ".*MAJOR_VERSION +([0-9]+).*MINOR_VERSION +([0-9]+).*PATCHLEVEL +([0-9]+).*" "\\1.\\2.\\3"
  sdl_found "${sdl_lines}")
if(NOT sdl_found STREQUAL DICELANE_SDL2_VERSION)
  message(FATAL_ERROR "${DICELANE_SDL2_SOURCE} holds SDL ${sdl_found}, not the pinned ${DICELANE_SDL2_VERSION}")
endif()
foreach(dir nlohmann glm spdlog fmt stb tweeny)
  if(NOT IS_DIRECTORY "${DICELANE_HOST_INCLUDE}/${dir}")
    message(FATAL_ERROR "${DICELANE_HOST_INCLUDE}/${dir} is missing: run scripts/bootstrap on the build machine")
  endif()
endforeach()
message(STATUS "Android: ${ANDROID_ABI}, ${ANDROID_PLATFORM}, ${ANDROID_STL}, SDL ${sdl_found} from ${DICELANE_SDL2_SOURCE}")
if(DICELANE_ANDROID_CHECK_ONLY)
  return()
endif()

include(FetchContent)

# SDL2, shared: SDL's Java activity loads libSDL2.so, then the game's libmain.so.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${DICELANE_SDL2_SOURCE} ${PROJECT_BINARY_DIR}/sdl2)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)

add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::GLESV2 INTERFACE GLESv3 EGL)

# Bullet 3.24, the version Debian's libbullet-dev has.
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_OPENGL3_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(BUILD_PYBULLET OFF CACHE BOOL "" FORCE)
set(INSTALL_LIBS OFF CACHE BOOL "" FORCE)
FetchContent_Declare(bullet
  URL https://github.com/bulletphysics/bullet3/archive/3.24.tar.gz
  URL_HASH SHA256=6b1e987d6f8156fa8a6468652f4eaad17b3e11252c9870359e5bca693e35780b)
FetchContent_MakeAvailable(bullet)
set(BULLET_INCLUDE_DIRS ${bullet_SOURCE_DIR}/src)

# SQLite, as its amalgamation.
FetchContent_Declare(sqlite
  URL https://sqlite.org/2024/sqlite-amalgamation-3460100.zip
  URL_HASH SHA256=77823cb110929c2bcb0f5d48e4833b5c59a8a6e40cdea3936b99e199dbbe5784)
FetchContent_MakeAvailable(sqlite)
add_library(dicelane_sqlite3 STATIC ${sqlite_SOURCE_DIR}/sqlite3.c)
target_include_directories(dicelane_sqlite3 PUBLIC ${sqlite_SOURCE_DIR})
target_compile_definitions(dicelane_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_WAL_SYNCHRONOUS=1)
add_library(SQLite::SQLite3 ALIAS dicelane_sqlite3)

# The header-only libraries, copied from the build machine so that its other headers stay out.
set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
foreach(dir nlohmann glm spdlog fmt stb tweeny)
  file(COPY ${DICELANE_HOST_INCLUDE}/${dir} DESTINATION ${host_headers})
endforeach()
foreach(lib nlohmann_json::nlohmann_json glm::glm spdlog::spdlog)
  add_library(${lib} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${lib} SYSTEM INTERFACE ${host_headers})
endforeach()
# Debian's spdlog is built against an outside fmt; here both are compiled into the game.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE log)
target_include_directories(dicelane_options SYSTEM INTERFACE ${host_headers})
