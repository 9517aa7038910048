// Telling the stores' entries apart and decoding them for the listing.
#include "tools/prefs/PrefsListing.h"

#include "Engine/Json/JsonWriter.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Framework/DataController.h"
#include "Game/Missions/GameMissions.h"
#include "Services/Analytics/AnalyticsOutbox.h"
#include "Services/Data/PrefsUtility.h"
#include "Services/Data/SecurityPrefs.h"
#include "Services/ServicesController.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <tuple>

namespace PrefsTool {
namespace {

// The device key names the game and the hub store under.
const std::string_view kDeviceNames[] = {Vexa::DataController::PLAYER_DATA_KEY,
                                         Vexa::ServicesController::SERVICE_DATA_KEY,
                                         Vexa::ServicesController::SERVER_URL_KEY,
                                         Vexa::GameMissions::SAVE_KEY,
                                         Vexa::GameMissions::LAST_DAY_KEY,
                                         Vexa::AnalyticsOutbox::KEY};

// Tells a device key by its shape: exactly hashLen characters, digits or lowercase a to f. One
// uppercase letter fails the test, and Decode then lists the entry as plain.
bool IsDigest(std::string_view key) {
  return key.size() == static_cast<std::size_t>(Vexa::SecurityPrefs::hashLen) &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The tests run in order: editor key, device digest, plain. Both deciphering branches need a
// string value, so an int or float entry is listed as plain even when its key has the shape of a
// digest.
DecodedEntry Decode(const Engine::PrefEntry& entry, const std::map<std::string, std::string_view>& names) {
  const auto* text = std::get_if<std::string>(&entry.value);
  if (text && Vexa::PrefsUtility::IsEncryptedKey(entry.key)) {
    try {
      return {Store::Editor, Vexa::PrefsUtility::DecryptKey(entry.key), true,
              Vexa::PrefsUtility::GetEncryptedValue(entry.key, *text)};
    } catch (const Vexa::PrefsUtility::InvalidOperation&) {
      // An InvalidOperation from the key or the value keeps the entry in the listing under its
      // stored key, without a value, instead of ending the run.
      return {Store::Editor, entry.key, true, std::nullopt};
    }
  }
  if (text && IsDigest(entry.key)) {
    // The digest is not turned back into a name but looked up among the digests of the known
    // names. A miss leaves the digest as the key and `named` false.
    const auto name = names.find(entry.key);
    DecodedEntry decoded{Store::Device, name == names.end() ? entry.key : std::string(name->second),
                         name != names.end(), std::nullopt};
    if (auto value = Vexa::SecurityPrefs::DecodeStoredValue(*text)) decoded.value = std::move(*value);
    return decoded;
  }
  return {Store::Plain, entry.key, true, entry.value};
}

const char* TypeText(const DecodedEntry& entry) {
  return entry.value ? Engine::PrefTypeName(Engine::TypeOf(*entry.value)) : "unreadable";
}

std::string ValueText(const Engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}
} // namespace

// Backslashes are doubled so that a real tab, written as \t, stays distinct from a stored
// backslash followed by t, which comes out as \\t.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is cut at the returned end. The shortest
  // form of a float fits in the 32 characters: 0.1f gives "0.1".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::vector<DecodedEntry> DecodedEntries() {
  std::map<std::string, std::string_view> names;
  for (std::string_view name : kDeviceNames) names.emplace(Vexa::SecurityPrefs::StoredKey(name), name);
  std::vector<DecodedEntry> entries;
  for (const auto& entry : Engine::PlayerPrefs::Backend().Entries()) entries.push_back(Decode(entry, names));
  // The order rests on the order of Store's enumerators, then on !named, where false sorts before
  // true and so puts named entries first. std::cref lets the tuples compare the keys without
  // copying them.
  std::stable_sort(entries.begin(), entries.end(), [](const DecodedEntry& a, const DecodedEntry& b) {
    return std::make_tuple(a.store, !a.named, std::cref(a.key)) < std::make_tuple(b.store, !b.named, std::cref(b.key));
  });
  return entries;
}

void PrintListing(const std::vector<DecodedEntry>& entries, bool json, std::ostream& out) {
  if (!json) {
    for (const auto& e : entries)
      out << StoreName(e.store) << '\t' << Escaped(e.key) << '\t' << TypeText(e) << '\t'
          << (e.value ? Escaped(ValueText(*e.value)) : "") << '\n';
    return;
  }
  Engine::JsonWriter writer;
  writer.BeginArray();
  for (const auto& e : entries) {
    writer.BeginObject();
    writer.Key("store");
    writer.String(StoreName(e.store));
    writer.Key("key");
    writer.String(e.key);
    // Written for device entries alone, since Decode leaves `named` true for the other stores.
    if (e.store == Store::Device) {
      writer.Key("named");
      writer.Bool(e.named);
    }
    writer.Key("type");
    writer.String(TypeText(e));
    writer.Key("value");
    // null marks a value that did not decode; in the tab-separated form the column is empty and
    // the type "unreadable" tells it from a stored empty string.
    if (!e.value) writer.Null();
    else if (const auto* i = std::get_if<std::int32_t>(&*e.value)) writer.Int(*i);
    else if (const auto* f = std::get_if<float>(&*e.value)) writer.Float(*f);
    else writer.String(std::get<std::string>(*e.value));
    writer.EndObject();
  }
  writer.EndArray();
  out << writer.Text() << '\n';
}

} // namespace PrefsTool
