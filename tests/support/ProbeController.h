// A controller that implements every lifecycle interface and writes each call
// it receives to a journal ("tag:awake", "tag:event:NAME", ...), so tests can
// assert what the event controller delivered and in which order.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Framework/Controllers.h"
#include "Framework/EventInterfaces.h"
#include "support/Recorder.h"

#include <functional>
#include <string>

namespace VexaTest {

class ProbeController : public Engine::ComponentOf<ProbeController>,
                        public Vexa::IController,
                        public Vexa::IEventListener,
                        public Vexa::IEventAwake,
                        public Vexa::IEventStart,
                        public Vexa::IEventUpdate,
                        public Vexa::IEventFixedUpdate,
                        public Vexa::IEventLateUpdate,
                        public Vexa::IEventPauseApp,
                        public Vexa::IEventQuitApp {
public:
  ProbeController(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}

  void LocateController() override {
    Note("locate");
    Controllers::Add<ProbeController>(this);
  }
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const Vexa::EventParam& param) override {
    Note("event:" + std::string(gameEvent));
    if (onEvent) onEvent(gameEvent, param);
  }
  void BehaviourAwake() override { Note("awake"); }
  void BehaviourStart() override { Note("start"); }
  void BehaviourUpdate(float deltaTime) override {
    Note("update");
    lastDelta = deltaTime;
  }
  void BehaviourFixedUpdate(float deltaTime) override {
    Note("fixed");
    lastFixedDelta = deltaTime;
  }
  void BehaviourLateUpdate(float) override { Note("late"); }
  void BehaviourPauseApp(bool isPause) override { Note(isPause ? "pause" : "resume"); }
  void BehaviourQuitApp() override { Note("quit"); }

  std::function<void(std::string_view, const Vexa::EventParam&)> onEvent;
  float lastDelta = -1.0f;
  float lastFixedDelta = -1.0f;

private:
  void Note(const std::string& what) {
    if (m_journal) m_journal->push_back(m_tag + ":" + what);
  }
  Journal* m_journal;
  std::string m_tag;
};

// A new scene object, as a child of `parent` when one is given.
inline Engine::GameObject* MakeChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform().SetParent(&parent->transform());
  return go;
}

} // namespace VexaTest
