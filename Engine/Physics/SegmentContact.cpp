// Closest points of a segment and a collider's core: a point (sphere), a
// segment (capsule), a box (the segment's squared distance to a box is a
// convex piecewise quadratic: each piece is minimised exactly) and a Y-axis
// cylinder (pieces beside its side or over a face are minimised exactly, a
// piece nearest a rim circle by a bracketed Newton solve to 1e-6 m). The
// contact is then the core points pushed out by the margins.
#include "Engine/Physics/detail/SegmentContact.h"

#include "Engine/Physics/detail/BulletConvert.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Cores nearer than this overlap: the general test works out the penetration.
constexpr btScalar kCoreOverlap = 1e-5f;

btScalar Clamp01(btScalar v) { return std::clamp(v, btScalar(0), btScalar(1)); }

// Keeps the deepest point a closest-point query reports.
struct ClosestResult final : btDiscreteCollisionDetectorInterface::Result {
  bool hit = false;
  btVector3 normal{0, 1, 0}, point{0, 0, 0};
  btScalar depth = BT_LARGE_FLOAT;

  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar d) override {
    if (d < depth) {
      hit = true;
      depth = d;
      normal = normalOnB;
      point = pointOnB;
    }
  }
};

// Parameter on segment p + t d nearest the origin.
btScalar NearestToOrigin(const btVector3& p, const btVector3& d) {
  const btScalar dd = d.length2();
  return dd > 0 ? Clamp01(-p.dot(d) / dd) : 0;
}

// Closest points of segments p1 + s d1 and p2 + t d2 (s returned); parallel
// segments meet in the middle of their overlap.
btScalar SegmentSegment(const btVector3& p1, const btVector3& d1, const btVector3& p2, const btVector3& d2,
                        btVector3& on1, btVector3& on2) {
  const btVector3 r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) {
  } else if (a <= 1e-12f) {
    t = Clamp01(f / e);
  } else {
    const btScalar c = d1.dot(r);
    if (e <= 1e-12f) {
      s = Clamp01(-c / a);
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      if (denom > 1e-8f * a * e) {
        s = Clamp01((b * f - c * e) / denom);
      } else {
        const btScalar s0 = Clamp01((p2 - p1).dot(d1) / a), s1 = Clamp01((p2 + d2 - p1).dot(d1) / a);
        s = (s0 + s1) * 0.5f;
      }
      t = (b * s + f) / e;
      if (t < 0) t = 0, s = Clamp01(-c / a);
      else if (t > 1) t = 1, s = Clamp01((b - c) / a);
    }
  }
  on1 = p1 + d1 * s;
  on2 = p2 + d2 * t;
  return s;
}

btScalar BoxDistance2(const btVector3& p, const btVector3& half) {
  btScalar sum = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::fabs(p[i]) - half[i];
    if (out > 0) sum += out * out;
  }
  return sum;
}

// The face a segment lies wholly beyond and over (a rope lying on a box),
// or -1. Its distance then changes linearly, so an end is nearest (both: the
// middle), returned in t.
[[gnu::always_inline]] inline int OverFace(const btVector3& p, const btVector3& d, const btVector3& half, btScalar& t) {
  const btVector3 q = p + d;
  // Both ends within the slab of an axis, or both past the same face of it.
  auto within = [&](int i) { return std::fabs(p[i]) <= half[i] && std::fabs(q[i]) <= half[i]; };
  auto beyond = [&](int i) { return (p[i] > half[i] && q[i] > half[i]) || (p[i] < -half[i] && q[i] < -half[i]); };
  auto nearerEnd = [&](int i) {
    const btScalar da = std::fabs(p[i]), db = std::fabs(q[i]), tie = (da + db) * 1e-6f;
    return da < db - tie ? btScalar(0) : db < da - tie ? btScalar(1) : btScalar(0.5);
  };
  // The top and bottom faces first: ropes lie on floors.
  const bool inX = within(0), inZ = within(2);
  if (inX && inZ) return beyond(1) ? (t = nearerEnd(1), 1) : -1;
  const bool inY = within(1);
  if (inY && inZ && beyond(0)) return t = nearerEnd(0), 0;
  if (inX && inY && beyond(2)) return t = nearerEnd(2), 2;
  return -1;
}

