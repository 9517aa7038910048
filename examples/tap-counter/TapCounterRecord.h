// The tap counter's own stored record and settings. The data controller keeps
// the record beside the player record (under "TapCounter", with its version);
// the settings are the "tapcounter" section of settings.json, each key also
// set by a variable (VEXA_TAPCOUNTER__STEP=2).
#pragma once
#include "Engine/Json/Fields.h"
#include "Engine/Platform/Settings.h"

namespace TapCounter {

struct TapRecord {
  static constexpr int kVersion = 1; // the version this build writes
  int version = kVersion;
  int taps = 0;

  static void DescribeFields(Engine::FieldList<TapRecord>& f) {
    f.Add("version", &TapRecord::version);
    f.Add("taps", &TapRecord::taps);
  }
};

// Registered before start-up: how much one tap adds, and the label's word.
inline void RegisterSettings() {
  Engine::Settings::RegisterSection("tapcounter", {
      {"step", Engine::SettingKind::Count, 1.0},
      {"label", Engine::SettingKind::Text, std::string("Taps")},
  });
}

} // namespace TapCounter
