// A record shaped like the game's player record (the same four fields in the
// same order), for tests of storage and JSON.
#pragma once
#include "Engine/Json/Json.h"

#include <string>

namespace VexaTest {

struct SampleSecret {
  std::string lastVersion = "0";
  bool isNoAds = false;
  int gold = 0;
  int level = 1;
  static void DescribeFields(Engine::FieldList<SampleSecret>& f) {
    f.Add("lastVersion", &SampleSecret::lastVersion);
    f.Add("isNoAds", &SampleSecret::isNoAds);
    f.Add("gold", &SampleSecret::gold);
    f.Add("level", &SampleSecret::level);
  }
};

} // namespace VexaTest
