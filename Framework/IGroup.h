// A scene group: a component holding scene references (camera, spawn points,
// UI roots) that registers itself in Pool when the event controller wakes.
#pragma once

namespace Vexa {

class IGroup {
public:
  virtual ~IGroup() = default;
  // Pool::Set of the group under its own type, nothing else.
  virtual void LocateGroup() = 0;
};

} // namespace Vexa
