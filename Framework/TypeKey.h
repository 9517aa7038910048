// One key per type argument, usable with types that are only declared: the
// registries key their entries by it, never by the run-time type.
#pragma once

namespace Vexa::detail {

using TypeKey = const void*;

template <class T> struct TypeTag { static constexpr char id = 0; };

template <class T> constexpr TypeKey KeyOf() { return &TypeTag<T>::id; }

} // namespace Vexa::detail
