// A random program of object lifetime operations (create, instantiate,
// destroy, re-parent, add and destroy components, routines, scene loads,
// SetActive, DontDestroyOnLoad, templates), read from bytes and run against a
// real world, many of them issued from inside Update, OnDisable and OnDestroy.
// A small model of the tree follows every operation by the teardown rule of
// docs/frame.md; after every frame the world's objects, parents, children,
// scenes and components must equal the model's and the world's self-check
// must pass. Used by the seeded test and by the fuzz target.
#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Runtime/Runner.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VexaLifetime {

using namespace Engine;

class Program;

// The component the program adds; its hooks run operations of the program.
struct Probe : ComponentOf<Probe> {
  Program* program = nullptr;
  int id = -1;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// Lives in a routine's frame: the routine must never outlive its probe.
struct RoutineGuard {
  Ref<Probe> owner;
  static inline std::vector<RoutineGuard*> live;
  explicit RoutineGuard(Ref<Probe> o) : owner(std::move(o)) { live.push_back(this); }
  ~RoutineGuard() { live.erase(std::find(live.begin(), live.end(), this)); }
  RoutineGuard(const RoutineGuard&) = delete;
  RoutineGuard& operator=(const RoutineGuard&) = delete;
};

// Three frames long; its guard sees whether the owner outlived it. Not
// inline: clang 14 with UBSan cannot build a coroutine in a COMDAT section.
static Routine Ticks(std::unique_ptr<RoutineGuard> guard) {
  (void)guard;
  co_await NextFrame();
  co_await NextFrame();
  co_await NextFrame();
}

class Program {
public:
  // `fail` gets the first difference found (it may abort); the program then
  // stops at the end of the frame.
  Program(const std::uint8_t* data, std::size_t size, std::function<void(const std::string&)> fail)
      : m_data(data), m_size(size), m_report(std::move(fail)) {
    m_fail = [this](const std::string& fault) {
      if (m_faulted) return;
      m_faulted = true;
      m_report(fault);
    };
  }

  // Runs the whole program; returns the number of operations carried out.
  std::size_t Run() {
    Engine::ScopedLogCapture quiet; // refused operations log their one line
    {
      Runner runner;
      m_runner = &runner;
      m_activeScene = runner.world().ActiveScene();
      runner.SetBuildList({{"a", [this](Scene&) { Build(); }}, {"b", [this](Scene&) { Build(); }}});
      for (int frame = 0; !Done() && !m_faulted && frame < 4000; ++frame) {
        const int ops = Next() % 5;
        for (int i = 0; i < ops; ++i) Exec();
        runner.Step();
        FinishFrame();
        Check();
      }
      m_modelOn = false; // the world's end runs hooks too: they act, unchecked
    }
    return m_ops;
  }

  void FromHook(Probe& self) {
    if (Done()) return;
    const std::uint8_t b = Next();
    const int count = b % 8 == 0 ? 2 : b % 3 == 0 ? 1 : 0;
    for (int i = 0; i < count; ++i) Exec(&self);
  }

private:
  struct Obj {
    Ref<GameObject> ref;
    int parent = -1;
    std::vector<int> children;
    int scene = 0; // a serial of the active scene, kPersistent or kTemplate
    bool alive = true;
    bool destroySelf = false;
  };
  struct ProbeModel {
    Ref<Probe> ref;
    int owner;
    bool alive = true;
    bool destroySelf = false;
  };
  static constexpr int kPersistent = -1, kTemplate = -2;
  static constexpr std::size_t kMaxObjects = 160;

  std::uint8_t Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  bool Done() const { return m_pos >= m_size; }
  World& world() { return m_runner->world(); }

  // --- the model -------------------------------------------------------------

