# vexa_copy_assets(target [DIRECTORY dir]) puts the default assets
# (Vexa_ASSETS_DIR), then a folder of the game's own (which wins), in
# `assets/` beside the target's executable, where the framework looks for
# settings.json and the configuration assets. The copy is a build step the
# target depends on: an edited, added or removed asset file is copied again
# by the next build, before the target itself is built.
set_property(GLOBAL PROPERTY VEXA_DEFAULT_ASSETS_DIR "${Vexa_ASSETS_DIR}")

function(vexa_copy_assets target)
  cmake_parse_arguments(ARG "" "DIRECTORY" "" ${ARGN})
  get_property(folders GLOBAL PROPERTY VEXA_DEFAULT_ASSETS_DIR)
  if(ARG_DIRECTORY)
    get_filename_component(own "${ARG_DIRECTORY}" ABSOLUTE)
    list(APPEND folders "${own}")
  endif()
  set(files "")
  set(copies "")
  foreach(folder ${folders})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*")
    list(APPEND files ${found})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory "${folder}" "$<TARGET_FILE_DIR:${target}>/assets")
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}-assets.stamp")
  add_custom_command(OUTPUT "${stamp}" ${copies}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${files}
    COMMENT "Copying the assets of ${target}" VERBATIM)
  add_custom_target(${target}_assets DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_assets)
endfunction()
