// The type-erased view of a component map, which Pool keeps to sweep every
// map when an object ID goes away.
#pragma once
#include <vector>

namespace Vexa {

class IComponentMap {
public:
  virtual ~IComponentMap() = default;
  // Cached snapshot of the IDs; read-only, valid until the next change.
  virtual const std::vector<int>& GetArrayObjID() = 0;
  virtual bool IsContain(int objID) = 0;
  virtual void Remove(int objID) = 0;
  virtual void RemoveAll() = 0;
};

} // namespace Vexa
