// Parsing and checking the words and options of vexa-prefs.
#include "tools/prefs/PrefsArguments.h"

#include "Engine/Text/QuotedInput.h"

#include <string_view>
#include <utility>

namespace PrefsTool {
namespace {

// Holds the enum value as an int, so one table type and one pair of lookups serve commands, stores
// and value types alike.
struct Named {
  std::string_view name;
  int value;
};

// A new command needs an entry here, a place in WordsOf and ReadsOnly, and its name in the list of
// choices that Parse passes to Lookup.
constexpr Named kCommands[] = {
    {"raw", static_cast<int>(Command::Raw)},       {"list", static_cast<int>(Command::List)},
    {"help", static_cast<int>(Command::Help)},     {"get", static_cast<int>(Command::Get)},
    {"set", static_cast<int>(Command::Set)},       {"has", static_cast<int>(Command::Has)},
    {"delete", static_cast<int>(Command::Delete)}, {"get-object", static_cast<int>(Command::GetObject)},
    {"set-object", static_cast<int>(Command::SetObject)},
};
// This table and the next are read both ways: Lookup turns a name into a value, NameOf a value
// into the name used in messages.
constexpr Named kStores[] = {{"plain", static_cast<int>(Store::Plain)},
                             {"device", static_cast<int>(Store::Device)},
                             {"editor", static_cast<int>(Store::Editor)}};
constexpr Named kTypes[] = {{"int", static_cast<int>(ValueType::Int)},
                            {"float", static_cast<int>(ValueType::Float)},
                            {"string", static_cast<int>(ValueType::String)},
                            {"bool", static_cast<int>(ValueType::Bool)}};

template <class E, std::size_t N>
E Lookup(const Named (&table)[N], std::string_view text, std::string_view what, std::string_view choices) {
  // The match is exact, including case. The caller names E explicitly, since it appears only in
  // the return type.
  for (const Named& entry : table)
    if (entry.name == text) return static_cast<E>(entry.value);
  throw UsageError("unknown " + std::string(what) + " " + Engine::QuotedInput(text) + " (" + std::string(choices) + ")");
}

// Returning `data()` as a C string works because each name views a whole string literal, which
// ends in a null character. A view of part of a string would break this.
template <class E, std::size_t N> const char* NameOf(const Named (&table)[N], E value) {
  for (const Named& entry : table)
    if (entry.value == static_cast<int>(value)) return entry.name.data();
  return "?";
}

// "--name value" or "--name=value" at args[i]; advances i past it.
std::optional<std::string> TakeOption(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
    // With the option at index 3, `i` becomes 5 and the value is args[4]. The value is taken as it
    // stands, even when it begins with "--".
    i += 2;
    return args[i - 1];
  }
  // The check for '=' right after the name stops a longer option with the same beginning from
  // matching. "--store=" passes with an empty value, which Lookup then rejects.
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    ++i;
    return std::string(arg.substr(name.size() + 1));
  }
  // `i` has not moved, so the caller can try the next option on the same argument.
  return std::nullopt;
}

// How many words after the command each command takes (key, value).
std::size_t WordsOf(Command command) {
  switch (command) {
  case Command::Raw:
  case Command::List:
  case Command::Help: return 0;
  case Command::Get:
  case Command::Has:
  case Command::Delete:
  case Command::GetObject: return 1;
  case Command::Set:
  case Command::SetObject: return 2;
  }
  return 0;
}
} // namespace

const char* const Usage =
    "usage: vexa-prefs [--data-dir DIR] [--settings FILE] raw\n"
    "       vexa-prefs [...] list [--json]\n"
    "       vexa-prefs [...] get --store plain|device|editor KEY [--type int|float|string|bool]\n"
    "       vexa-prefs [...] has|delete --store STORE KEY\n"
    "       vexa-prefs [...] set --store STORE KEY VALUE [--type int|float|string|bool]\n"
    "       vexa-prefs [...] get-object --store STORE KEY\n"
    "       vexa-prefs [...] set-object --store STORE KEY JSON\n"
    "       vexa-prefs help | --help | -h\n";

const char* const Help =
    "Inspects and edits the game's stored preferences (prefs.sqlite3 in the data folder: --data-dir,\n"
    "else VEXA_DATA_DIR, else $XDG_DATA_HOME/vexa, else ~/.local/share/vexa) through its three stores:\n"
    "  plain   keys and values as they are\n"
    "  device  key names are digests, values enciphered with the secure_prefs settings\n"
    "  editor  ENC- key names, type-tagged values enciphered with editor_prefs.cipher_key\n"
    "raw lists the entries as stored; list decodes them (device keys by name where the name is known).\n"
    "Options may come before or after the words; \"--\" ends them. set takes --type string unless given;\n"
    "get reads the stored type unless given. Bools are true/false (any case) or 1/0. raw, list, get, has\n"
    "and get-object only read: the store is opened read-only and the data folder must exist.\n"
    "Exit codes: 0 done, 1 no readable value (or a save that failed), 2 bad arguments or a start-up failure.\n";

