// The vexa-prefs commands over the three stores.
#include "tools/prefs/PrefsCommands.h"

#include "Engine/Platform/ProgramArgs.h"

#include "Engine/Json/JsonError.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Text/QuotedInput.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Data/PrefsUtility.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/Data/SecurePrefsUtilModule.h"
#include "Services/Data/SecurityPrefs.h"
#include "tools/prefs/CompactJson.h"
#include "tools/prefs/PrefsListing.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <memory>

namespace PrefsTool {
namespace {
using Engine::PlayerPrefs;

// Each call builds a new store with its own JSON service, and the caller owns it. Plain leaves the
// switch and takes the final return, so no path ends without a store.
std::unique_ptr<Vexa::IDataService> OpenStore(Store store) {
  auto json = std::make_shared<Vexa::JsonSerializerModule>();
  switch (store) {
  case Store::Device: return std::make_unique<Vexa::SecurePrefsModule>(json);
  case Store::Editor: return std::make_unique<Vexa::SecurePrefsUtilModule>(json);
  case Store::Plain: break;
  }
  return std::make_unique<Vexa::PrefsModule>(json);
}

// Walks the preference backend directly instead of going through one of the stores, so keys and
// values come out in their stored form, one entry a line: key, type, value, separated by tabs.
void ListRaw(std::ostream& out) {
  for (const auto& entry : PlayerPrefs::Backend().Entries()) {
    out << Escaped(entry.key) << '\t' << Engine::PrefTypeName(Engine::TypeOf(entry.value)) << '\t';
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) out << *i;
    else if (const auto* f = std::get_if<float>(&entry.value)) out << FloatText(*f);
    else out << Escaped(std::get<std::string>(entry.value));
    out << '\n';
  }
}

// The value read as `type`, or nothing when the store gives the default: each
// read is made with two different defaults, and only a stored value can
// answer both the same.
std::optional<std::string> ReadValue(Vexa::IDataService& store, const std::string& key, ValueType type) {
  switch (type) {
  case ValueType::Int: {
    // A missing key answers 0 and then 1, which differ, so nothing is returned; a stored 5 answers
    // 5 both times.
    const std::int32_t a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    if (a != b) return std::nullopt;
    return Engine::NumberText::FormatInt(a);
  }
  case ValueType::Float: {
    const float a = store.GetFloat(key, 0.f), b = store.GetFloat(key, 1.f);
    // The bits are compared, not the numbers: a stored NaN is unequal to itself under != and would
    // be taken for a missing value.
    if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b)) return std::nullopt;
    return FloatText(a);
  }
  case ValueType::Bool: {
    const bool a = store.GetBool(key, false), b = store.GetBool(key, true);
    if (a != b) return std::nullopt;
    return a ? "true" : "false";
  }
  case ValueType::String: break;
  }
  // An empty string that is stored reads as "" both times and so counts as a value; only a missing
  // key gives "" and then "\x01".
  std::string a = store.GetString(key, ""), b = store.GetString(key, "\x01");
  if (a != b) return std::nullopt;
  return a;
}

// Only `text` is folded, so `lower` must already be in lower case. The sizes are compared first
// because std::equal reads as many characters from `lower` as `text` has. The cast matters because
// std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The type a value is stored with: the plain store's own types, the editor
// store's type tag; nothing for the device store (texts) or a missing key.
std::optional<ValueType> StoredType(Store store, const std::string& key) {
  if (store == Store::Device) return std::nullopt;
  const Engine::PrefValue* stored =
      PlayerPrefs::Backend().Find(store == Store::Editor ? Vexa::PrefsUtility::StoredKey(key) : key);
  if (!stored) return std::nullopt;
  Engine::PrefType type = Engine::TypeOf(*stored);
  if (store == Store::Editor) {
    // The editor store keeps each value as text whose first character tells the type, so the
    // backend's own type says nothing here. An entry that is not text, is empty or has another
    // first character has no known type.
    const auto* text = std::get_if<std::string>(stored);
    if (!text || text->empty()) return std::nullopt;
    const std::string_view tag = std::string_view(*text).substr(0, 1);
    if (tag == Vexa::PrefsUtility::VALUE_FLOAT_PREFIX) type = Engine::PrefType::Float;
    else if (tag == Vexa::PrefsUtility::VALUE_INT_PREFIX) type = Engine::PrefType::Int;
    else if (tag == Vexa::PrefsUtility::VALUE_STRING_PREFIX) type = Engine::PrefType::String;
    else return std::nullopt;
  }
  switch (type) {
  case Engine::PrefType::Int: return ValueType::Int;
  case Engine::PrefType::Float: return ValueType::Float;
  case Engine::PrefType::String: break;
  }
  return ValueType::String;
}

// Bools are stored as ints.
bool Fits(ValueType asked, ValueType stored) {
  // The exception runs one way: a bool may be asked of a stored int, but a float may not.
  // StoredType never answers Bool, so that case needs no rule.
  return asked == stored || (asked == ValueType::Bool && stored == ValueType::Int);
}

const char* WithArticle(ValueType type) {
  switch (type) {
  case ValueType::Int: return "an int";
  case ValueType::Float: return "a float";
  case ValueType::Bool: return "a bool";
  case ValueType::String: break;
  }
  return "a string";
}

