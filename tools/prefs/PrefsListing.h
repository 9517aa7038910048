// The decoded listing of vexa-prefs: every stored entry with the store it
// belongs to, plain keys as they are, device entries under their key names
// where the name is known (else the digest) with the value deciphered and
// checked, editor entries with key and value deciphered by the value's type
// tag. As lines (store, key, type, value; tab-separated) or as JSON.
#pragma once
#include "Engine/Prefs/PrefsBackend.h"
#include "tools/prefs/PrefsArguments.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace PrefsTool {

struct DecodedEntry {
  Store store = Store::Plain;
  std::string key;       // the plain key, or a device entry's digest when its name is not known
  bool named = true;     // false: `key` is a device digest
  std::optional<Engine::PrefValue> value; // nothing: the stored value does not decode
};

// Every entry of the installed preferences, plain first, then device (named
// entries before digests), then editor, each sorted by key.
std::vector<DecodedEntry> DecodedEntries();

void PrintListing(const std::vector<DecodedEntry>& entries, bool json, std::ostream& out);

// Tabs, line breaks and backslashes escaped, so a listing line stays one line.
std::string Escaped(std::string_view text);
// The shortest text that reads back as the same float.
std::string FloatText(float value);

} // namespace PrefsTool
