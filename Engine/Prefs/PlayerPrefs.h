// The platform's stored preferences as static calls over the installed
// backend (a MemoryPrefsStore until the start-up installs the file store).
// A key read as another type than it was stored with gives the default.
#pragma once
#include "Engine/Prefs/PrefsBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the changes to disk; false after one error line when that failed.
  static bool Save();
  // Whether the latest Save failed (its changes are still pending).
  static bool LastSaveFailed();

  // Installs `backend` (nullptr: a new empty MemoryPrefsStore); the previous
  // one is destroyed without saving.
  static void Use(std::unique_ptr<PrefsBackend> backend);
  // Installs `backend` and hands back the previous one, neither saved nor closed.
  static std::unique_ptr<PrefsBackend> Exchange(std::unique_ptr<PrefsBackend> backend);
  static PrefsBackend& Backend();
};

} // namespace Engine
