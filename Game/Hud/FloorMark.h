// A ring drawn over the scene at a floor point, so no shadow can hide it: the
// landing mark below the level's object from the level's start until the
// object is released, and the contact mark where a lost level's object
// touched the floor, shown with the verdict.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector.h"
#include "Engine/Ui/RectTransform.h"

namespace Vexa {

class FloorMark final : public Engine::ComponentOf<FloorMark> {
public:
  enum class Kind { Landing, Contact };
  // The ring's radius on the floor, in metres.
  static constexpr float kRadius = 0.45f;

  // Scene settings: which point it marks and the ring it moves (a child of
  // the canvas anchored at its bottom-left corner).
  Kind m_Kind = Kind::Landing;
  Engine::Ref<Engine::RectTransform> m_Ring;
  static constexpr auto SceneSettings() { return std::tuple(&FloorMark::m_Kind, &FloorMark::m_Ring); }

  // The floor point marked now; false when nothing is marked.
  bool MarkedPoint(Engine::Vec3& point) const;
  void LateUpdate() override;
};

} // namespace Vexa
