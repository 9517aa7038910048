// Press routing: draw-order raycast over the root canvases, press and release
// tracking per pointer, clicks.
#include "Engine/Ui/EventSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Graphic.h"

#include <algorithm>

namespace Engine {

namespace {
// Ordered by enabling, with the newest last; OnEnable and OnDisable keep it free of duplicates.
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

int& Holds() {
  static int holds = 0;
  return holds;
}

// The nearest active, enabled button at or above the object.
Button* ButtonFor(GameObject& go) {
  // The walk starts at the object itself and skips disabled buttons, so a press on a label inside
  // a disabled button can reach an enabled one further up.
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}
} // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

const std::vector<EventSystem*>& EventSystem::AllEnabled() { return Enabled(); }

void EventSystem::HoldInput() { ++Holds(); }

void EventSystem::ReleaseInput() {
  // A release without a hold leaves the count at zero, so the next HoldInput still takes effect.
  if (Holds() > 0) --Holds();
}

bool EventSystem::InputHeld() { return Holds() > 0; }

void EventSystem::OnEnable() {
  auto& list = Enabled();
  // Removing first means enabling again moves this system to the end, making it current without
  // listing it twice.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
}

void EventSystem::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Forgets open presses, so a release arriving after the system is enabled again finds no slot
  // and clicks nothing.
  for (auto& p : m_pointers) p = PointerState{};
}

void EventSystem::Update() {
  if (current() != this || InputHeld()) return; // one event system reads the input, none while held
  const int touches = Input::touchCount();
  for (int i = 0; i < touches; ++i) {
    const Touch& t = Input::GetTouch(i);
    ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended);
  }
  // Any touch this frame, even one that neither began nor ended, keeps the mouse from being read.
  if (touches > 0) return;
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  const Vec3 mouse = Input::mousePosition();
  ProcessPointer(kMousePointerId, {mouse.x, mouse.y}, down, up);
}

void EventSystem::CollectDrawOrder() {
  m_drawOrder.clear();
  if (!World::HasCurrent()) return;
  std::vector<Canvas*> canvases = World::Current().FindObjectsOfType<Canvas>();
  canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->isRootCanvas(); }),
                 canvases.end());
  // Stable, so canvases with equal sorting order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (Canvas* c : canvases) c->CollectGraphics(m_drawOrder);
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& out) {
  out.clear();
  CollectDrawOrder();
  // Walks the draw order backwards because the graphic drawn last lies on top.
  for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it)
    if ((*it)->Raycast(screenPoint)) out.push_back(*it);
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) {
  RaycastAll(screenPoint, m_hits);
  // Only the topmost hit counts: a raycast target with no button at or above it blocks the buttons
  // drawn beneath it.
  return m_hits.empty() ? nullptr : ButtonFor(m_hits.front()->gameObject());
}

bool EventSystem::IsOverRaycastTarget(Vec2 screenPoint) {
  RaycastAll(screenPoint, m_hits);
  return !m_hits.empty();
}

EventSystem::PointerState* EventSystem::FindPointer(int id, bool create) {
  // Looks for the pointer's own slot before taking a free one, so a second press without a release
  // reuses its slot and no id holds two.
  for (auto& p : m_pointers)
    if (p.inUse && p.id == id) return &p;
  if (!create) return nullptr;
  for (auto& p : m_pointers)
    if (!p.inUse) {
      p.inUse = true;
      p.id = id;
      p.pressed.Reset();
      return &p;
    }
  return nullptr;
}

Button* EventSystem::PressedButton(int pointerId) const {
  for (auto& p : m_pointers)
    if (p.inUse && p.id == pointerId) return p.pressed.Get();
  return nullptr;
}

void EventSystem::ProcessPointer(int pointerId, Vec2 screenPoint, bool down, bool up) {
  if (!IsActiveAndEnabled() || (!down && !up)) return;
  // The press is handled before the release, so a tap with both in one frame finds the slot it has
  // just filled. A press that hits no button still takes a slot, holding null until the release.
  if (down) {
    if (PointerState* p = FindPointer(pointerId, true)) p->pressed = ButtonAt(screenPoint);
  }
  if (up) {
    PointerState* p = FindPointer(pointerId, false);
    if (!p) return;
    // Copies the button and frees the slot before the click, so code run by the click already sees
    // this pointer as released.
    Ref<Button> pressed = p->pressed;
    *p = PointerState{};
    // The raycast runs again at the release point: pressing button A and releasing over button B
    // clicks neither.
    if (pressed && ButtonAt(screenPoint) == pressed.Get()) pressed->Click();
  }
}

} // namespace Engine
