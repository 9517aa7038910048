// The lifecycle contract between the event controller and the controllers:
// controllers never get the engine's hooks, only these calls, each guarded
// by IsActive(). Operations are declared in slot order.
#pragma once
#include "Framework/EventParam.h"

#include <string_view>

namespace Vexa {

// A controller the event controller discovers and drives: a component that
// is a child or grandchild of the event controller's object (or of the
// persistent container's parent).
class IController {
public:
  virtual ~IController() = default;
  // Called once at discovery, before any BehaviourAwake: the controller
  // registers itself (Controllers::Add<ItsOwnClass>(this)) and does nothing
  // else, since other controllers may not be registered yet.
  virtual void LocateController() = 0;
};

// Every lifecycle interface: the controller says whether it takes calls now.
class IEventBehaviour {
public:
  virtual ~IEventBehaviour() = default;
  // Whether the controller takes calls now; by convention its own scene
  // object has its active flag set. Asked once when the arrays are built (a
  // controller inactive then never joins them) and again before every call.
  virtual bool IsActive() = 0;
};

// Hears every raised event, in discovery order.
class IEventListener : public virtual IEventBehaviour {
public:
  // Every raised event; the listener compares `gameEvent` with the EventList
  // names it cares about and ignores the rest. `param` is valid only during
  // the call (copy what must be kept). Called synchronously from the raise.
  virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

// The wake-up call, once per scene start, before any start call.
class IEventAwake : public virtual IEventBehaviour {
public:
  // Wiring that needs no other controller's start-up: every controller and
  // group is registered by now, but the shared records are set only by the
  // data controller's own BehaviourAwake.
  virtual void BehaviourAwake() = 0;
};

// The start call, once, after every controller has woken.
class IEventStart : public virtual IEventBehaviour {
public:
  // Work that relies on every BehaviourAwake having run (the player record
  // and configuration are in Pool).
  virtual void BehaviourStart() = 0;
};

// The per-frame call, with the frame time.
class IEventUpdate : public virtual IEventBehaviour {
public:
  // Once per frame; `deltaTime` is the frame's game time in seconds (scaled
  // by Engine::Time::timeScale(), so 0 at a scale of 0). Per-frame work
  // should allocate nothing.
  virtual void BehaviourUpdate(float deltaTime) = 0;
};

// The per-physics-step call, with the fixed step.
class IEventFixedUpdate : public virtual IEventBehaviour {
public:
  // Once per physics step; `deltaTime` is the fixed step in seconds.
  virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

// The per-frame call after every update, with the frame time.
class IEventLateUpdate : public virtual IEventBehaviour {
public:
  // Once per frame after every update call; `deltaTime` as BehaviourUpdate's.
  virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

// Going to the background and coming back.
class IEventPauseApp : public virtual IEventBehaviour {
public:
  // True when the application goes to the background (save now: it may be
  // killed there), false on resume.
  virtual void BehaviourPauseApp(bool isPause) = 0;
};

// The quit call, the last chance to save.
class IEventQuitApp : public virtual IEventBehaviour {
public:
  // Once, as the run ends; no frame follows it.
  virtual void BehaviourQuitApp() = 0;
};

} // namespace Vexa
