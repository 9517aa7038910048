// Reading, splicing and writing configuration asset files.
#include "tools/sheet-import/AssetFile.h"

#include "Engine/Json/Json.h"
#include "Engine/Platform/FileReplace.h"
#include "Engine/Text/QuotedInput.h"
#include "Services/ServicesConfig.h"
#include "tools/sheet-import/GameConfigSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace SheetImportTool {
namespace {
namespace fs = std::filesystem;

using Loader = std::function<std::shared_ptr<SheetAsset>(std::string_view text, const std::string& name)>;

// Makes the loader for one record type: the text is parsed into a fresh record, which the asset
// then shares. Parse errors pass through to Load, which adds the path.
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
  bool canAddRecords; // false: a record matching no stored one has nothing to start from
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

namespace {
// For each new record, the index of the stored record it takes its
// undescribed members from: the first unclaimed one with the same key (the
// element type's first text field), else the one at its place when no
// record claims that one.
std::vector<std::optional<std::size_t>> MatchStored(const Engine::RecordList& list, const nlohmann::ordered_json& old) {
  const auto& fields = list.ElementFields();
  const auto key = std::find_if(fields.begin(), fields.end(),
                                [](const Engine::FieldInfo& f) { return f.type == Engine::FieldType::String; });
  std::vector<std::optional<std::size_t>> source(list.Count());
  std::vector<bool> claimed(old.size(), false);
  if (key != fields.end())
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const std::string name = key->getText(list.At(i));
      for (std::size_t j = 0; j < old.size() && !source[i]; ++j) {
        const auto member = old[j].is_object() ? old[j].find(key->name) : old[j].end();
        if (!claimed[j] && member != old[j].end() && member->is_string() && member->get<std::string>() == name) {
          source[i] = j;
          claimed[j] = true;
        }
      }
    }
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (!source[i] && i < old.size() && !claimed[i]) {
      source[i] = i;
      claimed[i] = true;
    }
  return source;
}
} // namespace

std::string ListJson(const Engine::RecordList& list, const AssetFile& file, const std::string& member) {
  nlohmann::ordered_json old = nlohmann::ordered_json::array();
  try {
    const auto parsed = nlohmann::ordered_json::parse(file.text);
    if (const auto found = parsed.find(member); found != parsed.end() && found->is_array()) old = *found;
  } catch (const nlohmann::json::exception&) {
    // A file the strict reader refuses (comments, say): no members to keep.
  }
  const auto source = MatchStored(list, old);
  std::string json = "[";
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::string record = list.JsonAt(i);
    if (!source[i] && !file.canAddRecords)
      throw ImportFailure("record " + std::to_string(i) + " (" + Engine::QuotedInput(record) + ") matches no record of " +
                          file.asset->Name() + "." + member +
                          " by name or place, and a sheet cannot make one (the rest of a record comes from the asset)");
    if (source[i] && old[*source[i]].is_object()) {
      auto merged = old[*source[i]];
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
