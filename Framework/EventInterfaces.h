// The lifecycle contract between the event controller and the controllers:
// controllers never get the engine's hooks, only these calls, each guarded
// by IsActive(). Operations are declared in slot order.
#pragma once
#include "Framework/EventParam.h"

#include <string_view>

namespace Vexa {

// A controller the event controller discovers and drives.
class IController {
public:
  virtual ~IController() = default;
  // Called once at discovery; the controller registers itself in Controllers.
  virtual void LocateController() = 0;
};

// Every lifecycle interface: the controller says whether it takes calls now.
class IEventBehaviour {
public:
  virtual ~IEventBehaviour() = default;
  // The controller's own scene object has its active flag set.
  virtual bool IsActive() = 0;
};

// Hears every raised event, in discovery order.
class IEventListener : public virtual IEventBehaviour {
public:
  // Every raised event; the listener filters by name.
  virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

// The wake-up call, once per scene start, before any start call.
class IEventAwake : public virtual IEventBehaviour {
public:
  virtual void BehaviourAwake() = 0;
};

// The start call, once, after every controller has woken.
class IEventStart : public virtual IEventBehaviour {
public:
  virtual void BehaviourStart() = 0;
};

// The per-frame call, with the frame time.
class IEventUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourUpdate(float deltaTime) = 0;
};

// The per-physics-step call, with the fixed step.
class IEventFixedUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

// The per-frame call after every update, with the frame time.
class IEventLateUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

// Going to the background and coming back.
class IEventPauseApp : public virtual IEventBehaviour {
public:
  // True when the application goes to the background, false on resume.
  virtual void BehaviourPauseApp(bool isPause) = 0;
};

// The quit call, the last chance to save.
class IEventQuitApp : public virtual IEventBehaviour {
public:
  virtual void BehaviourQuitApp() = 0;
};

} // namespace Vexa
