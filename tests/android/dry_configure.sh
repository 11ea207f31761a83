#!/usr/bin/env bash
# A dry configure of the project for the Android build: the variables the NDK's toolchain file sets
# (ANDROID, ANDROID_ABI, ANDROID_PLATFORM, ANDROID_STL) and the pinned SDL2 tree, checked by
# cmake/AndroidDeps.cmake, which then stops before anything is fetched or compiled. This machine
# has no NDK, so the host compiler stands in for the configure step only. The SDL2 tree here is
# Debian's SDL2 headers, the same release as the pinned sources.
set -euo pipefail
src="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/sdl/include" "$out/old-sdl/include"
for h in /usr/include/SDL2/*.h; do ln -s "$h" "$out/sdl/include/"; done
sed 's/#define SDL_PATCHLEVEL .*/#define SDL_PATCHLEVEL 1/' /usr/include/SDL2/SDL_version.h >"$out/old-sdl/include/SDL_version.h"

configure() {  # name, expected (ok|fail), then the variables
  local name=$1 expected=$2
  shift 2
  if cmake -S "$src" -B "$out/$name" -G Ninja -DANDROID=ON -DDICELANE_ANDROID_CHECK_ONLY=ON "$@" >"$out/$name.log" 2>&1; then
    got=ok
  else
    got=fail
  fi
  if [ "$got" != "$expected" ]; then
    echo "$name: the configure should $( [ "$expected" = ok ] && echo pass || echo fail ), it did not:"
    cat "$out/$name.log"
    exit 1
  fi
  echo "$name: $got ($(grep -m1 -E 'Android:|CMake Error|is "' "$out/$name.log" | sed 's/^ *//'))"
}
good=(-DANDROID_PLATFORM=android-24 -DANDROID_STL=c++_shared -DDICELANE_SDL2_SOURCE="$out/sdl")
configure arm64 ok -DANDROID_ABI=arm64-v8a "${good[@]}"
configure armv7 ok -DANDROID_ABI=armeabi-v7a "${good[@]}"
configure x86 fail -DANDROID_ABI=x86 "${good[@]}"
configure old-platform fail -DANDROID_ABI=arm64-v8a -DANDROID_PLATFORM=android-21 -DANDROID_STL=c++_shared \
  -DDICELANE_SDL2_SOURCE="$out/sdl"
configure no-libcxx fail -DANDROID_ABI=arm64-v8a -DANDROID_PLATFORM=android-24 -DANDROID_STL=none \
  -DDICELANE_SDL2_SOURCE="$out/sdl"
configure other-sdl fail -DANDROID_ABI=arm64-v8a -DANDROID_PLATFORM=android-24 -DANDROID_STL=c++_shared \
  -DDICELANE_SDL2_SOURCE="$out/old-sdl"
configure no-sdl fail -DANDROID_ABI=arm64-v8a "${good[@]:0:2}" -DDICELANE_SDL2_SOURCE="$out/nowhere"
# The Gradle project builds with the same levels and ABIs the CMake checks.
grep -q "minSdk 24" "$src/android/app/build.gradle" || { echo "android/app/build.gradle's minSdk is not 24"; exit 1; }
grep -q "abiFilters 'arm64-v8a', 'armeabi-v7a'" "$src/android/app/build.gradle" || { echo "the ABIs differ"; exit 1; }
