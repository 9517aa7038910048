// The lifecycle contract between the event controller and the controllers:
// controllers never get the engine's hooks, only these calls, each guarded
// by IsActive(). Operations are declared in slot order.
#pragma once
#include "Framework/EventParam.h"

#include <string_view>

namespace Vexa {

class IController {
public:
  virtual ~IController() = default;
  // Called once at discovery; the controller registers itself in Controllers.
  virtual void LocateController() = 0;
};

class IEventBehaviour {
public:
  virtual ~IEventBehaviour() = default;
  // The controller's own scene object has its active flag set.
  virtual bool IsActive() = 0;
};

class IEventListener : public virtual IEventBehaviour {
public:
  // Every raised event; the listener filters by name.
  virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

class IEventAwake : public virtual IEventBehaviour {
public:
  virtual void BehaviourAwake() = 0;
};

class IEventStart : public virtual IEventBehaviour {
public:
  virtual void BehaviourStart() = 0;
};

class IEventUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourUpdate(float deltaTime) = 0;
};

class IEventFixedUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

class IEventLateUpdate : public virtual IEventBehaviour {
public:
  virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

class IEventPauseApp : public virtual IEventBehaviour {
public:
  // True when the application goes to the background, false on resume.
  virtual void BehaviourPauseApp(bool isPause) = 0;
};

class IEventQuitApp : public virtual IEventBehaviour {
public:
  virtual void BehaviourQuitApp() = 0;
};

} // namespace Vexa