  std::vector<int> Alive() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < m_objs.size(); ++i)
      if (m_objs[i].alive && m_objs[i].ref) out.push_back(static_cast<int>(i)); // not freed earlier this frame
    return out;
  }
  int PickObject() {
    auto alive = Alive();
    if (alive.empty()) return -1;
    return alive[Next() % alive.size()];
  }
  int PickProbe() {
    std::vector<int> alive;
    for (std::size_t i = 0; i < m_probes.size(); ++i)
      if (m_probes[i].alive && m_probes[i].ref) alive.push_back(static_cast<int>(i));
    if (alive.empty()) return -1;
    return alive[Next() % alive.size()];
  }
  bool Due(int id) const {
    const Obj& o = m_objs[static_cast<std::size_t>(id)];
    if (o.destroySelf) return true;
    if (o.parent >= 0) return Due(o.parent);
    return o.scene == m_unloading && o.scene != kTemplate && o.scene != kPersistent;
  }
  bool ProbeDue(int p) const {
    const ProbeModel& m = m_probes[static_cast<std::size_t>(p)];
    return m.destroySelf || Due(m.owner);
  }
  bool InSubtree(int id, int root) const {
    for (int t = id; t >= 0; t = m_objs[static_cast<std::size_t>(t)].parent)
      if (t == root) return true;
    return false;
  }
  std::vector<int> RootsOf(int scene) const {
    std::vector<int> out;
    for (int id : m_rootOrder)
      if (m_objs[static_cast<std::size_t>(id)].alive && m_objs[static_cast<std::size_t>(id)].parent < 0 &&
          m_objs[static_cast<std::size_t>(id)].scene == scene)
        out.push_back(id);
    return out;
  }
  void SetScene(int id, int scene) {
    m_objs[static_cast<std::size_t>(id)].scene = scene;
    for (int c : m_objs[static_cast<std::size_t>(id)].children) SetScene(c, scene);
  }
  void Unlink(int id) {
    Obj& o = m_objs[static_cast<std::size_t>(id)];
    if (o.parent >= 0) {
      auto& siblings = m_objs[static_cast<std::size_t>(o.parent)].children;
      siblings.erase(std::find(siblings.begin(), siblings.end(), id));
      o.parent = -1;
    } else {
      m_rootOrder.erase(std::remove(m_rootOrder.begin(), m_rootOrder.end(), id), m_rootOrder.end());
    }
  }
  void LinkUnder(int id, int parent) {
    Obj& o = m_objs[static_cast<std::size_t>(id)];
    o.parent = parent;
    if (parent >= 0) m_objs[static_cast<std::size_t>(parent)].children.push_back(id);
    else if (o.scene != kTemplate) m_rootOrder.push_back(id);
  }
  int AddModelObject(GameObject* go, int parent, int scene) {
    const int id = static_cast<int>(m_objs.size());
    Obj o;
    o.ref = go;
    o.scene = scene;
    m_objs.push_back(o);
    LinkUnder(id, parent);
    return id;
  }
  void AddProbe(int owner) {
    GameObject* go = m_objs[static_cast<std::size_t>(owner)].ref.Get();
    auto* probe = go->AddComponent<Probe>();
    BindProbe(probe, owner);
  }
  void BindProbe(Probe* probe, int owner) {
    probe->program = this;
    probe->id = static_cast<int>(m_probes.size());
    m_probes.push_back({Ref<Probe>(probe), owner});
  }
  // A hook or the build may show that a load has begun: the new scene is active.
  void NoticeLoad() {
    if (!m_modelOn || world().ActiveScene() == m_activeScene) return;
    m_activeScene = world().ActiveScene();
    m_unloading = m_activeSerial;
    m_activeSerial = ++m_serials;
  }
  void Build() {
    NoticeLoad();
    if (!m_modelOn) return;
    for (int i = 0; i < 2; ++i) {
      const int id = AddModelObject(GameObject::Create("built"), -1, m_activeSerial);
      AddProbe(id);
    }
  }

  // --- operations ------------------------------------------------------------

  void Exec(Probe* self = nullptr) {
    if (!m_modelOn) {
      ExecUnchecked(self);
      return;
    }
    NoticeLoad();
    ++m_ops;
    const std::uint8_t op = Next() % 11;
    switch (op) {
    case 0: {
      if (m_objs.size() >= kMaxObjects) break;
      const int id = AddModelObject(GameObject::Create("made"), -1, m_activeSerial);
      if (Next() % 2) AddProbe(id);
      break;
    }
    case 1: {
      const int from = PickObject();
      if (from < 0 || m_objs.size() >= kMaxObjects) break;
      const int parent = Next() % 2 ? PickObject() : -1;
      Instantiate(from, parent);
      break;
    }
    case 2: {
      const int id = self && Next() % 2 ? m_probes[static_cast<std::size_t>(self->id)].owner : PickObject();
      if (id < 0) break;
      world().Destroy(m_objs[static_cast<std::size_t>(id)].ref);
      m_objs[static_cast<std::size_t>(id)].destroySelf = true;
      break;
    }
    case 3: {
      const int id = self && Next() % 2 ? m_probes[static_cast<std::size_t>(self->id)].owner : PickObject();
      if (id < 0) break;
      const int parent = Next() % 3 == 0 ? -1 : PickObject();
      SetParent(id, parent);
      break;
    }
    case 4: {
      const int id = PickObject();
      if (id >= 0) AddProbe(id);
      break;
    }
    case 5: {
      const int p = PickProbe();
      if (p < 0) break;
      world().Destroy(Ref<Component>(m_probes[static_cast<std::size_t>(p)].ref));
      m_probes[static_cast<std::size_t>(p)].destroySelf = true;
      break;
    }
    case 6: {
      const int p = PickProbe();
      if (p >= 0) StartRoutine(*m_probes[static_cast<std::size_t>(p)].ref);
      break;
    }
    case 7:
      world().LoadScene(Next() % 2);
      break;
    case 8: {
      const int id = PickObject();
      if (id >= 0) m_objs[static_cast<std::size_t>(id)].ref->SetActive(Next() % 2);
      break;
    }
    case 9: {
      const int id = PickObject();
      if (id < 0) break;
      Obj& o = m_objs[static_cast<std::size_t>(id)];
      world().DontDestroyOnLoad(o.ref.Get());
      if (o.parent < 0 && o.scene != kTemplate && o.scene != kPersistent) {
        Unlink(id);
        SetScene(id, kPersistent);
        LinkUnder(id, -1);
      }
      break;
    }
    default: {
      if (m_objs.size() >= kMaxObjects) break;
      const int id = AddModelObject(world().CreateTemplate("template"), -1, kTemplate);
      if (Next() % 2) AddProbe(id);
      break;
    }
    }
  }

  // After the checked part: the same kinds of calls, on whatever is alive.
  void ExecUnchecked(Probe* self) {
    GameObject* go = self ? self->GetGameObject() : nullptr;
    if (!go) return;
    switch (Next() % 4) {
    case 0: GameObject::Create("late"); break;
    case 1: go->AddComponent<Probe>()->program = this; break;
    case 2: go->transform().SetParent(nullptr); break;
    default: World::Current().Destroy(go); break;
    }
  }

  // The model moves first: the world's hooks (OnDisable of a deactivated
  // subtree) run after the move and may issue operations of their own.
  void SetParent(int id, int parent) {
    Transform* to = parent >= 0 ? &m_objs[static_cast<std::size_t>(parent)].ref->transform() : nullptr;
    Transform& moved = m_objs[static_cast<std::size_t>(id)].ref->transform();
    Obj& o = m_objs[static_cast<std::size_t>(id)];
    const int parentScene = parent >= 0 ? m_objs[static_cast<std::size_t>(parent)].scene : 0;
    const bool refused = parent == o.parent || (parent >= 0 && InSubtree(parent, id)) ||
                         (parent >= 0 && parentScene == kTemplate && o.scene != kTemplate);
    if (!refused) {
      Unlink(id);
      if (parent >= 0) SetScene(id, parentScene);
      else if (o.scene == kTemplate) SetScene(id, m_activeSerial);
      LinkUnder(id, parent);
    }
    moved.SetParent(to);
  }

  void Instantiate(int from, int parent) {
    // The tree as it is now, in pre-order, with the probes a copy takes.
    struct Item {
      int id, parentItem;
    };
    std::vector<Item> items;
    std::function<void(int, int)> walk = [&](int id, int parentItem) {
      const int self = static_cast<int>(items.size());
      items.push_back({id, parentItem});
      for (int c : m_objs[static_cast<std::size_t>(id)].children)
        if (m_objs[static_cast<std::size_t>(c)].ref) walk(c, self); // not freed earlier this frame
    };
    walk(from, -1);
    Transform* to = parent >= 0 ? &m_objs[static_cast<std::size_t>(parent)].ref->transform() : nullptr;
    GameObject* copy = world().Instantiate(*m_objs[static_cast<std::size_t>(from)].ref, to);
    const int scene = parent >= 0 ? m_objs[static_cast<std::size_t>(parent)].scene : m_activeSerial;
    std::vector<GameObject*> copies;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
      copies.push_back(&g);
      for (int i = 0; i < g.transform().childCount(); ++i) collect(g.transform().GetChild(i).gameObject());
    };
    collect(*copy);
    if (copies.size() != items.size()) {
      m_fail("a copy has another number of objects than its original");
      return;
    }
    std::vector<int> ids;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int under = items[i].parentItem < 0 ? parent : ids[static_cast<std::size_t>(items[i].parentItem)];
      ids.push_back(AddModelObject(copies[i], under, scene));
      std::size_t expected = 0;
      for (std::size_t p = 0; p < m_probes.size(); ++p)
        if (m_probes[p].alive && m_probes[p].ref && m_probes[p].owner == items[i].id && !ProbeDue(static_cast<int>(p)))
          ++expected;
      std::vector<Probe*> made; // also those of a copy made under a dying parent
      for (const auto& c : copies[i]->Components())
        if (auto* probe = dynamic_cast<Probe*>(c.get())) made.push_back(probe);
      if (made.size() != expected) {
        m_fail("a copy has another number of components than its original");
      }
      for (Probe* probe : made) BindProbe(probe, ids.back());
    }
  }

  void StartRoutine(Probe& probe) { probe.StartCoroutine(Ticks(std::make_unique<RoutineGuard>(Ref<Probe>(&probe)))); }

  // --- after each frame ------------------------------------------------------

  void FinishFrame() {
    NoticeLoad();
    std::vector<bool> dead(m_objs.size(), false);
    for (std::size_t i = 0; i < m_objs.size(); ++i) dead[i] = m_objs[i].alive && Due(static_cast<int>(i));
    for (std::size_t p = 0; p < m_probes.size(); ++p)
      if (m_probes[p].alive && (m_probes[p].destroySelf || dead[static_cast<std::size_t>(m_probes[p].owner)]))
        m_probes[p].alive = false;
    for (std::size_t i = 0; i < m_objs.size(); ++i)
      if (dead[i]) {
        Obj& o = m_objs[i];
        o.alive = false;
        if (o.parent >= 0 && !dead[static_cast<std::size_t>(o.parent)]) Unlink(static_cast<int>(i));
        else if (o.parent < 0) Unlink(static_cast<int>(i));
      }
    m_unloading = kTemplate; // no scene is unloading between frames
  }

  void Check() {
    World& w = world();
    if (std::string fault = w.CheckConsistency(); !fault.empty()) m_fail("self-check: " + fault);
    auto sceneOf = [&](int scene) -> Scene* {
      if (scene == kTemplate) return nullptr;
      if (scene == kPersistent) return &w.PersistentScene();
      static Scene none("none", -1); // a scene no object is in
      return scene == m_activeSerial ? w.ActiveScene() : &none;
    };
    for (std::size_t i = 0; i < m_objs.size(); ++i) {
      const Obj& o = m_objs[i];
      GameObject* go = o.ref.Get();
      const std::string at = "object " + std::to_string(i) + ": ";
      if (!o.alive) {
        if (go) m_fail(at + "alive in the world, destroyed in the model");
        continue;
      }
      if (!go) m_fail(at + "destroyed in the world, alive in the model");
      if (go->IsDestroyRequested()) m_fail(at + "still marked for destruction after the frame");
      if (go->GetScene() != sceneOf(o.scene)) m_fail(at + "in another scene than the model's");
      Transform* parent = go->transform().parent();
      Transform* expected = o.parent >= 0 ? &m_objs[static_cast<std::size_t>(o.parent)].ref->transform() : nullptr;
      if (parent != expected) m_fail(at + "another parent than the model's");
      if (go->transform().childCount() != static_cast<int>(o.children.size()))
        m_fail(at + "another number of children than the model's");
      for (std::size_t k = 0; k < o.children.size(); ++k)
        if (&go->transform().GetChild(static_cast<int>(k)).gameObject() !=
            m_objs[static_cast<std::size_t>(o.children[k])].ref.Get())
          m_fail(at + "children in another order than the model's");
      std::vector<Probe*> probes;
      go->GetComponents(probes);
      std::vector<int> have, want;
      for (Probe* p : probes) have.push_back(p->id);
      for (std::size_t p = 0; p < m_probes.size(); ++p)
        if (m_probes[p].alive && m_probes[p].owner == static_cast<int>(i)) want.push_back(static_cast<int>(p));
      if (have != want) m_fail(at + "other components than the model's");
    }
    for (std::size_t p = 0; p < m_probes.size(); ++p)
      if (!m_probes[p].alive && m_probes[p].ref) m_fail("component " + std::to_string(p) + " outlived its destroy");
    auto rootsMatch = [&](Scene& scene, int serial) {
      std::vector<GameObject*> want;
      for (int id : RootsOf(serial)) want.push_back(m_objs[static_cast<std::size_t>(id)].ref.Get());
      return scene.RootObjects() == want;
    };
    if (!rootsMatch(*w.ActiveScene(), m_activeSerial)) m_fail("the active scene's roots differ from the model's");
    if (!rootsMatch(w.PersistentScene(), kPersistent)) m_fail("the persistent roots differ from the model's");
    for (RoutineGuard* g : RoutineGuard::live)
      if (!g->owner) m_fail("a routine outlived its component");
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  std::function<void(const std::string&)> m_report, m_fail;
  bool m_faulted = false;
  Runner* m_runner = nullptr;
  bool m_modelOn = true;
  std::size_t m_ops = 0;
  std::deque<Obj> m_objs; // deques: hooks add entries while a caller holds one
  std::deque<ProbeModel> m_probes;
  std::vector<int> m_rootOrder; // every id that became a root, in order (stale ones skipped)
  Scene* m_activeScene = nullptr;
  int m_activeSerial = 0, m_serials = 0;
  int m_unloading = kTemplate; // the serial of the scene a load tears down
};

inline void Probe::Update() {
  if (program) program->FromHook(*this);
}
inline void Probe::OnDisable() {
  if (program) program->FromHook(*this);
}
inline void Probe::OnDestroy() {
  if (program) program->FromHook(*this);
}

} // namespace VexaLifetime
