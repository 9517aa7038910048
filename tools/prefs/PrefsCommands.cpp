// The vexa-prefs commands over the three stores.
#include "tools/prefs/PrefsCommands.h"

#include "Engine/Json/JsonError.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Data/PrefsUtility.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/Data/SecurePrefsUtilModule.h"
#include "Services/Data/SecurityPrefs.h"
#include "tools/prefs/CompactJson.h"

#include <bit>
#include <charconv>
#include <memory>

namespace PrefsTool {
namespace {
using Engine::PlayerPrefs;

std::unique_ptr<Vexa::IDataService> OpenStore(Store store) {
  auto json = std::make_shared<Vexa::JsonSerializerModule>();
  switch (store) {
  case Store::Device: return std::make_unique<Vexa::SecurePrefsModule>(json);
  case Store::Editor: return std::make_unique<Vexa::SecurePrefsUtilModule>(json);
  case Store::Plain: break;
  }
  return std::make_unique<Vexa::PrefsModule>(json);
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Tabs, line breaks and backslashes escaped, so a listing line stays one line.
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
    const std::int32_t a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    if (a != b) return std::nullopt;
    return Engine::NumberText::FormatInt(a);
  }
  case ValueType::Float: {
    const float a = store.GetFloat(key, 0.f), b = store.GetFloat(key, 1.f);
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
  std::string a = store.GetString(key, ""), b = store.GetString(key, "\x01");
  if (a != b) return std::nullopt;
  return a;
}

// Parses `text` as `type` and writes it; false when it does not parse.
bool WriteValue(Vexa::IDataService& store, const std::string& key, ValueType type, const std::string& text) {
  switch (type) {
  case ValueType::Int:
    if (auto v = Engine::NumberText::ParseInt<std::int32_t>(text)) return store.SetInt(key, *v), true;
    return false;
  case ValueType::Float:
    if (auto v = Engine::NumberText::ParseFloat(text)) return store.SetFloat(key, *v), true;
    return false;
  case ValueType::Bool:
    if (text == "true" || text == "1") return store.SetBool(key, true), true;
    if (text == "false" || text == "0") return store.SetBool(key, false), true;
    return false;
  case ValueType::String: break;
  }
  store.SetString(key, text);
  return true;
}

void DeleteValue(Store store, const std::string& key) {
  switch (store) {
  case Store::Device: return Vexa::SecurityPrefs::DeleteKey(key);
  case Store::Editor: return PlayerPrefs::DeleteKey(Vexa::PrefsUtility::StoredKey(key));
  case Store::Plain: break;
  }
  PlayerPrefs::DeleteKey(key);
}

int Saved(std::ostream& err) {
  if (PlayerPrefs::Save()) return 0;
  err << "vexa-prefs: the preferences could not be saved\n";
  return 1;
}

std::string Where(const PrefsArguments& args) {
  return "\"" + args.key + "\" in the " + StoreName(args.store) + " store";
}
} // namespace

int RunCommand(const PrefsArguments& args, std::ostream& out, std::ostream& err) {
  if (args.command == Command::Help) {
    out << Usage;
    return 0;
  }
  if (args.command == Command::Raw) {
    ListRaw(out);
    return 0;
  }
  const auto store = OpenStore(args.store);
  switch (args.command) {
  case Command::Get:
    if (auto value = ReadValue(*store, args.key, args.type)) {
      out << *value << '\n';
      return 0;
    }
    err << "vexa-prefs: no " << TypeName(args.type) << " value for " << Where(args) << '\n';
    return 1;
  case Command::Set:
    if (!WriteValue(*store, args.key, args.type, args.value)) {
      err << "vexa-prefs: \"" << args.value << "\" is not " << (args.type == ValueType::Int ? "an " : "a ")
          << TypeName(args.type) << '\n';
      return 2;
    }
    return Saved(err);
  case Command::Has:
    out << (store->HasKey(args.key) ? "true" : "false") << '\n';
    return 0;
  case Command::Delete:
    DeleteValue(args.store, args.key);
    return Saved(err);
  case Command::GetObject: {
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
      store->SetString(args.key, CompactJson(args.value));
    } catch (const Engine::JsonError& e) {
      err << "vexa-prefs: the text given is not JSON (" << e.what() << ")\n";
      return 2;
    }
    return Saved(err);
  case Command::Raw:
  case Command::Help: break;
  }
  return 0;
}

} // namespace PrefsTool
