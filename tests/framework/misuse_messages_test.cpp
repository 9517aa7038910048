// The lines a misused framework call leaves: each names the type or event
// involved, and the silent-null look-ups say so once, not on every call.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Runtime/Runner.h"
#include "Framework/ComponentMap.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/Pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;
using namespace Vexa;

namespace Vexa {
class OnlyDeclared; // as a game names a controller it never defines here
}

namespace {
// The registry cases each use a type no other case here touches. Controllers and Pool are static
// and keyed by type, so a shared type could arrive already set or already reported.
struct NeverRegistered : ComponentOf<NeverRegistered> {};
struct GoneController : ComponentOf<GoneController> {};
struct HeldRecord {
  int gold = 0;
};
// Same shape as HeldRecord but a separate key: with one type for both, this case would read the
// record the earlier case had set and get no default.
struct DroppedRecord {
  int gold = 0;
};
struct EarlyGroup : ComponentOf<EarlyGroup> {};
struct Counter {
  int hits = 0;
};

// Every warning and error line `misuse` logs, one per line.
std::string Logged(const std::function<void()>& misuse) {
  // Opened before the call so its lines are caught. Set-up a case does outside Logged stays out of
  // the compared text.
  ScopedLogCapture capture;
  misuse();
  std::string text;
  for (const LogLine& line : capture->Lines())
    if (line.type != LogType::Log) text += line.text + "\n";
  return text;
}

// The added newline matches the form Logged returns. A call that fails to throw gives an empty
// text, which then differs from the expected message.
std::string Thrown(const std::function<void()>& misuse) {
  try {
    misuse();
  } catch (const std::exception& e) {
    return std::string(e.what()) + "\n";
  }
  return "";
}

// Serves the Get message only; Require words its hint differently ("below an" for "at discovery
// under an"), so that case spells it out.
const std::string kRegisterHint = "none is registered (a controller registers itself in LocateController, at "
                                  "discovery under an EventController)";
} // namespace

TEST(MisuseMessages, NameTheTypeOrEventAndAreSaidOnce) {
  struct Case {
    const char* misuse;
    std::function<std::string()> run;
    std::string expected;
  };
  const Case cases[] = {
      {"Get of a type never registered, twice",
       [] {
         return Logged([] {
           // Two look-ups against one expected line: the whole text is compared, so a second
           // report would fail the case.
           EXPECT_EQ(Controllers::Get<NeverRegistered>(), nullptr);
           EXPECT_EQ(Controllers::Get<NeverRegistered>(), nullptr);
         });
       },
       "Controllers: Get<(anonymous namespace)::NeverRegistered> is null: " + kRegisterHint +
           "; said once per type\n"},
      {"Get of a controller destroyed with its object",
       [] {
         Runner runner;
         auto* gone = GameObject::Create("gone")->AddComponent<GoneController>();
         Controllers::Add<GoneController>(gone);
         // Step runs before the look-up so the destruction has gone through. The entry exists but
         // its controller is gone, hence "was destroyed" and not "none is registered".
         World::Current().Destroy(&gone->gameObject());
         runner.Step();
         return Logged([] { EXPECT_EQ(Controllers::Get<GoneController>(), nullptr); });
       },
       "Controllers: Get<(anonymous namespace)::GoneController> is null: the registered one was destroyed; "
       "said once "
       "per type\n"},
      {"Require of a type that is only declared",
       [] { return Thrown([] { Controllers::Require<Vexa::OnlyDeclared>(); }); },
       "Controllers: no Vexa::OnlyDeclared is registered (a controller registers itself in LocateController, "
       "below an "
       "EventController)\n"},
      {"an event raised with no event controller, twice",
       [] {
         return Logged([] {
           EventController::RaiseEvent("Misuse.UNHEARD");
           EventController::RaiseEvent("Misuse.UNHEARD");
         });
       },
       "EventController: event \"Misuse.UNHEARD\" was raised with no live event controller; nobody hears it "
       "(said "
       "once per event name)\n"},
      {"a delayed event with no event controller",
       [] { return Logged([] { EventController::RaiseEventDelay(1.0f, "Misuse.DELAYED"); }); },
       "EventController: event \"Misuse.DELAYED\" was raised with a delay and no live event controller to "
       "run it; "
       "nobody hears it (said once per event name)\n"},
      {"a record read and kept before its owner sets it",
       [] {
         return Logged([] {
           // The local keeps the default record alive across Set, which is what makes "still held"
           // true.
           const std::shared_ptr<HeldRecord> early = Pool::Get<HeldRecord>();
           Pool::Set(std::make_shared<HeldRecord>());
           EXPECT_NE(Pool::Get<HeldRecord>(), early);
         });
       },
       "Pool: (anonymous namespace)::HeldRecord was read before it was set: a default one was handed out and "
       "is still "
       "held; its holder will not see the set one\n"},
      {"a record read and dropped before its owner sets it (harmless)",
       [] {
         return Logged([] {
           // The temporary pointer dies with this statement, so nobody outside Pool holds the
           // default when Set replaces it, and no line is due.
           Pool::Get<DroppedRecord>()->gold = 1;
           Pool::Set(std::make_shared<DroppedRecord>());
         });
       },
       ""},
      {"a group read before it registers",
       [] {
         Runner runner;
         return Logged([] {
           // The result is ignored, yet a line is expected, unlike for the dropped record: a
           // component comes back as a plain pointer, which cannot show whether anyone kept it.
           Pool::Get<EarlyGroup>();
           Pool::Set(GameObject::Create("group")->AddComponent<EarlyGroup>());
         });
       },
       "Pool: (anonymous namespace)::EarlyGroup was read before it was set: a detached default one was "
       "handed out; "
       "its holder will not see the set one\n"},
      {"a component map given an ID twice",
       [] {
         ComponentMap<Counter> map;
         // Stays outside Thrown, so only the second add of 5 can supply the expected message.
         map.AddNew(5);
         return Thrown([&] { map.AddNew(5); });
       },
       "ComponentMap<(anonymous namespace)::Counter>: an item with the same key has already been added: 5\n"},
      {"a component map asked for an absent ID",
       [] { return Thrown([] { ComponentMap<Counter>().Get(6); }); },
       "ComponentMap<(anonymous namespace)::Counter>: the given key was not present: 6\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.misuse;
}
