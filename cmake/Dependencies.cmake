# Finds the system libraries the engine layer wraps and gathers them in one
# interface target, `vexa_deps`. Only Engine/ may include their headers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Dear ImGui serves the immediate-mode GUI headless too; stb writes PNGs.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# ZIP archives held in memory.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

add_library(vexa_deps INTERFACE)
target_link_libraries(vexa_deps INTERFACE Threads::Threads SQLite::SQLite3 CURL::libcurl
  OpenSSL::Crypto nlohmann_json::nlohmann_json PkgConfig::BULLET PkgConfig::IMGUI PkgConfig::STB PkgConfig::LIBZIP)
target_include_directories(vexa_deps INTERFACE /usr/include/stb)

if(VEXA_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  target_link_libraries(vexa_deps INTERFACE PkgConfig::SDL2 PkgConfig::EPOXY)
  target_compile_definitions(vexa_deps INTERFACE VEXA_HAS_WINDOW=1)
endif()
