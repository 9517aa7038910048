// The type-erased view of a component map, which Pool keeps to sweep every
// map when an object ID goes away.
#pragma once
#include <memory>
#include <vector>

namespace Vexa {

class IComponentMap {
public:
  virtual ~IComponentMap() = default;
  // Snapshot of the IDs, the same array until the map changes; a change
  // makes a new one and leaves the arrays already handed out as they were.
  virtual std::shared_ptr<const std::vector<int>> GetArrayObjID() = 0;
  // Whether `objID` has a component in the map.
  virtual bool IsContain(int objID) = 0;
  // Frees `objID`'s component for reuse; an absent ID is passed over.
  virtual void Remove(int objID) = 0;
  // Frees every component and empties the map.
  virtual void RemoveAll() = 0;
};

} // namespace Vexa