// Parameter of the segment p + t d nearest the box: the squared distance is a
// quadratic between the points where the segment crosses a face plane.
btScalar NearestToBox(const btVector3& p, const btVector3& d, const btVector3& half) {
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (btScalar side : {-half[i], half[i]}) {
      const btScalar t = (side - p[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int k = n++; // insertion keeps the cuts in order
      for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  cuts[n++] = 1;
  btScalar best = BT_LARGE_FLOAT, lo = 0, hi = 0;
  auto consider = [&](btScalar t) {
    const btScalar v = BoxDistance2(p + d * t, half);
    const btScalar tie = best * 1e-6f + 1e-12f;
    if (v < best - tie) best = v, lo = hi = t;
    else if (v <= best + tie) lo = std::min(lo, t), hi = std::max(hi, t);
  };
  for (int k = 0; k < n; ++k) consider(cuts[k]);
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar mid = (cuts[k] + cuts[k + 1]) * 0.5f;
    btScalar qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = p[i] + d[i] * mid;
      if (x > half[i]) qa += d[i] * d[i], qb += 2 * d[i] * (p[i] - half[i]);
      else if (x < -half[i]) qa += d[i] * d[i], qb += 2 * d[i] * (p[i] + half[i]);
    }
    if (qa > 0) consider(std::clamp(-qb / (2 * qa), cuts[k], cuts[k + 1]));
  }
  // Where the distance is flat (a segment along a face), take the middle.
  return (lo + hi) * 0.5f;
}

btVector3 NearestOnCylinder(const btVector3& p, btScalar radius, btScalar halfHeight) {
  btVector3 q = p;
  const btScalar rho2 = p.x() * p.x() + p.z() * p.z();
  if (rho2 > radius * radius) {
    const btScalar k = radius / std::sqrt(rho2);
    q.setX(p.x() * k);
    q.setZ(p.z() * k);
  }
  q.setY(std::clamp(p.y(), -halfHeight, halfHeight));
  return q;
}

// Squared distance of a point to the cylinder, with the radial part from its
// squared distance to the axis.
btScalar CylinderDistance2(const btVector3& x, btScalar radius, btScalar halfHeight) {
  const btScalar out = std::sqrt(x.x() * x.x() + x.z() * x.z()) - radius, up = std::fabs(x.y()) - halfHeight;
  return (out > 0 ? out * out : 0) + (up > 0 ? up * up : 0);
}

// Parameter in [lo, hi] nearest a rim circle (at height y = rim), where the
// segment is beyond the side and beyond that face throughout. There the
// squared distance is smooth and convex, so its slope g rises through [lo, hi]
// and a Newton solve kept inside a bracket that holds the root finds its zero.
// Each step also goes at least half the tolerance past its point, so once
// Newton has converged the next point lands beyond the root and the bracket
// closes to within the tolerance: the result is within `tolerance` (in t) of
// the nearest parameter, and so within tolerance times the segment's length
// of the nearest distance.
btScalar NearestToRim(const btVector3& p, const btVector3& d, btScalar radius, btScalar rim, btScalar lo,
                      btScalar hi, btScalar tolerance) {
  const btScalar a = d.x() * d.x() + d.z() * d.z();
  // Half the slope of the squared distance, and its derivative.
  auto slope = [&](btScalar t, btScalar& rise) {
    const btVector3 x = p + d * t;
    const btScalar rho = std::sqrt(x.x() * x.x() + x.z() * x.z());
    const btScalar u = x.x() * d.x() + x.z() * d.z(), k = radius / rho;
    rise = k * u * u / (rho * rho) + (1 - k) * a + d.y() * d.y();
    return (1 - k) * u + (x.y() - rim) * d.y();
  };
  btScalar rise;
  if (slope(lo, rise) >= 0) return lo;
  if (slope(hi, rise) <= 0) return hi;
  btScalar t = (lo + hi) * 0.5f;
  for (int i = 0; i < 40 && hi - lo > tolerance; ++i) {
    const btScalar g = slope(t, rise);
    if (g < 0) lo = t;
    else hi = t;
    btScalar next = t - g / rise;
    next = g < 0 ? std::max(next, t + tolerance * 0.5f) : std::min(next, t - tolerance * 0.5f);
    t = next > lo && next < hi ? next : (lo + hi) * 0.5f;
  }
  return (lo + hi) * 0.5f;
}

// Parameter of the segment p + t d nearest the Y-axis cylinder. The segment is
// cut where it crosses the side (rho = radius, a quadratic in t) and the face
// planes (|y| = half height); on each piece the squared distance is zero
// (inside), a quadratic in y (over a face: least at an end), (rho - radius)^2
// (beside the side: least where rho^2, a quadratic, is least) or the distance
// to a rim circle (NearestToRim). The squared distance is convex, so the
// least of the pieces' minima is the nearest; where it is flat (a segment
// along the side or over a face), the middle of the flat stretch.
btScalar NearestToCylinder(const btVector3& p, const btVector3& d, btScalar radius, btScalar halfHeight) {
  const btScalar dd = d.length2();
  if (dd <= 1e-12f) return 0;
  const btScalar a = d.x() * d.x() + d.z() * d.z(), b = 2 * (p.x() * d.x() + p.z() * d.z());
  const btScalar c = p.x() * p.x() + p.z() * p.z() - radius * radius;
  btScalar cuts[6];
  int n = 0;
  cuts[n++] = 0;
  auto cut = [&](btScalar t) {
    if (!(t > 0 && t < 1)) return;
    int k = n++; // insertion keeps the cuts in order
    for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
    cuts[k] = t;
  };
  if (d.y() != 0) {
    cut((halfHeight - p.y()) / d.y());
    cut((-halfHeight - p.y()) / d.y());
  }
  const btScalar disc = b * b - 4 * a * c;
  if (a > 0 && disc > 0) {
    const btScalar q = -0.5f * (b + std::copysign(std::sqrt(disc), b)); // roots q / a and c / q
    cut(q / a);
    cut(c / q);
  }
  cuts[n++] = 1;
  // Each piece's nearest parameters (both ends where it is flat).
  btScalar candidates[10];
  int m = 0;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1], mid = (lo + hi) * 0.5f;
    const btVector3 x = p + d * mid;
    const bool beside = x.x() * x.x() + x.z() * x.z() > radius * radius;
    const bool beyond = std::fabs(x.y()) > halfHeight;
    if (beside && beyond) {
      const btScalar rim = x.y() > 0 ? halfHeight : -halfHeight;
      candidates[m++] = NearestToRim(p, d, radius, rim, lo, hi, 1e-6f / std::sqrt(dd));
    } else if (beside && a > 0) {
      candidates[m++] = std::clamp(-b / (2 * a), lo, hi);
    } else if (beyond && d.y() != 0) {
      const btScalar yl = std::fabs(p.y() + d.y() * lo), yh = std::fabs(p.y() + d.y() * hi);
      candidates[m++] = yl <= yh ? lo : hi;
    } else {
      candidates[m++] = lo; // flat: inside, along the side or over a face
      candidates[m++] = hi;
    }
  }
  if (m == 1) return candidates[0];
  btScalar best = BT_LARGE_FLOAT, lo = 0, hi = 0;
  for (int k = 0; k < m; ++k) {
    const btScalar t = candidates[k];
    const btScalar v = CylinderDistance2(p + d * t, radius, halfHeight);
    const btScalar tie = best * 1e-6f + 1e-12f;
    if (v < best - tie) best = v, lo = hi = t;
    else if (v <= best + tie) lo = std::min(lo, t), hi = std::max(hi, t);
  }
  return (lo + hi) * 0.5f;
}

} // namespace

