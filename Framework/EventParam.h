// The value carried with every raised event: the sender and five untyped
// slots. Slots a constructor does not take stay empty.
#pragma once
#include <any>
#include <string>
#include <utility>

namespace Vexa {

// What each slot holds is part of the event's contract (EventList says it
// per name). A listener reads a slot with std::any_cast<T>(param.p0) (throws
// on a wrong type: the event controller turns that into one error line
// naming the event and what the slots hold) or std::any_cast<T>(&param.p0)
// (null on a wrong type or an empty slot, for optional values). The slots
// are copied with the parameter: hold values or non-owning pointers valid
// for the delivery (a delayed event keeps its copy until it is raised).
struct EventParam {
  std::any sender; // the object that raised the event, usually `this` of its controller
  std::any p0;     // the first value of the event (see its EventList entry)
  std::any p1;     // the second value
  std::any p2;     // the third value
  std::any p3;     // the fourth value
  std::any p4;     // the fifth value

  // Every slot empty: an event with nothing to say.
  EventParam() = default;
  // The sender only.
  explicit EventParam(std::any sender) : sender(std::move(sender)) {}
  // The sender and the first value.
  EventParam(std::any sender, std::any p0) : sender(std::move(sender)), p0(std::move(p0)) {}
  // The sender and the first two values.
  EventParam(std::any sender, std::any p0, std::any p1)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)) {}
  // The sender and the first three values.
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)) {}
  // The sender and the first four values.
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2, std::any p3)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)),
        p3(std::move(p3)) {}
  // The sender and all five values.
  EventParam(std::any sender, std::any p0, std::any p1, std::any p2, std::any p3, std::any p4)
      : sender(std::move(sender)), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)), p3(std::move(p3)),
        p4(std::move(p4)) {}
};

// What the slots hold, for error lines: "sender: TapCounter::TapCounterController*, p0: int"
// ("nothing" when every slot is empty).
std::string DescribeSlots(const EventParam& param);

} // namespace Vexa
