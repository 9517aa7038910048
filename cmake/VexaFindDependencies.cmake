# Finds the system libraries the engine layer wraps. Included by the build
# (cmake/Dependencies.cmake) and by the installed package's VexaConfig.cmake,
# so a game built against the package finds the same libraries the same way.
# VEXA_WINDOW says whether the window backend's libraries are needed.
if(VEXA_PACKAGE_CONFIG)
  include(CMakeFindDependencyMacro)
  macro(vexa_find_package)
    find_dependency(${ARGN})
  endmacro()
else()
  macro(vexa_find_package)
    find_package(${ARGN} REQUIRED)
  endmacro()
endif()

vexa_find_package(PkgConfig)
vexa_find_package(Threads)
vexa_find_package(SQLite3)
vexa_find_package(CURL)
vexa_find_package(OpenSSL 3)
vexa_find_package(nlohmann_json 3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Dear ImGui serves the immediate-mode GUI headless too; stb writes the
# screenshot PNGs; libpng and libjpeg-turbo decode images.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
# ZIP archives held in memory.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
if(VEXA_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  # The mixer's header; its library is loaded at run time (Engine/Audio/MixerLibrary.h).
  pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
