// Contact between a rope segment (a capsule of the rope's radius around the
// segment a-b) and one convex collider: the closest points in closed form for
// spheres, capsules, boxes and cylinders, and the general convex-pair test
// (GJK, with EPA for overlapping cores) for other shapes and for segments that
// reach into a shape's core. Segments are first culled against the shape's
// own bounds. The geometry matches the rigid-body library's: boxes and
// cylinders are their core shape rounded by the collision margin.
// Private to the physics world (detail/ is not installed; no public header
// includes it).
#pragma once
#include "Engine/Math/Vector.h"

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class btConvexShape;

namespace Engine {

struct SegmentContact {
  btVector3 point;  // on the shape's surface
  btVector3 normal; // unit, from the shape towards the segment
  btScalar depth;   // distance between the surfaces; negative when they overlap
  btScalar t;       // where along the segment (0 at a, 1 at b) the nearest point is
};

// A contact of one segment of a chain: the segment from point `segment` to
// the next.
struct SegmentHit {
  std::size_t segment;
  SegmentContact contact;
};

class SegmentContacts {
public:
  SegmentContacts();
  ~SegmentContacts();
  SegmentContacts(const SegmentContacts&) = delete;
  SegmentContacts& operator=(const SegmentContacts&) = delete;

  // The shape (placed at `where`) the next segments are tested against, the
  // rope's radius, and how far apart the surfaces may be to count as a contact.
  void SetShape(const btConvexShape& shape, const btTransform& where, btScalar radius, btScalar margin);
  // True with the contact when the surfaces are closer than the margin.
  bool Test(const btVector3& a, const btVector3& b, SegmentContact& out);
  // The same through the general convex-pair test alone.
  bool TestGeneral(const btVector3& a, const btVector3& b, SegmentContact& out);
  // True when the rope around the point (a ball of its radius) reaches into
  // the shape.
  bool Touches(const btVector3& p);
  // Every segment of the chain of points that touches, in order (each point
  // is taken into the shape's frame once). `hits` is cleared first.
  void TestChain(std::span<const Vec3> points, std::vector<SegmentHit>& hits);

private:
  enum class Kind { Sphere, Capsule, Box, Cylinder, General };
  struct Gjk;

  // Shapes that are not turned (floors, upright posts) only move points.
  template <bool Turned> btVector3 ToLocal(const btVector3& p) const {
    return Turned ? m_toLocal * p : p + m_toLocal.getOrigin();
  }
  btVector3 ToLocal(const btVector3& p) const { return m_toLocal * p; }
  // The ends are also given in the shape's frame.
  template <bool Turned>
  bool Test(const btVector3& a, const btVector3& b, const btVector3& la, const btVector3& lb, SegmentContact& out);
  template <bool Turned>
  bool FromCore(const btVector3& a, const btVector3& b, btScalar t, const btVector3& onSegment,
                const btVector3& onCore, SegmentContact& out);
  template <bool Turned, int Face>
  bool FromFace(const btVector3& a, const btVector3& b, btScalar t, const btVector3& onSegment, SegmentContact& out);
  template <bool Turned> void TestChainIn(std::span<const Vec3> points, std::vector<SegmentHit>& hits);

  const btConvexShape* m_shape = nullptr;
  btTransform m_where;
  btTransform m_toLocal;
  bool m_turned = true; // its basis is not the identity
  Kind m_kind = Kind::General;
  btVector3 m_half;        // core half extents (box, cylinder: radius, half height, radius)
  btScalar m_coreHalf = 0; // capsule: half length of its core segment
  int m_axis = 1;          // capsule: axis of its core segment
  btScalar m_shapeMargin = 0;
  btVector3 m_lo, m_hi;    // local bounds of the shape, grown by the rope's reach
  btScalar m_radius = 0;
  btScalar m_margin = 0;
  std::unique_ptr<Gjk> m_gjk;
};

} // namespace Engine
