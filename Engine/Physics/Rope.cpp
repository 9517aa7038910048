// The rope's shape bookkeeping: laying it out, rest lengths, the cursor that
// adds and removes particles at the end anchor, and the particle masses.
#include "Engine/Physics/Rope.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsRecording.h"
#include "Engine/Physics/detail/ValueChecks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
using detail::Finite;
using detail::NonNegative;
using detail::Positive;
constexpr std::size_t kReservedParticles = 64;
constexpr float kCalmingSeconds = 0.3f; // of ripple damping after a length change
constexpr float kCalmingChange = 0.01f; // metres: length changes that stir up ripples
// Entries of a lane for n particles from index 0: whole groups of four, and
// the group after the last (read for a segment's far particle).
std::size_t PaddedLanes(std::size_t n) { return (n + 3) / 4 * 4 + 4; }
} // namespace

Rope::Rope(const RopeDesc& desc) : m_desc(desc) {
  bool ok = Finite(desc.start) && Finite(desc.end) && std::isfinite(desc.restLength) &&
            std::isfinite(desc.spacing) && desc.spacing >= 0.01f && Positive(desc.radius) &&
            Positive(desc.massPerMetre) && Positive(desc.stiffness) && NonNegative(desc.stretchDamping) &&
            NonNegative(desc.sideStiffness) && NonNegative(desc.damping) && NonNegative(desc.friction) &&
            NonNegative(desc.dynamicFriction) && NonNegative(desc.contactMargin) &&
            NonNegative(desc.pretension) && desc.pretension < 0.5f;
  if (!ok) throw std::invalid_argument("rope settings must be finite and positive (spacing at least 0.01 m)");
  m_anchorFrom[0] = m_anchorTo[0] = desc.start;
  m_anchorFrom[1] = m_anchorTo[1] = desc.end;
  float length = desc.restLength >= 0 ? desc.restLength : Distance(desc.start, desc.end);
  length = std::clamp(length, kMinLength, kMaxLength);
  auto segments = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length / desc.spacing)));
  std::size_t reserve = std::max(kReservedParticles, 2 * segments + 8);
  for (auto* v : {&m_x, &m_prev, &m_v, &m_oldX, &m_oldV}) v->reserve(reserve);
  for (auto* v : {&m_invMass, &m_rest, &m_oldRest}) v->reserve(reserve);
  for (auto& lane : m_lanes) lane.reserve(PaddedLanes(reserve));
  m_rest.assign(segments, length / static_cast<float>(segments));
  m_restTotal = SumOfRest();
  m_x.resize(segments + 1);
  ResetToAnchors();
  UpdateMasses();
  ResizeScratch(0);
}

void Rope::SetAnchors(Vec3 start, Vec3 end) {
  if (!Finite(start) || !Finite(end)) {
    Log::Error("Rope: ignored anchors that are not finite");
    return;
  }
  if (m_recording) m_recording->Note(PhysicsCallKind::SetRopeAnchors, m_handle).WithValues(start, end);
  m_anchorTo[0] = start;
  m_anchorTo[1] = end;
}

void Rope::ResetToAnchors() {
  if (m_recording) m_recording->Note(PhysicsCallKind::ResetRopeToAnchors, m_handle);
  LayStraight();
}

void Rope::LayStraight() {
  m_anchorFrom[0] = m_anchorTo[0];
  m_anchorFrom[1] = m_anchorTo[1];
  std::size_t n = m_x.size();
  for (std::size_t i = 0; i < n; ++i)
    m_x[i] = Lerp(m_anchorTo[0], m_anchorTo[1], static_cast<float>(i) / static_cast<float>(n - 1));
  m_prev = m_x;
  m_v.assign(n, Vec3{});
  m_lengthFrom = RestLength();
}

float Rope::SumOfRest() const {
  float sum = 0;
  for (float r : m_rest) sum += r;
  return sum;
}

float Rope::RecalculateRestLength() {
  ChangeLength(Distance(m_anchorTo[0], m_anchorTo[1]) * (1.0f - m_desc.pretension));
  return RestLength();
}

void Rope::ChangeLength(float length) {
  if (!std::isfinite(length) || length < 0) {
    Log::Error("Rope: refused length " + std::to_string(length));
    return;
  }
  if (m_recording) m_recording->Note(PhysicsCallKind::ChangeRopeLength, m_handle).WithValue(length);
  length = std::clamp(length, kMinLength, kMaxLength);
  m_oldX.assign(m_x.begin(), m_x.end());
  m_oldV.assign(m_v.begin(), m_v.end());
  m_oldRest.assign(m_rest.begin(), m_rest.end());
  const float restFrom = RestLength();
  if (std::abs(length - restFrom) > kCalmingChange) m_calmingLeft = kCalmingSeconds;
  m_rest.back() += length - restFrom;
  const float spacing = m_desc.spacing;
  while (m_rest.size() > 1 && m_rest.back() < 0.5f * spacing) RemoveBeforeEnd();
  if (m_rest.size() == 1) m_rest.back() = std::max(m_rest.back(), kMinLength);
  while (m_rest.back() > 1.5f * spacing) InsertBeforeEnd(spacing);
  m_restTotal = SumOfRest();
  StretchShape(restFrom);
  UpdateMasses();
  ResizeScratch(m_oldRest.size());
}

