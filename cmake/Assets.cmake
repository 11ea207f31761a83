# build/<preset>/assets/: the game's shipped files packed as the app package carries them (see
# PackAssets.cmake). dicelane and dicelane-sim play from it with DICELANE_ASSETS=build/<preset>/assets.
set(DICELANE_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
add_custom_target(dicelane_assets ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DATA=${PROJECT_SOURCE_DIR}/data -DBUILT_DATA=${PROJECT_BINARY_DIR}/data
    -DOUT=${DICELANE_ASSETS_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/PackAssets.cmake
  COMMENT "Packing data/ and the build's data/ into assets/"
  VERBATIM)
foreach(made ui_sprite_sheet font_atlas sound_bank)
  if(TARGET ${made})
    add_dependencies(dicelane_assets ${made})
  endif()
endforeach()
