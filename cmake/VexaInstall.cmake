# `cmake --install build --prefix DIR`: the engine and vexa libraries, their
# public headers (not the detail/ folders), the default assets, the developer
# tools and the CMake package (Vexa::engine, Vexa::vexa) with its version file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEXA_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vexa)
set(VEXA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/vexa/assets)

install(TARGETS engine vexa vexa_deps EXPORT VexaTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(layer Engine Framework Helpers Services Game Modules)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${layer})
    install(DIRECTORY ${layer} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
      FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
  endif()
endforeach()
install(DIRECTORY assets/ DESTINATION ${VEXA_INSTALL_ASSETS_DIR})
install(PROGRAMS $<TARGET_FILE:vexa-game> ${VEXA_TOOL_TARGETS} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT VexaTargets NAMESPACE Vexa:: DESTINATION ${VEXA_INSTALL_CMAKE_DIR})
configure_package_config_file(cmake/VexaConfig.cmake.in ${CMAKE_BINARY_DIR}/VexaConfig.cmake
  INSTALL_DESTINATION ${VEXA_INSTALL_CMAKE_DIR} PATH_VARS VEXA_INSTALL_ASSETS_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VexaConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VexaConfig.cmake ${CMAKE_BINARY_DIR}/VexaConfigVersion.cmake
  cmake/VexaFindDependencies.cmake cmake/VexaCopyAssets.cmake DESTINATION ${VEXA_INSTALL_CMAKE_DIR})
