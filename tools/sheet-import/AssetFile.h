// Configuration asset files for the import: the asset type named by the
// file (ServicesConfig.json holds a ServicesConfig), the asset read from the
// file, and the file's text with one member replaced, every other byte kept.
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

  // Reads the file as the asset type its name gives. Throws ImportFailure.
  static AssetFile Load(const std::string& path);
  // Writes `text` to the file through a temporary file in the same folder.
  static void Save(const std::string& path, const std::string& text);
};

// The names of the asset files the tool knows, ", " separated.
std::string KnownAssetNames();

// `text`, a JSON object, with the value of its member `name` replaced by
// `compactJson` laid out one value per line at the member's indentation (the
// member is appended when missing). Throws ImportFailure when `text` is not
// an object.
std::string ReplaceMember(std::string_view text, std::string_view name, std::string_view compactJson);

} // namespace SheetImportTool