struct SegmentContacts::Gjk {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
};

SegmentContacts::SegmentContacts() : m_gjk(std::make_unique<Gjk>()) {}
SegmentContacts::~SegmentContacts() = default;

void SegmentContacts::SetShape(const btConvexShape& shape, const btTransform& where, btScalar radius,
                               btScalar margin) {
  m_shape = &shape;
  m_where = where;
  m_toLocal = where.inverse();
  const btMatrix3x3& basis = where.getBasis();
  m_turned = false;
  for (int i = 0; i < 3; ++i)
    m_turned = m_turned || basis[i] != btMatrix3x3::getIdentity()[i];
  m_radius = radius;
  m_margin = margin;
  m_kind = Kind::General;
  m_half.setZero();
  switch (shape.getShapeType()) {
  case SPHERE_SHAPE_PROXYTYPE:
    m_kind = Kind::Sphere;
    m_shapeMargin = static_cast<const btSphereShape&>(shape).getRadius();
    break;
  case CAPSULE_SHAPE_PROXYTYPE: {
    auto& capsule = static_cast<const btCapsuleShape&>(shape);
    m_kind = Kind::Capsule;
    m_axis = capsule.getUpAxis();
    m_coreHalf = capsule.getHalfHeight();
    m_half[m_axis] = m_coreHalf;
    m_shapeMargin = capsule.getRadius();
    break;
  }
  case BOX_SHAPE_PROXYTYPE: {
    auto& box = static_cast<const btBoxShape&>(shape);
    m_kind = Kind::Box;
    m_half = box.getHalfExtentsWithoutMargin();
    m_shapeMargin = box.getMargin();
    break;
  }
  case CYLINDER_SHAPE_PROXYTYPE: {
    auto& cylinder = static_cast<const btCylinderShape&>(shape);
    if (cylinder.getUpAxis() != 1) break;
    m_kind = Kind::Cylinder;
    m_half = cylinder.getHalfExtentsWithoutMargin();
    m_shapeMargin = cylinder.getMargin();
    break;
  }
  default: break;
  }
  if (m_kind == Kind::General) {
    shape.getAabb(btTransform::getIdentity(), m_lo, m_hi); // the margin included
    m_shapeMargin = 0;
  } else {
    m_hi = m_half + btVector3(m_shapeMargin, m_shapeMargin, m_shapeMargin);
    m_lo = -m_hi;
  }
  const btVector3 reach(radius + margin, radius + margin, radius + margin);
  m_lo -= reach;
  m_hi += reach;
}

