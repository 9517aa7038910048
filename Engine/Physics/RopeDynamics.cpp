// The rope's own share of a substep around the stretch and sideways solve
// (RopeStretch.cpp): pinned ends and free flight, the box around the
// particles, then positions back from the lanes and velocities from the
// position change.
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

  // Every particle flies, four at a time as three groups of four floats
  // (x y z x, y z x y, z x y z) and the rest one by one; then the end
  // particles keep their velocities and follow the anchors instead.
  using namespace detail;
  const std::size_t n = m_x.size(), last = n - 1;
  const Vec3 startVelocity = m_v[0], endVelocity = m_v[last];
  const float keep = std::max(0.0f, 1.0f - m_desc.damping * h);
  const Vec3 fall = gravity * h;
  const Lanes falls[3] = {{fall.x, fall.y, fall.z, fall.x}, {fall.y, fall.z, fall.x, fall.y},
                          {fall.z, fall.x, fall.y, fall.z}};
  const Lanes keeps = Broadcast(keep), step = Broadcast(h);
  auto* x = reinterpret_cast<unsigned char*>(m_x.data());
  auto* v = reinterpret_cast<unsigned char*>(m_v.data());
  auto* prev = reinterpret_cast<unsigned char*>(m_prev.data());
  auto fly = [&](std::size_t at, Lanes fallHere) {
    const Lanes here = Load(x + at);
    const Lanes speed = (Load(v + at) + fallHere) * keeps;
    Store(prev + at, here);
    Store(v + at, speed);
    Store(x + at, here + speed * step);
  };
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const std::size_t at = i * sizeof(Vec3);
    fly(at, falls[0]);
    fly(at + sizeof(Lanes), falls[1]);
    fly(at + 2 * sizeof(Lanes), falls[2]);
  }
  for (; i < n; ++i) {
    m_prev[i] = m_x[i];
    m_v[i] = (m_v[i] + fall) * keep;
    m_x[i] += m_v[i] * h;
  }
  m_v[0] = startVelocity;
  m_v[last] = endVelocity;
  m_x[0] = Lerp(m_anchorFrom[0], m_anchorTo[0], anchorT);
  m_x[last] = Lerp(m_anchorFrom[1], m_anchorTo[1], anchorT);
}

void Rope::Bounds(Vec3& lo, Vec3& hi) const {
  // Four particles at a time as three groups of four floats (x y z x, y z x
  // y, z x y z), each lane keeping its coordinate's least and greatest.
  using namespace detail;
  const Vec3 first = m_x[0];
  Lanes low0{first.x, first.y, first.z, first.x}, low1{first.y, first.z, first.x, first.y},
      low2{first.z, first.x, first.y, first.z};
  Lanes high0 = low0, high1 = low1, high2 = low2;
  const auto* x = reinterpret_cast<const unsigned char*>(m_x.data());
  const std::size_t n = m_x.size();
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const unsigned char* at = x + i * sizeof(Vec3);
    const Lanes p0 = Load(at), p1 = Load(at + sizeof(Lanes)), p2 = Load(at + 2 * sizeof(Lanes));
    low0 = Select(p0 < low0, p0, low0);
    low1 = Select(p1 < low1, p1, low1);
    low2 = Select(p2 < low2, p2, low2);
    high0 = Select(high0 < p0, p0, high0);
    high1 = Select(high1 < p1, p1, high1);
    high2 = Select(high2 < p2, p2, high2);
  }
  // The lanes that hold x: 0 and 3 of the first group, 2 of the second, 1
  // of the third; and so on for y and z.
  auto least = [](float a, float b) { return b < a ? b : a; };
  auto greatest = [](float a, float b) { return a < b ? b : a; };
  lo = {least(least(low0[0], low0[3]), least(low1[2], low2[1])),
        least(least(low0[1], low1[0]), least(low1[3], low2[2])),
        least(least(low0[2], low1[1]), least(low2[0], low2[3]))};
  hi = {greatest(greatest(high0[0], high0[3]), greatest(high1[2], high2[1])),
        greatest(greatest(high0[1], high1[0]), greatest(high1[3], high2[2])),
        greatest(greatest(high0[2], high1[1]), greatest(high2[0], high2[3]))};
  for (; i < n; ++i) {
    const Vec3 p = m_x[i];
    lo = {least(lo.x, p.x), least(lo.y, p.y), least(lo.z, p.z)};
    hi = {greatest(hi.x, p.x), greatest(hi.y, p.y), greatest(hi.z, p.z)};
  }
}

// Velocities from the position change; for a while after a length change,
// a smoothing pass between neighbours damps the short ripples that the
// change stirs up and leaves the rope's swing as a whole alone.
void Rope::UpdateVelocities(float h) {
  using namespace detail;
  const std::size_t n = m_x.size();
  JoinCoordinates(Lane(kX), Lane(kY), Lane(kZ), n, m_x.data());
  // Four particles at a time as three groups of four floats, then the rest
  // one by one.
  const Lanes step = Broadcast(h);
  const auto* x = reinterpret_cast<const unsigned char*>(m_x.data());
  const auto* prev = reinterpret_cast<const unsigned char*>(m_prev.data());
  auto* v = reinterpret_cast<unsigned char*>(m_v.data());
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (std::size_t at = i * sizeof(Vec3); at < (i + kLanes) * sizeof(Vec3); at += sizeof(Lanes))
      Store(v + at, (Load(x + at) - Load(prev + at)) / step);
  }
  for (; i < n; ++i) m_v[i] = (m_x[i] - m_prev[i]) / h;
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
