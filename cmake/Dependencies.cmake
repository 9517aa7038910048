# Finds the system libraries the engine layer wraps (VexaFindDependencies.cmake)
# and gathers them in one interface target, `vexa_deps`. Only Engine/ may
# include their headers.
include(${CMAKE_CURRENT_LIST_DIR}/VexaFindDependencies.cmake)

add_library(vexa_deps INTERFACE)
target_link_libraries(vexa_deps INTERFACE Threads::Threads SQLite::SQLite3
  OpenSSL::Crypto nlohmann_json::nlohmann_json PkgConfig::BULLET PkgConfig::IMGUI PkgConfig::STB
  PkgConfig::LIBZIP PkgConfig::PNG PkgConfig::TURBOJPEG)
target_include_directories(vexa_deps INTERFACE /usr/include/stb)
# libcurl and SDL are loaded when first used (Engine/Http/CurlLibrary.h,
# Engine/Platform/SdlLibrary.h), not linked: only their headers are needed.
target_include_directories(vexa_deps INTERFACE ${CURL_INCLUDE_DIRS})

if(VEXA_WINDOW)
  target_link_libraries(vexa_deps INTERFACE PkgConfig::EPOXY)
  target_include_directories(vexa_deps INTERFACE ${SDL2_INCLUDE_DIRS})
  target_compile_definitions(vexa_deps INTERFACE VEXA_HAS_WINDOW=1)
endif()
