// Static preferences calls forwarded to the installed backend.
#include "Engine/Prefs/PlayerPrefs.h"

#include "Engine/Prefs/MemoryPrefsStore.h"

namespace Engine {
namespace {
// Forwards static preference calls to a single backend held in a function-local static, which
// starts as a memory-only store. Getters share Typed, which looks the key up and checks the stored
// type. Save also records its outcome for LastSaveFailed, and installing a backend through Use or
// Exchange resets that record.
std::unique_ptr<PrefsBackend>& Installed() {
  static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsStore>();
  return backend;
}

bool& SaveFailed() {
  static bool failed = false;
  return failed;
}

template <class T> const T* Typed(std::string_view key) {
  const PrefValue* value = Installed()->Find(key);
  // A value of another type gives null too, so GetInt on a key stored as a float returns the
  // default, although HasKey says true.
  return value ? std::get_if<T>(value) : nullptr;
}
} // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Installed()->SetInt(key, value); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const auto* value = Typed<std::int32_t>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Installed()->SetFloat(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* value = Typed<float>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Installed()->SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* value = Typed<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Installed()->Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { Installed()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Installed()->DeleteAll(); }
bool PlayerPrefs::Save() {
  const bool saved = Installed()->Save();
  SaveFailed() = !saved;
  return saved;
}

bool PlayerPrefs::LastSaveFailed() { return SaveFailed(); }

void PlayerPrefs::Use(std::unique_ptr<PrefsBackend> backend) {
  // The replaced backend is destroyed here without a Save call, so references taken from Backend()
  // end with it.
  Installed() = backend ? std::move(backend) : std::make_unique<MemoryPrefsStore>();
  SaveFailed() = false;
}

std::unique_ptr<PrefsBackend> PlayerPrefs::Exchange(std::unique_ptr<PrefsBackend> backend) {
  // Moving the old backend out first leaves the holder null until Use fills it, and keeps Use from
  // destroying the one being returned.
  auto previous = std::move(Installed());
  Use(std::move(backend));
  return previous;
}

PrefsBackend& PlayerPrefs::Backend() { return *Installed(); }

} // namespace Engine
