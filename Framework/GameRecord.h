// A game's own stored record, kept by the data controller beside the player
// record: loaded from the same store at wake-up into the Pool (read it with
// Pool::Get<T>() or _BaseController::GameRecord<T>()), and written with the
// player record at pause and quit. The record type describes its fields,
// has an `int version` field and says which version this build writes:
//
//   struct TapRecord {
//     static constexpr int kVersion = 1;
//     int version = kVersion;
//     int taps = 0;
//     static void DescribeFields(Engine::FieldList<TapRecord>& f) { ... }
//   };
//
// A stored record of a newer version than the build knows is left as stored:
// the game runs on a new record and does not save over the newer one.
#pragma once
#include "Engine/Core/Log.h"
#include "Framework/Pool.h"
#include "Services/Data/IDataService.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>

namespace Vexa {

// What GameRecordKeeper::Keep accepts: a record that describes its fields
// for JSON, can be made with no arguments, says its layout version in
// kVersion and stores it in an `int version` member.
template <class T>
concept GameRecordType = Engine::JsonSerializable<T> && std::default_initializable<T> && requires(T record) {
  { T::kVersion } -> std::convertible_to<int>;
  record.version = T::kVersion;
};

// The data controller's slot for a game's record (DataController::
// m_GameRecord): say which record and key once, when building the scene,
// before the data controller wakes. The keeper is copied with the
// controller (Clone). Main thread only.
class GameRecordKeeper {
public:
  // Keeps a T under `key` of the secure store (one record per keeper; a
  // second call replaces it). Pick a key of the game's own (its name), not one
  // Vexa stores there ("PlayerData", "ServiceData").
  template <GameRecordType T> void Keep(std::string key) {
    m_Key = std::move(key);
    m_Load = [](IDataService& store, const std::string& at) {
      auto record = store.GetObject<std::shared_ptr<T>>(at, std::make_shared<T>());
      const bool newer = record->version > T::kVersion;
      if (newer) {
        Engine::Log::Error("DataController: the stored record \"" + at + "\" is version " +
                           std::to_string(record->version) + ", newer than this game's " +
                           std::to_string(T::kVersion) + "; it is kept as stored and not saved over");
        record = std::make_shared<T>();
      }
      Pool::Set<T>(record);
      return !newer;
    };
    m_Save = [](IDataService& store, const std::string& at) {
      auto record = Pool::Get<T>();
      record->version = T::kVersion;
      store.SetObject(at, record);
    };
  }
  // Whether Keep was called.
  bool IsKept() const { return static_cast<bool>(m_Load); }
  // The store key given to Keep; empty before.
  const std::string& Key() const { return m_Key; }

  // Reads the record from `store` into the Pool (a default one when the
  // store holds none); nothing when no record is kept. A stored record newer
  // than the build is one error line: a default one is used and Put writes
  // nothing from then on. The data controller calls it at its wake-up.
  void Load(IDataService& store) {
    if (m_Load) m_Writable = m_Load(store, m_Key);
  }
  // Sets the Pool's record in `store` with this build's version (the caller
  // saves the store); nothing before Load, or after a Load that found a
  // newer record.
  void Put(IDataService& store) {
    if (m_Save && m_Writable) m_Save(store, m_Key);
  }

private:
  std::string m_Key;
  std::function<bool(IDataService&, const std::string&)> m_Load;
  std::function<void(IDataService&, const std::string&)> m_Save;
  bool m_Writable = false;
};

} // namespace Vexa
