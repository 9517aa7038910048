// The rope's own share of a substep around the stretch and sideways solve
// (RopeStretch.cpp): pinned ends and free flight, then positions back from
// the lanes and velocities from the position change.
#include "Engine/Physics/Rope.h"

#include "Engine/Physics/detail/Lanes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Rope::Predict(float h, Vec3 gravity, float anchorT) {
  float total = RestLength();
  auto scaleAt = [&](float t) { return std::max(kMinLength, m_lengthFrom + (total - m_lengthFrom) * t) / total; };
  m_restScaleBefore = scaleAt(m_stepT);
  m_restScale = scaleAt(anchorT);
  m_stepT = anchorT;

  std::size_t last = m_x.size() - 1;
  m_prev[0] = m_x[0];
  m_prev[last] = m_x[last];
  m_x[0] = Lerp(m_anchorFrom[0], m_anchorTo[0], anchorT);
  m_x[last] = Lerp(m_anchorFrom[1], m_anchorTo[1], anchorT);
  float keep = std::max(0.0f, 1.0f - m_desc.damping * h);
  for (std::size_t i = 1; i < last; ++i) {
    m_prev[i] = m_x[i];
    m_v[i] = (m_v[i] + gravity * h) * keep;
    m_x[i] += m_v[i] * h;
  }
}

// Velocities from the position change; for a while after a length change,
// a smoothing pass between neighbours damps the short ripples that the
// change stirs up and leaves the rope's swing as a whole alone.
void Rope::UpdateVelocities(float h) {
  using namespace detail;
  const std::size_t n = m_x.size();
  const Lanes step = Broadcast(h);
  const LaneArray position[3] = {kX, kY, kZ}, prev[3] = {kPrevX, kPrevY, kPrevZ};
  const LaneArray velocity[3] = {kVelocityX, kVelocityY, kVelocityZ};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const float* x = Lane(position[axis]);
    const float* p = Lane(prev[axis]);
    float* v = Lane(velocity[axis]);
    for (std::size_t i = 0; i < n; i += kLanes) Store(v + i, (Load(x + i) - Load(p + i)) / step);
  }
  JoinCoordinates(Lane(kX), Lane(kY), Lane(kZ), n, m_x.data());
  JoinCoordinates(Lane(kVelocityX), Lane(kVelocityY), Lane(kVelocityZ), n, m_v.data());
  if (m_calmingLeft <= 0) return;
  m_calmingLeft -= h;
  constexpr float kSmooth = 0.25f;
  Vec3 before = m_v[0];
  for (std::size_t i = 1; i + 1 < m_x.size(); ++i) {
    Vec3 here = m_v[i];
    m_v[i] += (before + m_v[i + 1] - here * 2.0f) * kSmooth;
    before = here;
  }
}

void Rope::EndStep() {
  m_anchorFrom[0] = m_anchorTo[0];
  m_anchorFrom[1] = m_anchorTo[1];
  m_lengthFrom = RestLength();
  m_stepT = 0;
}

} // namespace Engine
