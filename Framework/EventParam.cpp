// Naming the types an event's slots hold.
#include "Framework/EventParam.h"

#include "Engine/Core/TypeName.h"

namespace Vexa {

std::string DescribeSlots(const EventParam& param) {
  // Pointers into `param` avoid copying the held values; the array's order is the order of the
  // text.
  const std::pair<const char*, const std::any*> slots[] = {{"sender", &param.sender}, {"p0", &param.p0},
                                                           {"p1", &param.p1},         {"p2", &param.p2},
                                                           {"p3", &param.p3},         {"p4", &param.p4}};
  std::string text;
  // The separator depends on `text`, not on the position, so with only p1 and p3 filled no comma
  // comes before p1.
  for (const auto& [name, slot] : slots)
    if (slot->has_value()) text += (text.empty() ? "" : ", ") + std::string(name) + ": " + Engine::ReadableTypeName(slot->type());
  return text.empty() ? "nothing" : text;
}

} // namespace Vexa
