// The rope's stretch and sideways solve, four segments or particles at a
// time in the rope's lanes: the rows of the stretch constraints (solved with
// the other ropes' by StretchSweep), the moves their multipliers make, and
// the pull towards the anchors' vertical plane. Each lane does the float
// operations of one segment or particle in the order written, so the lanes
// change no result; rows and particles past the rope's end are worked out
// too and left unused.
#include "Engine/Physics/Rope.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/detail/Lanes.h"

#include <cmath>

namespace Engine {

using namespace detail;

// Compliant distance constraints with stretch damping, as one tridiagonal
// system over all segments (neighbouring segments share a particle). A rope
// does not push: a segment no longer than its rest length takes no part
// (its row is identity).
void Rope::BuildStretchRows(float h) {
  const std::size_t n = m_x.size(), m = n - 1;
  float *x = Lane(kX), *y = Lane(kY), *z = Lane(kZ);
  float *px = Lane(kPrevX), *py = Lane(kPrevY), *pz = Lane(kPrevZ);
  float *dx = Lane(kDirX), *dy = Lane(kDirY), *dz = Lane(kDirZ);
  const float *rest = Lane(kRest), *w = Lane(kInvMass);
  float *diag = Lane(kDiag), *upper = Lane(kUpper), *rhs = Lane(kRhs), *taut = Lane(kLambda);
  SplitCoordinates(m_x.data(), n, x, y, z);
  SplitCoordinates(m_prev.data(), n, px, py, pz);

  const float gammaValue = m_desc.stretchDamping / h;
  const Lanes gamma = Broadcast(gammaValue), scale = Broadcast(1.0f + gammaValue);
  const Lanes perRest = Broadcast(1.0f / (m_desc.stiffness * h * h));
  const Lanes restScale = Broadcast(m_restScale), restScaleChange = Broadcast(m_restScale - m_restScaleBefore);
  const Lanes one = Broadcast(1), zero{}, minLength = Broadcast(kMinLength), shortest = Broadcast(1e-7f);
  for (std::size_t j = 0; j < m; j += kLanes) {
    const Lanes ax = Load(x + j), ay = Load(y + j), az = Load(z + j);
    const Lanes bx = Load(x + j + 1), by = Load(y + j + 1), bz = Load(z + j + 1);
    const Lanes qx = Load(px + j), qy = Load(py + j), qz = Load(pz + j);
    const Lanes ex = bx - ax, ey = by - ay, ez = bz - az;
    const Lanes len = Sqrt(ex * ex + ey * ey + ez * ez);
    const LaneMask hasDirection = len > shortest;
    const Lanes inverse = one / len;
    const Lanes ux = Select(hasDirection, ex * inverse, Load(dx + j));
    const Lanes uy = Select(hasDirection, ey * inverse, Load(dy + j));
    const Lanes uz = Select(hasDirection, ez * inverse, Load(dz + j));
    Store(dx + j, ux);
    Store(dy + j, uy);
    Store(dz + j, uz);
    const Lanes restHere = Load(rest + j);
    const Lanes restNow = restHere * restScale;
    const Lanes stretch = len - restNow;
    const LaneMask slack = stretch <= zero;
    const Lanes compliance = Select(restNow < minLength, minLength, restNow) * perRest;
    const Lanes pivot = scale * (Load(w + j) + Load(w + j + 1)) + compliance;
    // How much the stretch grew this substep (the length change's share is no stretch).
    const Lanes mx = (bx - Load(px + j + 1)) - (ax - qx);
    const Lanes my = (by - Load(py + j + 1)) - (ay - qy);
    const Lanes mz = (bz - Load(pz + j + 1)) - (az - qz);
    const Lanes rate = (ux * mx + uy * my + uz * mz) - restHere * restScaleChange;
    Store(diag + j, Select(slack, one, pivot));
    Store(rhs + j, Select(slack, zero, -stretch - gamma * rate));
    Store(taut + j, Select(slack, zero, one)); // marks the slack rows for the band below
  }
  const Lanes minusScale = -scale;
  for (std::size_t j = 0; j < m; j += kLanes) {
    const Lanes tautHere = Load(taut + j);
    const LaneMask bothTaut = (tautHere != zero) & (Load(taut + j + 1) != zero);
    const Lanes ux = Load(dx + j), uy = Load(dy + j), uz = Load(dz + j);
    const Lanes cosine = ux * Load(dx + j + 1) + uy * Load(dy + j + 1) + uz * Load(dz + j + 1);
    Store(upper + j, Select(bothTaut, minusScale * Load(w + j + 1) * cosine, zero));
  }
  upper[m - 1] = 0;
}

void Rope::ApplyStretch() {
  // A value that is not finite in any row (a particle, or a length that
  // overflowed) reaches every later row in the forward sweep, slack rows
  // too (0 times it is not finite either), and so every multiplier in the
  // back substitution: the first one tells.
  const float* lambda = Lane(kLambda);
  if (!std::isfinite(lambda[0])) {
    if (!m_brokenWarned) Log::Warning("Rope: laid straight between its anchors: its shape was not finite");
    m_brokenWarned = true;
    LayStraight();
    SplitCoordinates(m_x.data(), m_x.size(), Lane(kX), Lane(kY), Lane(kZ));
    SplitCoordinates(m_prev.data(), m_prev.size(), Lane(kPrevX), Lane(kPrevY), Lane(kPrevZ));
    return;
  }
  m_brokenWarned = false;
  const std::size_t m = m_rest.size();
  const float* w = Lane(kInvMass);
  float *x = Lane(kX), *y = Lane(kY), *z = Lane(kZ);
  const float *dx = Lane(kDirX), *dy = Lane(kDirY), *dz = Lane(kDirZ);
  const Lanes zero{};
  // Particles 1 to m - 1; the end particles (and those past them) weigh nothing.
  for (std::size_t i = 1; i < m; i += kLanes) {
    const Lanes mass = Load(w + i);
    const LaneMask free = mass != zero;
    const Lanes before = Load(lambda + i - 1), after = Load(lambda + i);
    auto move = [&](float* p, const float* d) {
      const Lanes here = Load(p + i);
      Store(p + i, Select(free, here + (Load(d + i - 1) * before - Load(d + i) * after) * mass, here));
    };
    move(x, dx);
    move(y, dy);
    move(z, dz);
  }
}

// A soft pull of each free particle towards the vertical plane through the
// anchors, so that ropes side by side keep their distance under a load.
void Rope::SolveSideways(float h) {
  if (m_desc.sideStiffness <= 0) return;
  const std::size_t last = m_x.size() - 1;
  const Vec3 a = m_x[0];
  Vec3 normal = Cross(m_x[last] - a, Vec3::Up());
  const float len = Length(normal);
  if (len < 1e-4f) return;
  normal /= len;
  const float* w = Lane(kInvMass);
  float* denominator = Lane(kSideDenominator);
  if (h != m_sideStep) {
    // Each particle's inverse mass plus its compliance: fixed while the
    // rest lengths, the masses and the substep are.
    for (std::size_t i = 1; i < last; ++i) {
      float k = m_desc.sideStiffness * 0.5f * (m_rest[i - 1] + m_rest[i]);
      denominator[i] = w[i] + 1.0f / (k * h * h);
    }
    m_sideStep = h;
  }
  float *x = Lane(kX), *y = Lane(kY), *z = Lane(kZ);
  const Lanes nx = Broadcast(normal.x), ny = Broadcast(normal.y), nz = Broadcast(normal.z);
  const Lanes ax = Broadcast(a.x), ay = Broadcast(a.y), az = Broadcast(a.z);
  const Lanes zero{};
  // Particles 1 to last - 1; the end particles (and those past them) weigh nothing.
  for (std::size_t i = 1; i < last; i += kLanes) {
    const Lanes mass = Load(w + i);
    const LaneMask free = mass != zero;
    const Lanes px = Load(x + i), py = Load(y + i), pz = Load(z + i);
    const Lanes c = nx * (px - ax) + ny * (py - ay) + nz * (pz - az);
    const Lanes share = c * mass / Load(denominator + i);
    Store(x + i, Select(free, px - nx * share, px));
    Store(y + i, Select(free, py - ny * share, py));
    Store(z + i, Select(free, pz - nz * share, pz));
  }
}

} // namespace Engine
