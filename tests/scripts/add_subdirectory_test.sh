#!/usr/bin/env bash
# Vexa builds inside another project: a tiny outside project that brings the
# checkout in with add_subdirectory, and one that uses FetchContent, each
# configure, get Vexa::vexa and vexa_copy_assets, leave Vexa's tests out, and
# copy the default assets beside their own executable.
set -u
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-subdir.XXXXXX")
trap 'rm -rf "$work"' EXIT

declare -A bring=(
  [subdirectory]="add_subdirectory(\"$VEXA_SOURCE_DIR\" vexa)"
  [fetchcontent]="include(FetchContent)
FetchContent_Declare(vexa SOURCE_DIR \"$VEXA_SOURCE_DIR\")
FetchContent_MakeAvailable(vexa)"
)
for way in subdirectory fetchcontent; do
  src="$work/$way/src" build="$work/$way/build"
  mkdir -p "$src"
  echo 'int main() { return 0; }' >"$src/main.cpp"
  cat >"$src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Outside LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 20)
${bring[$way]}
if(NOT TARGET Vexa::vexa OR NOT TARGET Vexa::engine)
  message(FATAL_ERROR "no Vexa targets")
endif()
add_executable(mygame main.cpp)
target_link_libraries(mygame PRIVATE Vexa::vexa)
vexa_copy_assets(mygame)
CMAKE
  cmake -S "$src" -B "$build" >"$work/$way.log" 2>&1 || { tail -n 30 "$work/$way.log"; fail "$way: configure failed"; }
  [ -z "$(find "$build" -name CTestTestfile.cmake -path '*tests*' -print -quit)" ] || fail "$way: Vexa's tests were configured"
  cmake --build "$build" --target mygame_assets >>"$work/$way.log" 2>&1 || { tail -n 30 "$work/$way.log"; fail "$way: the assets step failed"; }
  [ -f "$build/assets/settings.json" ] || fail "$way: the default assets are not beside the game"
done
echo "2 passed, 0 failed"
