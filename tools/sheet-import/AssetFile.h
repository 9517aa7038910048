// Configuration asset files for the import: the asset type named by the
// file (ServicesConfig.json holds a ServicesConfig, GameConfig.json the
// game's level objects), the asset read from the file, and the file's text
// with one member replaced, every other byte kept.
#pragma once
#include "Modules/GoogleSheetUtility.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace SheetImportTool {

// The asset cannot be read or written; one line, exit code 1.
class ImportFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct AssetFile {
  std::string path;
  std::string text;
  std::shared_ptr<SheetAsset> asset;
  // False for lists whose records hold more than a sheet can fill (the
  // game's level objects): a sheet may change, reorder and drop records,
  // not add them.
  bool canAddRecords = true;

  // Reads the file as the asset type its name gives. Throws ImportFailure.
  static AssetFile Load(const std::string& path);
  // Writes `text` as the file's content (through links, keeping its mode and
  // owner, by a temporary file beside it that no failure leaves behind).
  static void Save(const std::string& path, const std::string& text);
};

// The names of the asset files the tool knows, ", " separated.
std::string KnownAssetNames();
// The lists of records of the known assets (or of the one named, without
// ".json"), one line each with the columns a sheet can fill:
//   ServicesConfig.json
//     abTestConfigs (the default): KeyName,IsActive,...
std::string ListsText(const std::string& assetName = {});

// The list as compact JSON for the file's member `member`: each record as
// the list holds it, with the members the record type does not describe kept
// from the file's record of the same name (the type's first text field), or
// else from the one at the same place. Throws ImportFailure for a record
// that matches none when the file cannot add records.
std::string ListJson(const Engine::RecordList& list, const AssetFile& file, const std::string& member);

} // namespace SheetImportTool