// Splits the last segment: a new particle `restToNew` from the particle
// before the end, towards where the end anchor is going (so the new piece
// starts out at its rest length).
void Rope::InsertBeforeEnd(float restToNew) {
  std::size_t end = m_x.size() - 1, a = end - 1;
  float total = m_rest.back();
  Vec3 towards = m_anchorTo[1] - m_x[a];
  float reach = Length(towards);
  Vec3 at = reach > restToNew ? m_x[a] + towards * (restToNew / reach) : Lerp(m_x[a], m_x[end], restToNew / total);
  float f = reach > 1e-6f ? std::min(1.0f, restToNew / reach) : 0.0f;
  auto pos = static_cast<std::ptrdiff_t>(end);
  m_x.insert(m_x.begin() + pos, at);
  m_prev.insert(m_prev.begin() + pos, at);
  m_v.insert(m_v.begin() + pos, Lerp(m_v[a], m_v[end], f));
  m_rest.back() = restToNew;
  m_rest.push_back(total - restToNew);
}

// Merges the last two segments by dropping the particle between them.
void Rope::RemoveBeforeEnd() {
  std::size_t gone = m_x.size() - 2;
  m_x.erase(m_x.begin() + static_cast<std::ptrdiff_t>(gone));
  m_prev.erase(m_prev.begin() + static_cast<std::ptrdiff_t>(gone));
  m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(gone));
  float last = m_rest.back();
  m_rest.pop_back();
  m_rest.back() += last;
}

// Lays the particles out again on the shape the rope had before the length
// change, each at the same fraction of the rope's length along it (so a
// longer rope is the old curve stretched, not a straight piece at the end),
// with the velocity there.
void Rope::StretchShape(float restFrom) {
  const float total = RestLength();
  if (restFrom <= kMinLength || total <= kMinLength || m_oldX.size() < 2) return;
  std::size_t seg = 0;
  float segStart = 0; // of old segment `seg`, as a fraction of the old length
  float along = 0;
  for (std::size_t i = 1; i + 1 < m_x.size(); ++i) {
    along += m_rest[i - 1];
    const float u = along / total;
    while (seg + 1 < m_oldRest.size() && segStart + m_oldRest[seg] / restFrom < u) segStart += m_oldRest[seg++] / restFrom;
    const float width = m_oldRest[seg] / restFrom;
    const float f = width > 1e-7f ? std::clamp((u - segStart) / width, 0.0f, 1.0f) : 0.0f;
    m_x[i] = Lerp(m_oldX[seg], m_oldX[seg + 1], f);
    m_v[i] = Lerp(m_oldV[seg], m_oldV[seg + 1], f);
  }
  m_prev.assign(m_x.begin(), m_x.end());
}

void Rope::UpdateMasses() {
  std::size_t n = m_x.size();
  m_invMass.assign(n, 0.0f);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    float mass = m_desc.massPerMetre * 0.5f * (m_rest[i - 1] + m_rest[i]);
    m_invMass[i] = 1.0f / std::max(mass, 1e-6f);
  }
  m_sideStep = 0; // the sideways pull's denominators: worked out again at the next substep
}

void Rope::ResizeScratch(std::size_t segmentsBefore) {
  const std::size_t segments = m_rest.size();
  const std::size_t padded = PaddedLanes(m_x.size());
  for (auto& lane : m_lanes) lane.resize(padded);
  // New segments point from anchor to anchor until they have a direction.
  Vec3 along = Normalized(m_anchorTo[1] - m_anchorTo[0]);
  if (along == Vec3{}) along = Vec3::Right();
  const float alongAt[3] = {along.x, along.y, along.z};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    float* dir = Lane(static_cast<LaneArray>(kDirX + axis));
    std::fill(dir + std::min(segmentsBefore, segments), dir + segments, alongAt[axis]);
    std::fill(dir + segments, dir + padded, 0.0f);
  }
  std::copy(m_rest.begin(), m_rest.end(), Lane(kRest));
  std::fill(Lane(kRest) + segments, Lane(kRest) + padded, 0.0f);
  std::copy(m_invMass.begin(), m_invMass.end(), Lane(kInvMass));
  std::fill(Lane(kInvMass) + m_invMass.size(), Lane(kInvMass) + padded, 0.0f);
}

float Rope::CurrentLength() const {
  float sum = 0;
  for (std::size_t j = 0; j + 1 < m_x.size(); ++j) sum += Distance(m_x[j], m_x[j + 1]);
  return sum;
}

float Rope::MaxStretch() const {
  float worst = 0;
  for (std::size_t j = 0; j + 1 < m_x.size(); ++j)
    worst = std::max(worst, Distance(m_x[j], m_x[j + 1]) - m_rest[j]);
  return worst;
}

} // namespace Engine
