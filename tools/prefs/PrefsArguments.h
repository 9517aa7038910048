// The words and options of vexa-prefs after the shared start-up flags:
// the command, --store, --type, --json, the key and the value. Options may
// stand before or after the words; "--" ends the options.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PrefsTool {

// Arguments that cannot be run; the tool prints the message and the usage and
// exits with code 2.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class Command { Raw, List, Get, Set, Has, Delete, GetObject, SetObject, Help };
enum class Store { Plain, Device, Editor };
enum class ValueType { Int, Float, String, Bool };

struct PrefsArguments {
  Command command = Command::Help;
  Store store = Store::Plain;
  std::optional<ValueType> type; // --type; get without it reads the stored type
  bool json = false;             // list --json
  std::string key;
  std::string value; // set: the value text; set-object: the JSON text

  // Throws UsageError for an unknown command, store, type or option, a
  // missing or surplus word, or an option the command does not take.
  static PrefsArguments Parse(const std::vector<std::string>& args);
  // Whether the command only reads (the store is then opened read-only).
  bool ReadsOnly() const;
};

const char* StoreName(Store store);
const char* TypeName(ValueType type);
// The command lines (after an argument error), and the description that
// follows them in the help.
extern const char* const Usage;
extern const char* const Help;

} // namespace PrefsTool