// Parses `text` as `type` and writes it; false when it does not parse.
bool WriteValue(Vexa::IDataService& store, const std::string& key, ValueType type, const std::string& text) {
  // Parsing comes before the write in each case, so text that does not parse leaves the stored
  // value alone. Bools take true and false in any case, or 1 and 0; "yes" is refused. A string is
  // taken as it stands.
  switch (type) {
  case ValueType::Int:
    if (auto v = Engine::NumberText::ParseInt<std::int32_t>(text)) return store.SetInt(key, *v), true;
    return false;
  case ValueType::Float:
    if (auto v = Engine::NumberText::ParseFloat(text)) return store.SetFloat(key, *v), true;
    return false;
  case ValueType::Bool:
    if (EqualsIgnoringCase(text, "true") || text == "1") return store.SetBool(key, true), true;
    if (EqualsIgnoringCase(text, "false") || text == "0") return store.SetBool(key, false), true;
    return false;
  case ValueType::String: break;
  }
  store.SetString(key, text);
  return true;
}

// Deletes by key without going through the IDataService that OpenStore makes, so the editor key
// must first be turned into its stored form, as StoredType does.
void DeleteValue(Store store, const std::string& key) {
  switch (store) {
  case Store::Device: return Vexa::SecurityPrefs::DeleteKey(key);
  case Store::Editor: return PlayerPrefs::DeleteKey(Vexa::PrefsUtility::StoredKey(key));
  case Store::Plain: break;
  }
  PlayerPrefs::DeleteKey(key);
}

// Shared end of the commands that change something: a failed save turns the command into exit code
// 1 even though the change itself was accepted.
int Saved(std::ostream& err) {
  if (PlayerPrefs::Save()) return 0;
  err << "vexa-prefs: the preferences could not be saved\n";
  return 1;
}

std::string Where(const PrefsArguments& args) {
  return Engine::QuotedInput(args.key) + " in the " + StoreName(args.store) + " store";
}
} // namespace

// Results go to `out` and messages to `err`. The result is the exit code: 0 for done, 1 for a
// missing or unfitting value or a failed save, 2 for a given value that does not parse. Help must
// not touch the preferences, since main runs it before the platform is started.
int RunCommand(const PrefsArguments& args, std::ostream& out, std::ostream& err) {
  if (args.command == Command::Help) {
    out << Usage << Help << Engine::kSharedFlagsHelp;
    return 0;
  }
  if (args.command == Command::Raw) {
    ListRaw(out);
    return 0;
  }
  if (args.command == Command::List) {
    PrintListing(DecodedEntries(), args.json, out);
    return 0;
  }
  const auto store = OpenStore(args.store);
  switch (args.command) {
  case Command::Get: {
    const std::optional<ValueType> stored = StoredType(args.store, args.key);
    if (args.type && stored && !Fits(*args.type, *stored)) {
      err << "vexa-prefs: " << Where(args) << " holds " << WithArticle(*stored) << ", not " << WithArticle(*args.type)
          << '\n';
      return 1;
    }
    // An asked type wins, then the stored one, then string. A plain int read without --type prints
    // as an int, while the device store, whose type is unknown, reads as a string.
    const ValueType type = args.type.value_or(stored.value_or(ValueType::String));
    if (auto value = ReadValue(*store, args.key, type)) {
      out << *value << '\n';
      return 0;
    }
    err << "vexa-prefs: no " << TypeName(type) << " value for " << Where(args) << '\n';
    return 1;
  }
  case Command::Set: {
    // The type already stored is not looked up: setting 5 without --type writes the text "5", even
    // over an int.
    const ValueType type = args.type.value_or(ValueType::String);
    if (!WriteValue(*store, args.key, type, args.value)) {
      err << "vexa-prefs: " << Engine::QuotedInput(args.value) << " is not " << WithArticle(type) << '\n';
      return 2;
    }
    return Saved(err);
  }
  case Command::Has:
    // The exit code is 0 for both answers, so a script has to read the printed word.
    out << (store->HasKey(args.key) ? "true" : "false") << '\n';
    return 0;
  case Command::Delete:
    DeleteValue(args.store, args.key);
    return Saved(err);
  case Command::GetObject: {
    // Here an empty stored string counts as no value, unlike in Get, which prints it as an empty
    // line.
    const std::string text = store->GetString(args.key, "");
    if (text.empty()) {
      err << "vexa-prefs: no value for " << Where(args) << '\n';
      return 1;
    }
    try {
      out << CompactJson(text) << '\n';
      return 0;
    } catch (const Engine::JsonError& e) {
      err << "vexa-prefs: the value of " << Where(args) << " is not JSON (" << e.what() << ")\n";
      return 1;
    }
  }
  case Command::SetObject:
    try {
      // The text is checked and compacted before SetString is called, so bad JSON throws with the
      // old value still in place.
      store->SetString(args.key, CompactJson(args.value));
    } catch (const Engine::JsonError& e) {
      err << "vexa-prefs: the text given is not JSON (" << e.what() << ")\n";
      return 2;
    }
    return Saved(err);
  // These have already returned above; they are listed so that the switch names every command.
  case Command::Raw:
  case Command::List:
  case Command::Help: break;
  }
  return 0;
}

} // namespace PrefsTool
