# `cmake --install build --prefix DIR`: the engine and vexa libraries, their
# public headers (not the detail/ folders), the default assets, the game and
# the developer tools and the CMake package (Vexa::engine, Vexa::vexa) with
# its version file. The rope game's own library and headers stay out.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEXA_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vexa)
set(VEXA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/vexa/assets)

install(TARGETS engine vexa vexa_deps EXPORT VexaTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(layer Engine Framework Helpers Services Modules)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${layer})
    install(DIRECTORY ${layer} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
      FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VEXA_INSTALL_ASSETS_DIR})
install(TARGETS vexa-game ${VEXA_TOOL_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT VexaTargets NAMESPACE Vexa:: DESTINATION ${VEXA_INSTALL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VexaConfig.cmake.in ${PROJECT_BINARY_DIR}/VexaConfig.cmake
  INSTALL_DESTINATION ${VEXA_INSTALL_CMAKE_DIR} PATH_VARS VEXA_INSTALL_ASSETS_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexaConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexaConfig.cmake ${PROJECT_BINARY_DIR}/VexaConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/VexaFindDependencies.cmake ${PROJECT_SOURCE_DIR}/cmake/VexaCopyAssets.cmake DESTINATION ${VEXA_INSTALL_CMAKE_DIR})