// Each kind finds its closest points in its own branch and the contact is
// completed in place, so that a chain's segments keep their values in
// registers (a vector stored in parts and read back whole stalls).
template <bool Turned>
[[gnu::always_inline]] inline bool SegmentContacts::Test(const btVector3& a, const btVector3& b, const btVector3& la,
                                                         const btVector3& lb, SegmentContact& out) {
  // Axis by axis by name, so that the ends stay in registers.
  btVector3 lo = la, hi = la;
  lo.setMin(lb);
  hi.setMax(lb);
  if (lo.x() > m_hi.x() || lo.y() > m_hi.y() || lo.z() > m_hi.z() || hi.x() < m_lo.x() || hi.y() < m_lo.y() ||
      hi.z() < m_lo.z())
    return false;
  const btVector3 d = lb - la;
  switch (m_kind) {
  case Kind::Sphere: {
    const btScalar t = NearestToOrigin(la, d);
    return FromCore<Turned>(a, b, t, la + d * t, btVector3(0, 0, 0), out);
  }
  case Kind::Capsule: {
    btVector3 end(0, 0, 0), onSegment, onCore;
    end[m_axis] = m_coreHalf;
    const btScalar t = SegmentSegment(la, d, -end, end * 2, onSegment, onCore);
    return FromCore<Turned>(a, b, t, onSegment, onCore, out);
  }
  case Kind::Box: {
    btScalar t;
    // Each face axis in its own branch: a vector changed at an index known
    // only at run time would go through memory.
    switch (OverFace(la, d, m_half, t)) {
    case 0: return FromFace<Turned, 0>(a, b, t, la + d * t, out);
    case 1: return FromFace<Turned, 1>(a, b, t, la + d * t, out);
    case 2: return FromFace<Turned, 2>(a, b, t, la + d * t, out);
    default: break;
    }
    t = NearestToBox(la, d, m_half);
    const btVector3 onSegment = la + d * t;
    const btVector3 onCore(std::clamp(onSegment.x(), -m_half.x(), m_half.x()),
                           std::clamp(onSegment.y(), -m_half.y(), m_half.y()),
                           std::clamp(onSegment.z(), -m_half.z(), m_half.z()));
    return FromCore<Turned>(a, b, t, onSegment, onCore, out);
  }
  case Kind::Cylinder: {
    const btScalar t = NearestToCylinder(la, d, m_half.x(), m_half.y());
    const btVector3 onSegment = la + d * t;
    return FromCore<Turned>(a, b, t, onSegment, NearestOnCylinder(onSegment, m_half.x(), m_half.y()), out);
  }
  default: return TestGeneral(a, b, out); // the general shapes
  }
}

// The contact from the closest points on the segment and on the core (in the
// shape's frame): the core point pushed out by the shape's margin.
template <bool Turned>
[[gnu::always_inline]] inline bool SegmentContacts::FromCore(const btVector3& a, const btVector3& b, btScalar t,
                                                             const btVector3& onSegment, const btVector3& onCore,
                                                             SegmentContact& out) {
  const btVector3 v = onSegment - onCore;
  const btScalar d2 = v.length2();
  if (d2 <= kCoreOverlap * kCoreOverlap) return TestGeneral(a, b, out);
  const btScalar range = m_shapeMargin + m_radius + m_margin;
  if (d2 >= range * range) return false;
  const btScalar dist = std::sqrt(d2);
  const btVector3 n = v / dist;
  const btScalar depth = dist - m_shapeMargin - m_radius;
  if (depth >= m_margin) return false;
  const btVector3 onSurface = onCore + n * m_shapeMargin;
  out.normal = Turned ? m_where.getBasis() * n : n;
  out.point = Turned ? m_where * onSurface : onSurface + m_where.getOrigin();
  out.depth = depth;
  out.t = t;
  return true;
}

