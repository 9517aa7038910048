// The rope's own share of a substep: pinned ends and free flight, the rows of
// the stretch constraints along the rope and the moves their solution makes,
// the pull towards the anchors' vertical plane, and velocities from the
// position change. A stretch solve that finds the rope not finite lays it
// straight instead.
#include "Engine/Physics/Rope.h"

#include "Engine/Core/Log.h"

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

// Compliant distance constraints with stretch damping, as one tridiagonal
// system over all segments (neighbouring segments share a particle), solved
// exactly by StretchSweep. A rope does not push: a segment no longer than its
// rest length takes no part (its row is identity).
void Rope::BuildStretchRows(float h) {
  const std::size_t m = m_rest.size();
  const float gamma = m_desc.stretchDamping / h;
  const float scale = 1.0f + gamma;
  const float perRest = 1.0f / (m_desc.stiffness * h * h);
  for (std::size_t j = 0; j < m; ++j) {
    Vec3 d = m_x[j + 1] - m_x[j];
    float len = Length(d);
    if (len > 1e-7f) m_dir[j] = d * (1.0f / len);
    float rest = m_rest[j] * m_restScale;
    float stretch = len - rest;
    if (stretch <= 0) {
      m_diag[j] = 1;
      m_rhs[j] = 0;
      m_lambda[j] = 0; // marks the row as slack for the band below
      continue;
    }
    float compliance = std::max(rest, kMinLength) * perRest;
    m_diag[j] = scale * (m_invMass[j] + m_invMass[j + 1]) + compliance;
    // How much the stretch grew this substep (the length change's share is no stretch).
    Vec3 moved = (m_x[j + 1] - m_prev[j + 1]) - (m_x[j] - m_prev[j]);
    float rate = Dot(m_dir[j], moved) - m_rest[j] * (m_restScale - m_restScaleBefore);
    m_rhs[j] = -stretch - gamma * rate;
    m_lambda[j] = 1;
  }
  for (std::size_t j = 0; j + 1 < m; ++j) {
    bool bothTaut = m_lambda[j] != 0 && m_lambda[j + 1] != 0;
    m_upper[j] = bothTaut ? -scale * m_invMass[j + 1] * Dot(m_dir[j], m_dir[j + 1]) : 0;
  }
  m_upper[m - 1] = 0;
}

void Rope::ApplyStretch() {
  // A value that is not finite in any row (a particle, or a length that
  // overflowed) reaches every later row in the forward sweep, slack rows
  // too (0 times it is not finite either), and so every multiplier in the
  // back substitution: the first one tells.
  if (!std::isfinite(m_lambda[0])) {
    if (!m_brokenWarned) Log::Warning("Rope: laid straight between its anchors: its shape was not finite");
    m_brokenWarned = true;
    LayStraight();
    return;
  }
  m_brokenWarned = false;
  const std::size_t m = m_rest.size();
  for (std::size_t i = 1; i < m; ++i) {
    if (m_invMass[i] == 0) continue;
    m_x[i] += (m_dir[i - 1] * m_lambda[i - 1] - m_dir[i] * m_lambda[i]) * m_invMass[i];
  }
}

// A soft pull of each free particle towards the vertical plane through the
// anchors, so that ropes side by side keep their distance under a load.
void Rope::SolveSideways(float h) {
  if (m_desc.sideStiffness <= 0) return;
  std::size_t last = m_x.size() - 1;
  Vec3 a = m_x[0];
  Vec3 normal = Cross(m_x[last] - a, Vec3::Up());
  float len = Length(normal);
  if (len < 1e-4f) return;
  normal /= len;
  if (h != m_sideStep) {
    // Each particle's inverse mass plus its compliance: fixed while the
    // rest lengths, the masses and the substep are.
    for (std::size_t i = 1; i < last; ++i) {
      float k = m_desc.sideStiffness * 0.5f * (m_rest[i - 1] + m_rest[i]);
      m_sideDenominator[i] = m_invMass[i] + 1.0f / (k * h * h);
    }
    m_sideStep = h;
  }
  for (std::size_t i = 1; i < last; ++i) {
    float c = Dot(normal, m_x[i] - a);
    m_x[i] -= normal * (c * m_invMass[i] / m_sideDenominator[i]);
  }
}

// Velocities from the position change; for a while after a length change,
// a smoothing pass between neighbours damps the short ripples that the
// change stirs up and leaves the rope's swing as a whole alone.
void Rope::UpdateVelocities(float h) {
  for (std::size_t i = 0; i < m_x.size(); ++i) m_v[i] = (m_x[i] - m_prev[i]) / h;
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
