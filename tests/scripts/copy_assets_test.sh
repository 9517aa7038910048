#!/usr/bin/env bash
# vexa_copy_assets copies as a build step: a tiny project with default assets
# and a folder of its own builds, the game's own file wins over the default
# of the same name, and after an asset is edited (or one is added) the next
# build copies it beside the executable without a reconfigure.
set -u
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-assets.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/own" "$work/defaults"
echo '{"from":"default"}' >"$work/defaults/settings.json"
echo '{"level":1}' >"$work/defaults/GameConfig.json"
echo '{"from":"game"}' >"$work/src/own/settings.json"
echo 'int main() { return 0; }' >"$work/src/main.cpp"
cat >"$work/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(AssetCopy LANGUAGES CXX)
set(Vexa_ASSETS_DIR "$work/defaults")
include("$VEXA_SOURCE_DIR/cmake/VexaCopyAssets.cmake")
add_executable(game main.cpp)
vexa_copy_assets(game DIRECTORY own)
CMAKE
build() { cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build failed"; }; }
cmake -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure failed"; }
build
copied="$work/build/assets"
[ "$(cat "$copied/settings.json")" = '{"from":"game"}' ] || fail "the game's own settings.json did not win"
[ "$(cat "$copied/GameConfig.json")" = '{"level":1}' ] || fail "the default asset was not copied"

echo '{"level":2}' >"$work/defaults/GameConfig.json"
echo '{"from":"game, edited"}' >"$work/src/own/settings.json"
build
[ "$(cat "$copied/GameConfig.json")" = '{"level":2}' ] || fail "an edited default asset was not copied by the rebuild"
[ "$(cat "$copied/settings.json")" = '{"from":"game, edited"}' ] || fail "an edited asset of the game was not copied by the rebuild"

echo '{}' >"$work/src/own/Extra.json"
build
[ -f "$copied/Extra.json" ] || fail "an added asset was not copied by the next build"
echo "3 passed, 0 failed"
