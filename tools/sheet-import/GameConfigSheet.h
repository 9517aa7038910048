// What a sheet can fill in the game's configuration (GameConfig.json): its
// level list, objectDrops, one row per level object with the members a cell
// can hold. The rest of each object (its components and children) is not
// described here; the import keeps it from the object at the same place.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>
#include <vector>

namespace SheetImportTool {

struct LevelObjectRow {
  std::string name;
  int layer = 0;

  static void DescribeFields(Engine::FieldList<LevelObjectRow>& f) {
    f.Add("name", &LevelObjectRow::name);
    f.Add("layer", &LevelObjectRow::layer);
  }
};

struct GameConfigSheet {
  std::vector<LevelObjectRow> objectDrops;

  static void DescribeFields(Engine::FieldList<GameConfigSheet>& f) {
    f.Add("objectDrops", &GameConfigSheet::objectDrops);
  }
};

} // namespace SheetImportTool
