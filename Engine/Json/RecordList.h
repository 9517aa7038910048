// A list field of described records (std::vector<R>) seen without knowing R:
// the element type's fields, the elements as JSON, and building a new list of
// the same type element by element. Tools that rebuild such a list from
// outside data (the sheet import) work through it.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct FieldInfo;

class RecordList {
public:
  virtual ~RecordList() = default;

  // The fields of the element type, in declaration order.
  virtual const std::vector<FieldInfo>& ElementFields() const = 0;
  virtual std::size_t Count() const = 0;
  // Element `index` (below Count()), for FieldInfo's text reads.
  virtual const void* At(std::size_t index) const = 0;
  // Element `index` as compact JSON.
  virtual std::string JsonAt(std::size_t index) const = 0;
  // Appends a default-constructed element and returns it, for FieldInfo's writes.
  virtual void* Append() = 0;
  // A new, empty list of the same element type that owns its elements.
  virtual std::unique_ptr<RecordList> MakeEmpty() const = 0;
  // This list's elements become those of `source`, a list of the same
  // element type, which is left empty. Throws std::invalid_argument otherwise.
  virtual void TakeFrom(RecordList& source) = 0;
};

} // namespace Engine
