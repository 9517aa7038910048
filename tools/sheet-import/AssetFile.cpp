// Reading, splicing and writing configuration asset files.
#include "tools/sheet-import/AssetFile.h"

#include "Engine/Json/Json.h"
#include "Engine/Platform/FileReplace.h"
#include "Services/ServicesConfig.h"
#include "tools/sheet-import/GameConfigSheet.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace SheetImportTool {
namespace {
namespace fs = std::filesystem;

using Loader = std::function<std::shared_ptr<SheetAsset>(std::string_view text, const std::string& name)>;

template <Engine::DescribedRecord A> Loader LoaderOf() {
  return [](std::string_view text, const std::string& name) {
    auto record = std::make_shared<A>();
    Engine::Json::FromJsonInto(text, *record);
    return std::make_shared<SheetAsset>(record, name);
  };
}

struct KnownAsset {
  std::string name; // the file name without ".json"
  Loader load;
  bool canAddRecords; // false: a row past the list's end has nothing to start from
};

// The asset files whose records a sheet can fill.
const std::vector<KnownAsset>& KnownAssets() {
  static const std::vector<KnownAsset> assets = {
      {"ServicesConfig", LoaderOf<Vexa::ServicesConfig>(), true},
      {"GameConfig", LoaderOf<GameConfigSheet>(), false},
  };
  return assets;
}

} // namespace

std::string KnownAssetNames() {
  std::string names;
  for (const KnownAsset& known : KnownAssets()) names += (names.empty() ? "" : ", ") + known.name + ".json";
  return names;
}

std::string ListsText(const std::string& assetName) {
  std::string text;
  for (const KnownAsset& known : KnownAssets()) {
    if (!assetName.empty() && known.name != assetName) continue;
    const auto asset = known.load("{}", known.name);
    text += known.name + ".json\n";
    const Engine::FieldInfo* first = GoogleSheetUtility::FindListField(*asset);
    for (const Engine::FieldInfo& field : asset->Fields()) {
      if (!field.recordList) continue;
      std::string columns;
      for (const Engine::FieldInfo& column : field.recordList(asset->Record())->ElementFields())
        if (GoogleSheetUtility::CanFill(column.type)) columns += (columns.empty() ? "" : ",") + column.name;
      text += "  " + field.name + (&field == first ? " (the default)" : "") + ": " + columns + "\n";
    }
  }
  return text;
}

AssetFile AssetFile::Load(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw ImportFailure(path + " is a folder, not an asset file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImportFailure("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string name = fs::path(path).stem().string();
  for (const KnownAsset& known : KnownAssets()) {
    if (known.name != name) continue;
    try {
      return {path, text.str(), known.load(text.str(), name), known.canAddRecords};
    } catch (const std::exception& e) {
      throw ImportFailure(path + ": " + e.what());
    }
  }
  throw ImportFailure("cannot tell the asset type of " + path + ": the file must be one of " + KnownAssetNames());
}

void AssetFile::Save(const std::string& path, const std::string& text) {
  try {
    Engine::ReplaceFileContent(path, text);
  } catch (const Engine::FileReplaceError& e) {
    throw ImportFailure(e.what());
  }
}

std::string ListJson(const Engine::RecordList& list, std::string_view fileText, std::string_view member) {
  nlohmann::ordered_json old;
  try {
    const auto file = nlohmann::ordered_json::parse(fileText);
    if (const auto found = file.find(member); found != file.end() && found->is_array()) old = *found;
  } catch (const nlohmann::json::exception&) {
    // A file the strict reader refuses (comments, say): no members to keep.
  }
  std::string json = "[";
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::string record = list.JsonAt(i);
    if (i < old.size() && old[i].is_object()) {
      auto merged = old[i];
      const auto fresh = nlohmann::ordered_json::parse(record);
      const bool keepsMembers = std::any_of(merged.items().begin(), merged.items().end(),
                                            [&](const auto& item) { return !fresh.contains(item.key()); });
      if (keepsMembers && fresh.is_object()) {
        for (const auto& [key, value] : fresh.items()) merged[key] = value;
        record = merged.dump();
      }
    }
    json += (i ? "," : "") + record;
  }
  return json + "]";
}

} // namespace SheetImportTool