const char* StoreName(Store store) { return NameOf(kStores, store); }
const char* TypeName(ValueType type) { return NameOf(kTypes, type); }

// Works in two passes: the loop only sorts arguments into options and words, and the checks
// against the command follow. This is what lets an option stand before the command it belongs to.
PrefsArguments PrefsArguments::Parse(const std::vector<std::string>& args) {
  std::optional<std::string> store, type;
  bool json = false;
  std::vector<std::string> words;
  bool optionsEnded = false;
  // The loop header has no increment: each branch moves `i` on by itself, because an option may
  // use up one argument or two.
  for (std::size_t i = 0; i < args.size();) {
    const std::string& arg = args[i];
    // Default arguments carry the Help command, so this ends the parse without checking what
    // follows. Errors in earlier arguments have already been thrown.
    if (!optionsEnded && arg == "-h") return PrefsArguments{};
    // A single dash does not make an option, so "-5" is accepted as a value. A value that begins
    // with "--", or is exactly "-h", needs a "--" before it.
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      words.push_back(arg);
      ++i;
    } else if (arg == "--") {
      // Only the first "--" is dropped; a later one is an ordinary word.
      optionsEnded = true;
      ++i;
    } else if (arg == "--help") {
      return PrefsArguments{};
    } else if (arg == "--json") {
      json = true;
      ++i;
    } else if (auto v = TakeOption(args, i, "--store")) {
      // When an option is repeated, the last value wins.
      store = std::move(v);
    } else if (auto v = TakeOption(args, i, "--type")) {
      type = std::move(v);
    } else {
      throw UsageError("unknown option " + Engine::QuotedInput(arg));
    }
  }
  if (words.empty()) throw UsageError("no command given");

  PrefsArguments result;
  result.command = Lookup<Command>(kCommands, words[0], "command",
                                   "raw, list, get, set, has, delete, get-object, set-object, help");
  // Leaves before the checks, so extra words or options after "help" are ignored.
  if (result.command == Command::Help) return result;
  const std::string& name = words[0];
  const std::size_t wanted = WordsOf(result.command);
  if (words.size() - 1 < wanted)
    throw UsageError(name + " needs " + (wanted == 1 ? "a KEY" : name == "set" ? "a KEY and a VALUE" : "a KEY and a JSON text"));
  // words[0] is the command, so the first surplus word sits at wanted + 1: for "get A B", `wanted`
  // is 1 and the message names B.
  if (words.size() - 1 > wanted) throw UsageError("unexpected argument " + Engine::QuotedInput(words[wanted + 1]));
  if (wanted >= 1) result.key = words[1];
  if (wanted == 2) result.value = words[2];

  const bool storeUsed = result.command != Command::Raw && result.command != Command::List &&
                         result.command != Command::Help;
  if (store && !storeUsed) throw UsageError(name + " lists every store; it takes no --store");
  if (!store && storeUsed) throw UsageError(name + " needs --store plain|device|editor");
  if (store) result.store = Lookup<Store>(kStores, *store, "store", "plain, device, editor");

  const bool typeUsed = result.command == Command::Get || result.command == Command::Set;
  if (type && !typeUsed) throw UsageError(name + " takes no --type");
  // Without --type the field stays empty, and RunCommand picks a type: the stored one for get,
  // string for set.
  if (type) result.type = Lookup<ValueType>(kTypes, *type, "type", "int, float, string, bool");
  if (json && result.command != Command::List) throw UsageError(name + " takes no --json");
  result.json = json;
  // An empty argument still counts as a word, so the count check lets it through. Only the key is
  // refused when empty; an empty value is allowed.
  if (result.key.empty() && wanted >= 1) throw UsageError("KEY must not be empty");
  return result;
}

// The answer decides how main starts the platform, so a command that writes must return false
// here.
bool PrefsArguments::ReadsOnly() const {
  switch (command) {
  case Command::Raw:
  case Command::List:
  case Command::Get:
  case Command::Has:
  case Command::GetObject:
  case Command::Help: return true;
  case Command::Set:
  case Command::Delete:
  case Command::SetObject: return false;
  }
  return false;
}

} // namespace PrefsTool
