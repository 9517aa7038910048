# The web build (emscripten, configured by scripts/web-build.sh): the engine,
# framework, services, modules and game as WebAssembly with WebGL 2, the page
# (vexa-web: index.html, .js, .wasm and the packed assets, in VEXA_WEB_SITE) and the unit-test
# programs that run under node. The libraries come from the folder
# scripts/web-deps.sh fills (VEXA_WEB_DEPS).
set(VEXA_WEB_DEPS "" CACHE PATH "Folder of the web build's libraries (scripts/web-deps.sh)")
set(VEXA_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Folder the page is written to")
if(NOT EXISTS "${VEXA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "VEXA_WEB_DEPS='${VEXA_WEB_DEPS}' holds no finished library build: run scripts/web-deps.sh")
endif()
set(D ${VEXA_WEB_DEPS})

# Exceptions are part of the engine's error handling, so they are caught on
# the web too; one thread: every worker has a single-threaded form here.
set(VEXA_WEB_FLAGS -fexceptions)
add_compile_options(${VEXA_WEB_FLAGS} "SHELL:-include ${CMAKE_SOURCE_DIR}/Engine/Web/LibraryCompat.h"
  "SHELL:-isystem ${CMAKE_SOURCE_DIR}/Engine/Web/compat" -Wno-deprecated-experimental-coroutine)
add_link_options(${VEXA_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

add_library(vexa_deps INTERFACE)
target_include_directories(vexa_deps SYSTEM INTERFACE ${D}/include ${D}/include/imgui ${D}/include/stb
  ${D}/include/libpng16 ${D}/include/bullet ${D}/include/SDL2)
target_link_libraries(vexa_deps INTERFACE
  ${D}/lib/libSDL2.a ${D}/lib/libimgui.a ${D}/lib/libstb.a
  ${D}/lib/libBulletSoftBody.a ${D}/lib/libBulletDynamics.a ${D}/lib/libBulletCollision.a ${D}/lib/libLinearMath.a
  ${D}/lib/libsqlite3.a ${D}/lib/libcrypto.a ${D}/lib/libzip.a ${D}/lib/libpng16.a ${D}/lib/libturbojpeg.a
  ${D}/lib/libz.a)
target_compile_definitions(vexa_deps INTERFACE VEXA_HAS_WINDOW=1 VEXA_WEB=1)
target_link_options(vexa_deps INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js)

# --- engine: the desktop's sources less those the web replaces ----------------
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS Engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/Engine/(Http/HttpClient|Http/CurlLibrary|Sdk/SdkInitWorker)\\.cpp$")
# Audio plays nothing on the web for now: the mixer library is not built for
# it, so Engine/Audio takes its form without a mixer (as without a window).
set_source_files_properties(${CMAKE_SOURCE_DIR}/Engine/Audio/Audio.cpp ${CMAKE_SOURCE_DIR}/Engine/Audio/MixerLibrary.cpp
  PROPERTIES COMPILE_OPTIONS "-UVEXA_HAS_WINDOW;-DVEXA_HAS_WINDOW=0")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(engine PUBLIC VEXA_VERSION="${PROJECT_VERSION}")
target_link_libraries(engine PUBLIC vexa_deps)
vexa_warnings(engine)
vexa_commit_source(engine) # the commit, for --version

file(GLOB_RECURSE VEXA_SOURCES CONFIGURE_DEPENDS
  Framework/*.cpp Helpers/*.cpp Services/*.cpp Game/*.cpp Modules/*.cpp)
add_library(vexa STATIC ${VEXA_SOURCES})
target_link_libraries(vexa PUBLIC engine)
vexa_warnings(vexa)

# --- the page -----------------------------------------------------------------
# The assets are packed into vexa.data under /vexa/assets, where the engine
# looks for them first on the web (Engine/Platform/AssetLocation.cpp), and
# the GUI's font where the desktop finds it (Debian's fonts-dejavu-core).
set(VEXA_GUI_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(vexa-web App/Web/WebMain.cpp App/PersistentServices.cpp App/ConsentStart.cpp App/AutoplayWorkers.cpp
  App/GameFlags.cpp)
target_link_libraries(vexa-web PRIVATE vexa)
vexa_warnings(vexa-web)
set_target_properties(vexa-web PROPERTIES OUTPUT_NAME vexa RUNTIME_OUTPUT_DIRECTORY ${VEXA_WEB_SITE})
target_link_options(vexa-web PRIVATE -sEXPORTED_RUNTIME_METHODS=[ccall,ENV]
  -sEXPORTED_FUNCTIONS=[_main,_vexa_web_pause,_vexa_web_quit,_vexa_web_step,_vexa_web_check_services]
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/vexa/assets"
  "SHELL:--preload-file ${VEXA_GUI_FONT}@${VEXA_GUI_FONT}"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/Engine/Web/persistent-folder.js")
add_custom_command(TARGET vexa-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/App/Web/index.html ${VEXA_WEB_SITE}/index.html)

# --- unit tests under node ------------------------------------------------------
# The engine's and framework's test programs that need no window, no second
# process and no thread: the list is tests/web/node-tests.txt.
add_library(web_gtest INTERFACE)
target_link_libraries(web_gtest INTERFACE ${D}/lib/libgmock.a ${D}/lib/libgtest.a)
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/web/node-tests.txt NODE_TESTS REGEX "^[a-z]")
add_library(web_test_support STATIC tests/support/TestPaths.cpp tests/support/ScopedEnv.cpp
  tests/support/PhysicsScenes.cpp tests/support/FaultVfs.cpp)
target_link_libraries(web_test_support PUBLIC vexa web_gtest)
target_include_directories(web_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(web_test_support PUBLIC VEXA_BUILD_DIR="${PROJECT_BINARY_DIR}"
  VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_custom_target(vexa_node_tests)
foreach(test ${NODE_TESTS})
  string(REGEX REPLACE "^([a-z]+)_(.*)$" "tests/\\1/\\2.cpp" src ${test})
  add_executable(${test} ${src})
  vexa_read_markers(${CMAKE_SOURCE_DIR}/${src} labels timeout alloc)
  if(alloc)
    target_sources(${test} PRIVATE tests/support/AllocCounter.cpp)
  endif()
  add_dependencies(vexa_node_tests ${test})
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${test} PRIVATE web_test_support ${D}/lib/libgtest_main.a)
  # The tests read the checkout's files through node's file system.
  target_link_options(${test} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-env.js")
endforeach()
