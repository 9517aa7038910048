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

std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

// The end of the string starting at `i` (its quote), past the closing quote.
std::size_t SkipString(std::string_view text, std::size_t i) {
  const char quote = text[i++];
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

// The end of the value starting at `i`.
std::size_t SkipValue(std::string_view text, std::size_t i) {
  if (text[i] == '"' || text[i] == '\'') return SkipString(text, i);
  int depth = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = SkipString(text, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && c == ',') {
      return i;
    }
  }
  return i;
}

// The white space that opens the line holding position `i`.
std::string IndentAt(std::string_view text, std::size_t i) {
  const std::size_t lineStart = text.rfind('\n', i) == std::string_view::npos ? 0 : text.rfind('\n', i) + 1;
  std::size_t end = lineStart;
  while (end < i && (text[end] == ' ' || text[end] == '\t')) ++end;
  return std::string(text.substr(lineStart, end - lineStart));
}

// Compact JSON laid out one member or element per line; with
// `inlineRecords`, the list's elements stay on one line each.
std::string Pretty(std::string_view json, const std::string& indent, const std::string& unit, bool inlineRecords) {
  std::string out;
  std::string current = indent;
  int depth = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    const bool flat = inlineRecords && depth >= 2;
    if (c == '"') {
      const std::size_t end = SkipString(json, i);
      out.append(json.substr(i, end - i));
      i = end - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
      if (i + 1 < json.size() && (json[i + 1] == '}' || json[i + 1] == ']')) {
        out += c;
        out += json[++i];
        --depth;
      } else if (flat || (inlineRecords && depth == 2)) {
        out += c;
      } else {
        current += unit;
        out += c;
        out += "\n" + current;
      }
    } else if (c == '}' || c == ']') {
      --depth;
      if (flat) {
        out += c;
      } else {
        current.resize(current.size() - unit.size());
        out += "\n" + current + c;
      }
    } else if (c == ',') {
      out += flat ? ", " : ",\n" + current;
    } else if (c == ':') {
      out += ": ";
    } else {
      out += c;
    }
  }
  return out;
}

// Whether the list's first element is written on one line.
bool RecordsOnOneLine(std::string_view value) {
  const std::size_t open = value.find('{');
  return open != std::string_view::npos && value.substr(open, SkipValue(value, open) - open).find('\n') ==
                                               std::string_view::npos;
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

std::string ReplaceMember(std::string_view text, std::string_view name, std::string_view compactJson) {
  std::size_t i = SkipSpace(text, 0);
  if (i >= text.size() || text[i] != '{') throw ImportFailure("the asset file is not a JSON object");
  i = SkipSpace(text, i + 1);
  std::string unit = "  ";
  bool first = true;
  while (i < text.size() && text[i] != '}') {
    if (text[i] == ',') i = SkipSpace(text, i + 1);
    const std::size_t keyStart = i;
    const std::size_t keyEnd = SkipString(text, i);
    const std::string indent = IndentAt(text, keyStart);
    if (first && !indent.empty()) unit = indent;
    first = false;
    const std::size_t valueStart = SkipSpace(text, SkipSpace(text, keyEnd) + 1); // past the ":"
    const std::size_t valueEnd = SkipValue(text, valueStart);
    if (text.substr(keyStart + 1, keyEnd - keyStart - 2) == name)
      return std::string(text.substr(0, valueStart)) +
             Pretty(compactJson, indent, unit, RecordsOnOneLine(text.substr(valueStart, valueEnd - valueStart))) +
             std::string(text.substr(valueEnd));
    i = SkipSpace(text, valueEnd);
  }
  // Not there: appended as the last member.
  std::size_t close = text.rfind('}');
  std::size_t last = close;
  while (last > 0 && (text[last - 1] == ' ' || text[last - 1] == '\n' || text[last - 1] == '\r' || text[last - 1] == '\t')) --last;
  const bool empty = text[last - 1] == '{';
  return std::string(text.substr(0, last)) + (empty ? "\n" : ",\n") + unit + "\"" + std::string(name) +
         "\": " + Pretty(compactJson, unit, unit, false) + "\n" + std::string(text.substr(close));
}

} // namespace SheetImportTool
