# Packs the game's shipped files into one asset tree, the layout the app package's assets have:
# data/ and the build's data/ (the painted sprite sheet, the font) side by side, and AssetIndex.txt,
# the list of every file in it, since a phone's assets cannot be listed through SDL.
#
#   cmake -DSOURCE_DATA=data -DBUILT_DATA=build/debug/data -DOUT=build/debug/assets -P cmake/PackAssets.cmake
#
# The desktop build packs build/<preset>/assets/ (the reader's tests run the game from it); the
# Android build packs the tree its APK carries.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DATA BUILT_DATA OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackAssets: ${var} is not set")
  endif()
endforeach()

# Made afresh each time, so a file removed from data/ does not linger in the package.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(files)
foreach(root ${SOURCE_DATA} ${BUILT_DATA})
  if(NOT IS_DIRECTORY ${root})
    message(FATAL_ERROR "PackAssets: ${root} is not a folder")
  endif()
  file(GLOB_RECURSE found RELATIVE ${root} ${root}/*)
  foreach(f ${found})
    if(f STREQUAL "AssetIndex.txt")
      continue()
    endif()
    if(f IN_LIST files)
      message(FATAL_ERROR "PackAssets: ${f} is in both ${SOURCE_DATA} and ${BUILT_DATA}")
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    file(COPY ${root}/${f} DESTINATION ${OUT}/${dir})
    list(APPEND files ${f})
  endforeach()
endforeach()
list(SORT files)
list(JOIN files "\n" index)
file(WRITE ${OUT}/AssetIndex.txt "${index}\n")
list(LENGTH files count)
message(STATUS "PackAssets: ${count} files into ${OUT}")
