// Where the configuration assets (settings.json, GameConfig.json, ...) are
// found: one search order for every asset a program loads by default.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The folders searched, in order: `assets` beside the executable's folder
// (a build or install tree: bin/../assets), then `assets` in the executable's
// own folder (a game that copies the installed defaults next to itself, and
// the build tree, whose programs find <build>/assets), then share/vexa/assets
// of an installed prefix (bin/../share/vexa/assets). A program that cannot
// tell where it is searches `assets` in the working folder.
std::vector<std::string> AssetFolders();

// The first of those folders that holds `name`; when none does, the path in
// the last one, so loading it fails with an error naming a real place.
std::string FindAsset(std::string_view name);

// The first of those folders that exists (the last one when none does).
std::string DefaultAssetFolder();

} // namespace Engine
