// The value carried with every raised event: the sender and five untyped
// slots. Slots a constructor does not take stay empty.
#pragma once
#include <any>
#include <string>
#include <utility>

namespace Vexa {

struct EventParam {
  std::any sender, p0, p1, p2, p3, p4;

  EventParam() = default;
  explicit EventParam(std::any sender) : sender(std::move(sender)) {}
  EventParam(std::any sender, std::any p0) : sender(std::move(sender)), p0(std::move(p0)) {}
  EventParam(std::any sender, std::any p0, std::any p1)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)) {}
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)) {}
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2, std::any p3)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)),
        p3(std::move(p3)) {}
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2, std::any p3, std::any p4)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)), p3(std::move(p3)),
        p4(std::move(p4)) {}
};

// What the slots hold, for error lines: "sender: TapCounter::TapCounterController*, p0: int"
// ("nothing" when every slot is empty).
std::string DescribeSlots(const EventParam& param);

} // namespace Vexa