// The contact of a segment over a box's face (on axis Face), whose nearest
// point is onSegment: the normal is the face's and no root is needed.
template <bool Turned, int Face>
[[gnu::always_inline]] inline bool SegmentContacts::FromFace(const btVector3& a, const btVector3& b, btScalar t,
                                                             const btVector3& onSegment, SegmentContact& out) {
  const btScalar x = onSegment[Face], height = std::fabs(x) - m_half[Face];
  if (height <= kCoreOverlap) return TestGeneral(a, b, out);
  const btScalar depth = height - m_shapeMargin - m_radius;
  if (depth >= m_margin) return false;
  const btScalar side = x > 0 ? 1 : -1;
  btVector3 n(0, 0, 0), onSurface = onSegment;
  n[Face] = side;
  onSurface[Face] = side * (m_half[Face] + m_shapeMargin);
  out.normal = Turned ? m_where.getBasis() * n : n;
  out.point = Turned ? m_where * onSurface : onSurface + m_where.getOrigin();
  out.depth = depth;
  out.t = t;
  return true;
}

bool SegmentContacts::Test(const btVector3& a, const btVector3& b, SegmentContact& out) {
  return m_turned ? Test<true>(a, b, ToLocal<true>(a), ToLocal<true>(b), out)
                  : Test<false>(a, b, ToLocal<false>(a), ToLocal<false>(b), out);
}

// Each contact is written in its place in the list: one built aside and
// copied in would be read back whole right after its stores in parts.
template <bool Turned> void SegmentContacts::TestChainIn(std::span<const Vec3> points, std::vector<SegmentHit>& hits) {
  hits.resize(points.size() - 1);
  std::size_t found = 0;
  btVector3 b = ToBt(points[0]), lb = ToLocal<Turned>(b);
  for (std::size_t j = 0; j + 1 < points.size(); ++j) {
    const btVector3 a = b, la = lb;
    b = ToBt(points[j + 1]);
    lb = ToLocal<Turned>(b);
    SegmentHit& hit = hits[found];
    if (Test<Turned>(a, b, la, lb, hit.contact)) hit.segment = j, ++found;
  }
  hits.resize(found);
}

void SegmentContacts::TestChain(std::span<const Vec3> points, std::vector<SegmentHit>& hits) {
  hits.clear();
  if (points.empty()) return;
  if (m_turned) TestChainIn<true>(points, hits);
  else TestChainIn<false>(points, hits);
}

bool SegmentContacts::Touches(const btVector3& p) {
  const btVector3 l = ToLocal(p);
  for (int i = 0; i < 3; ++i)
    if (l[i] > m_hi[i] || l[i] < m_lo[i]) return false;
  btVector3 onCore = l;
  switch (m_kind) {
  case Kind::Sphere: onCore.setZero(); break;
  case Kind::Capsule: {
    btVector3 end(0, 0, 0);
    end[m_axis] = m_coreHalf;
    onCore = -end + end * (2 * NearestToOrigin(-end - l, end * 2));
    break;
  }
  case Kind::Box:
    onCore.setMax(-m_half);
    onCore.setMin(m_half);
    break;
  case Kind::Cylinder: onCore = NearestOnCylinder(l, m_half.x(), m_half.y()); break;
  case Kind::General: {
    SegmentContact hit;
    return TestGeneral(p, p, hit) && hit.depth < 0;
  }
  }
  const btScalar reach = m_shapeMargin + m_radius;
  return (l - onCore).length2() < reach * reach;
}

bool SegmentContacts::TestGeneral(const btVector3& a, const btVector3& b, SegmentContact& out) {
  const btVector3 axis = b - a;
  const btScalar len = axis.length();
  const btQuaternion turn =
      len > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), axis / len) : btQuaternion::getIdentity();
  btCapsuleShape segment(m_radius, len);
  btGjkPairDetector gjk(&segment, m_shape, &m_gjk->simplex, &m_gjk->epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(turn, (a + b) * 0.5f);
  input.m_transformB = m_where;
  const btScalar range = segment.getMargin() + m_shape->getMargin() + m_margin;
  input.m_maximumDistanceSquared = range * range;
  ClosestResult result;
  gjk.getClosestPoints(input, result, nullptr);
  if (!result.hit || result.depth >= m_margin) return false;
  out.point = result.point;
  out.normal = result.normal;
  out.depth = result.depth;
  // The point on the segment's axis under the contact.
  const btVector3 onAxis = out.point + out.normal * (out.depth + m_radius);
  const btScalar len2 = axis.length2();
  out.t = len2 > 1e-12f ? Clamp01((onAxis - a).dot(axis) / len2) : btScalar(0.5);
  return true;
}

} // namespace Engine
