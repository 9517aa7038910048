// A component that writes its lifecycle calls to a shared journal, so tests
// can assert the order of awake, start, update and teardown across objects.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace VexaTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::ComponentOf<Recorder> {
public:
  Recorder(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

  std::function<void()> onUpdate;

private:
  void Note(const char* what) {
    if (m_journal) m_journal->push_back(m_tag + ":" + what);
  }
  Journal* m_journal;
  std::string m_tag;
};

// Entries of `journal` that end with `suffix`, in order.
inline std::vector<std::string> Only(const Journal& journal, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& e : journal)
    if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e);
  return out;
}

} // namespace VexaTest
