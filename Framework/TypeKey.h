// One key per type argument, usable with types that are only declared: the
// registries key their entries by it, never by the run-time type. NameOf
// gives the same argument's readable name for the registries' error lines.
#pragma once
#include <string>
#include <string_view>

namespace Vexa::detail {

// The address of a per-type tag: equal exactly when the type arguments are.
using TypeKey = const void*;

// The tag whose address is the key of T.
template <class T> struct TypeTag { static constexpr char id = 0; };

// The key of T; the same for the whole run, for complete and declared-only T.
template <class T> constexpr TypeKey KeyOf() { return &TypeTag<T>::id; }

// The readable name of the type argument ("Vexa::GameController"), taken from
// the compiler's text of this function, so it works for types that are only
// declared (typeid cannot name those). Anonymous namespaces read
// "(anonymous namespace)" with every compiler. For error lines only: it
// allocates.
template <class T> std::string NameOf() {
  const std::string_view text = __PRETTY_FUNCTION__;
  const std::size_t start = text.find("T = ") + 4;
  std::string name(text.substr(start, text.find_first_of(";]", start) - start));
  constexpr std::string_view gccAnonymous = "{anonymous}";
  for (std::size_t at; (at = name.find(gccAnonymous)) != std::string::npos;)
    name.replace(at, gccAnonymous.size(), "(anonymous namespace)");
  return name;
}

} // namespace Vexa::detail
