// Rope–body coupling. Each substep: particles fly, segments near a body are
// tested against its shapes (closest points with a small margin), contact
// corrections with friction move particles and bodies by their inverse masses
// (two passes for bodies that move, one for still ones), the rope solves its stretch, velocities follow from the
// moves, loaded contacts lose their normal velocity and slide with dynamic
// friction, and moved bodies get their new pose and velocity.
#include "Engine/Physics/detail/RopeSolver.h"

#include "Engine/Physics/Rope.h"
#include "Engine/Physics/detail/BulletConvert.h"
#include "Engine/Physics/detail/SegmentContact.h"
#include "Engine/Physics/detail/StretchSweep.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

struct RopeSolver::BodyState {
  btRigidBody* body;
  btVector3 pos, pos0, v, w;
  btQuaternion rot, rot0;
  btScalar invMass;
  btMatrix3x3 invInertia;
  bool dynamic;
  bool resting; // still and without velocity: its points stay where they are
  bool moved;
  int contacts; // on this body this substep

  // Inverse mass the body shows at a point offset r, along direction d (of
  // squared length d2: 1 for a unit direction).
  btScalar InverseMassAt(const btVector3& r, const btVector3& d, btScalar d2 = 1) const {
    if (!dynamic) return 0;
    btVector3 rd = r.cross(d);
    return invMass + rd.dot(invInertia * rd) / d2;
  }
};

// The last end the previous contact stored: the next segment's first end,
// taken from here rather than read back right after its store.
struct RopeSolver::EndCarry {
  const Vec3* at = nullptr;
  Vec3 value;
};

struct RopeSolver::Contact {
  Contact() {} // left for AddContact to fill

  Rope* rope;
  std::size_t seg;
  float t;
  int state;
  btVector3 normal;    // from the body towards the rope
  btVector3 local;     // contact point on the body, in the body's frame (world frame for still bodies)
  btVector3 prevPoint; // where that body point was at the start of the substep
  btVector3 ropePrev;  // where the rope point was at the start of the substep
  // A body the solve does not move (static or kinematic) keeps the contact
  // point and its velocity through the substep.
  btVector3 stillPoint, stillVelocity;
  float wa, wb;      // particle inverse masses times their share of the point
  float ropeInvMass; // the rope's inverse mass at the point
  float ropeMass;    // its reciprocal (0 for a held point): a still body's share needs no division
  float lambdaN, lambdaT;
};

namespace {
bool Overlaps(const btVector3& lo1, const btVector3& hi1, const btVector3& lo2, const btVector3& hi2) {
  return lo1.x() <= hi2.x() && hi1.x() >= lo2.x() && lo1.y() <= hi2.y() && hi1.y() >= lo2.y() &&
         lo1.z() <= hi2.z() && hi1.z() >= lo2.z();
}

btVector3 Lerp(const btVector3& a, const btVector3& b, float t) { return a + (b - a) * t; }

// The contact point's offset from the body's centre, in the world frame. A
// body that does not move keeps its contacts' offsets in the world frame.
template <bool Dynamic> btVector3 Offset(const RopeSolver::Contact& c, const RopeSolver::BodyState& b) {
  return Dynamic ? quatRotate(b.rot, c.local) : c.local;
}

// The contact point on the body, in the world frame (offset r).
template <bool Dynamic>
btVector3 BodyPoint(const RopeSolver::Contact& c, const RopeSolver::BodyState& b, const btVector3& r) {
  return Dynamic ? b.pos + r : c.stillPoint;
}

// 1 / (the rope's and the body's inverse masses at the contact), the share of
// a correction each takes; 0 when neither can move. A still body adds nothing.
template <bool Dynamic> btScalar Share(const RopeSolver::Contact& c, btScalar bodyInvMass) {
  if constexpr (!Dynamic) return c.ropeMass;
  const btScalar w = c.ropeInvMass + bodyInvMass;
  return w > 0 ? 1 / w : 0;
}

// A contact's segment ends (positions or velocities), kept here while the
// contact changes them and stored at every change, so that no end is read
// back right after its store (which stalls).
class SegmentEnds {
public:
  using Carry = RopeSolver::EndCarry;

  SegmentEnds(std::vector<Vec3>& list, const RopeSolver::Contact& c, Carry& carry)
      : m_at(&list[c.seg]), m_a(m_at == carry.at ? carry.value : m_at[0]), m_b(m_at[1]), m_wa(c.wa), m_wb(c.wb),
        m_carry(carry) {}
  ~SegmentEnds() {
    m_carry.at = m_at + 1;
    m_carry.value = m_b;
  }
  SegmentEnds(const SegmentEnds&) = delete;
  SegmentEnds& operator=(const SegmentEnds&) = delete;
  btVector3 At(float t) const { return Lerp(ToBt(m_a), ToBt(m_b), t); }
  // +p at the contact point, split by the particles' weights.
  void Add(const btVector3& p) {
    m_a += ToVec3(p * m_wa);
    m_b += ToVec3(p * m_wb);
    m_at[0] = m_a;
    m_at[1] = m_b;
  }

private:
  Vec3* m_at;
  Vec3 m_a, m_b;
  float m_wa, m_wb;
  Carry& m_carry;
};

// A dynamic body moved by -p at offset r.
void MoveBody(RopeSolver::BodyState& b, const btVector3& r, const btVector3& p) {
  b.pos -= p * b.invMass;
  btVector3 turn = b.invInertia * r.cross(-p);
  btQuaternion spin(turn.x(), turn.y(), turn.z(), 0);
  b.rot += spin * b.rot * 0.5f;
  b.rot.normalize();
  b.moved = true;
}

// A dynamic body's velocity changed by -p at offset r.
void PushBody(RopeSolver::BodyState& b, const btVector3& r, const btVector3& p) {
  b.v -= p * b.invMass;
  b.w -= b.invInertia * r.cross(p);
  b.moved = true;
}
} // namespace

struct RopeSolver::Scratch {
  std::vector<BodyState> states;
  std::vector<int> stateOf; // body index -> state, or -1
  std::vector<Contact> contacts;
  SegmentContacts segmentContacts;
  std::vector<SegmentHit> hits; // of one rope against one shape
  // Each body's box this substep, worked out for the first rope that needs it.
  std::vector<btVector3> bodyLo, bodyHi;
  std::vector<char> bodyBoxKnown;
  StretchSweep stretch;
};

// Room for a few objects lying across several ropes, so that steps in a
// settled scene never grow these lists.
RopeSolver::RopeSolver() : m(std::make_unique<Scratch>()) {
  m->states.reserve(32);
  m->stateOf.reserve(128);
  m->bodyLo.reserve(128);
  m->bodyHi.reserve(128);
  m->bodyBoxKnown.reserve(128);
  m->contacts.reserve(512);
  m->hits.reserve(128);
}
RopeSolver::~RopeSolver() = default;

int RopeSolver::StateOf(std::size_t index, btRigidBody* body) {
  if (m->stateOf[index] >= 0) return m->stateOf[index];
  BodyState s;
  s.body = body;
  s.pos = s.pos0 = body->getCenterOfMassPosition();
  s.rot = s.rot0 = body->getOrientation();
  s.v = body->getLinearVelocity();
  s.w = body->getAngularVelocity();
  s.dynamic = !body->isStaticOrKinematicObject();
  s.invMass = s.dynamic ? body->getInvMass() : 0;
  s.invInertia = s.dynamic ? body->getInvInertiaTensorWorld() : btMatrix3x3::getIdentity();
  s.resting = !s.dynamic && s.v.isZero() && s.w.isZero();
  s.moved = false;
  s.contacts = 0;
  m->states.push_back(s);
  return m->stateOf[index] = static_cast<int>(m->states.size() - 1);
}

void RopeSolver::Substep(std::span<Rope* const> ropes, std::span<btRigidBody* const> bodies, Vec3 gravity,
                         float h, float anchorT) {
  for (Rope* r : ropes) r->Predict(h, gravity, anchorT);

  m->states.clear();
  m->contacts.clear();
  m->stateOf.assign(bodies.size(), -1);
  m->bodyBoxKnown.assign(bodies.size(), 0);
  if (m->bodyLo.size() < bodies.size()) {
    m->bodyLo.resize(bodies.size());
    m->bodyHi.resize(bodies.size());
  }
  for (Rope* r : ropes) Detect(*r, bodies, h);

  // Forwards, then the contacts on bodies the solve moves backwards, so that
  // no contact takes a shared load first (a still body shares none). Each
  // contact is solved by the kind of its body, so that a still body costs no
  // test of it on the way.
  EndCarry carry;
  for (Contact& c : m->contacts) {
    if (m->states[c.state].dynamic) SolvePosition<true>(c, carry);
    else SolvePosition<false>(c, carry);
  }
  carry = {};
  for (auto c = m->contacts.rbegin(); c != m->contacts.rend(); ++c)
    if (m->states[c->state].dynamic) SolvePosition<true>(*c, carry);

  for (Rope* r : ropes) r->BuildStretchRows(h);
  m->stretch.Solve(ropes);
  for (Rope* r : ropes) {
    r->ApplyStretch();
    r->SolveSideways(h);
    r->UpdateVelocities(h);
  }
  for (BodyState& b : m->states) {
    if (!b.moved) continue;
    b.v += (b.pos - b.pos0) / h;
    btQuaternion dq = b.rot * b.rot0.inverse();
    if (dq.w() < 0) dq = -dq;
    b.w += btVector3(dq.x(), dq.y(), dq.z()) * (2.0f / h);
  }
  carry = {};
  for (Contact& c : m->contacts) {
    if (c.lambdaN <= 0) continue;
    if (m->states[c.state].dynamic) SolveVelocity<true>(c, h, carry);
    else SolveVelocity<false>(c, h, carry);
  }

  for (BodyState& b : m->states) {
    if (!b.moved) continue;
    btTransform pose(b.rot.normalized(), b.pos);
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setLinearVelocity(b.v);
    b.body->setAngularVelocity(b.w);
    b.body->setInterpolationLinearVelocity(b.v);
    b.body->setInterpolationAngularVelocity(b.w);
  }
}

void RopeSolver::EndStep(std::span<Rope* const> ropes) {
  for (Rope* r : ropes) r->EndStep();
}

// A contact of the rope point at t along the segment with the body point:
// body-frame point, start-of-substep points and the particles' weights.
void RopeSolver::AddContact(Rope& rope, int state, std::size_t segment, float t, const btVector3& bodyPoint,
                            const btVector3& normal, float h) {
  BodyState& b = m->states[state];
  ++b.contacts;
  const btVector3 r = bodyPoint - b.pos;
  // Filled in place: a contact built elsewhere and copied in would be read
  // back right after its stores, which stalls.
  Contact& c = m->contacts.emplace_back();
  c.rope = &rope;
  c.seg = segment;
  c.t = t;
  c.state = state;
  c.normal = normal;
  c.local = r;
  c.ropePrev = Lerp(ToBt(rope.m_prev[segment]), ToBt(rope.m_prev[segment + 1]), t);
  c.stillPoint = b.pos + r;
  if (b.resting) {
    // Its point does not move: no velocity to work out.
    c.prevPoint = bodyPoint;
    c.stillVelocity.setZero();
  } else {
    const btVector3 pointVelocity = b.v + b.w.cross(r);
    // Turned from the stored offset: r itself would then be kept in memory,
    // stored in parts and read back whole, which stalls.
    if (b.dynamic) c.local = quatRotate(b.rot.inverse(), c.local);
    c.prevPoint = bodyPoint - pointVelocity * h;
    c.stillVelocity = pointVelocity;
  }
  c.wa = (1 - t) * rope.m_invMass[segment];
  c.wb = t * rope.m_invMass[segment + 1];
  c.ropeInvMass = (1 - t) * c.wa + t * c.wb;
  c.ropeMass = c.ropeInvMass > 0 ? 1 / c.ropeInvMass : 0;
  c.lambdaN = c.lambdaT = 0;
}

void RopeSolver::Detect(Rope& rope, std::span<btRigidBody* const> bodies, float h) {
  const RopeDesc& d = rope.m_desc;
  btScalar reach = d.radius + d.contactMargin;
  Vec3 least, greatest;
  rope.Bounds(least, greatest);
  btVector3 lo = ToBt(least), hi = ToBt(greatest);
  lo -= btVector3(reach, reach, reach);
  hi += btVector3(reach, reach, reach);
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    btRigidBody* body = bodies[k];
    auto layerBit = static_cast<std::uint32_t>(body->getBroadphaseHandle()->m_collisionFilterGroup);
    if ((layerBit & d.collisionMask) == 0) continue;
    if (!m->bodyBoxKnown[k]) {
      body->getAabb(m->bodyLo[k], m->bodyHi[k]);
      m->bodyBoxKnown[k] = 1;
    }
    if (!Overlaps(lo, hi, m->bodyLo[k], m->bodyHi[k])) continue;
    int state = StateOf(k, body);
    const btCollisionShape* shape = body->getCollisionShape();
    const btTransform& pose = body->getWorldTransform();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        DetectShape(rope, state, *compound->getChildShape(i), pose * compound->getChildTransform(i), h);
    } else {
      DetectShape(rope, state, *shape, pose, h);
    }
  }
}

void RopeSolver::DetectShape(Rope& rope, int state, const btCollisionShape& shape, const btTransform& where,
                             float h) {
  const RopeDesc& d = rope.m_desc;
  const std::size_t n = rope.m_x.size();

  if (shape.getShapeType() == STATIC_PLANE_PROXYTYPE) {
    auto& plane = static_cast<const btStaticPlaneShape&>(shape);
    btVector3 normal = where.getBasis() * plane.getPlaneNormal();
    btScalar offset = plane.getPlaneConstant() + normal.dot(where.getOrigin());
    for (std::size_t i = 1; i + 1 < n; ++i) {
      btVector3 x = ToBt(rope.m_x[i]);
      btScalar height = normal.dot(x) - offset;
      if (height - d.radius >= d.contactMargin) continue;
      AddContact(rope, state, i, 0.0f, x - normal * height, normal, h);
    }
    return;
  }
  if (!shape.isConvex()) return;
  SegmentContacts& test = m->segmentContacts;
  test.SetShape(static_cast<const btConvexShape&>(shape), where, d.radius, d.contactMargin);
  // An end segment whose anchor touches a body that does not move can never
  // leave it: that body does not push it (each push would throw the free end
  // out by the depth over its share of the point, ever further).
  std::span<const Vec3> chain = rope.m_x;
  std::size_t first = 0;
  if (!m->states[state].dynamic) {
    if (test.Touches(ToBt(chain.front()))) {
      chain = chain.subspan(1);
      first = 1;
    }
    if (!chain.empty() && test.Touches(ToBt(chain.back()))) chain = chain.first(chain.size() - 1);
  }
  // The free particle between two such segments is still kept out.
  if (chain.size() == 1 && rope.m_invMass[first] > 0) {
    SegmentContact hit;
    const btVector3 p = ToBt(chain.front());
    if (test.Test(p, p, hit)) AddContact(rope, state, 0, 1.0f, hit.point, hit.normal, h);
    return;
  }
  test.TestChain(chain, m->hits);
  for (const SegmentHit& hit : m->hits) {
    const std::size_t j = first + hit.segment;
    // A segment held at both ends has no span to give: it carries nothing.
    if (rope.m_invMass[j] == 0 && rope.m_invMass[j + 1] == 0) continue;
    // The nearest point along the segment gives the particles' shares.
    AddContact(rope, state, j, hit.contact.t, hit.contact.point, hit.contact.normal, h);
  }
}


template <bool Dynamic> void RopeSolver::SolvePosition(Contact& c, EndCarry& carry) {
  Rope& rope = *c.rope;
  BodyState& b = m->states[c.state];
  const float radius = rope.m_desc.radius;
  SegmentEnds x(rope.m_x, c, carry);
  auto ropePoint = [&] { return x.At(c.t); };
  // The contact point's offset, kept up to date with every move of the body.
  btVector3 r = Offset<Dynamic>(c, b);
  // The rope point by +p, the body by -p.
  auto move = [&](const btVector3& p) {
    x.Add(p);
    if constexpr (Dynamic) MoveBody(b, r, p);
  };

  btVector3 point = BodyPoint<Dynamic>(c, b, r);
  btScalar dist = c.normal.dot(ropePoint() - point) - radius;
  if (dist < 0) {
    // Each contact corrects as if it moved only its share of the body, so
    // contacts sharing a load take equal parts whatever their order.
    const btScalar k = Share<Dynamic>(c, b.InverseMassAt(r, c.normal) * static_cast<btScalar>(b.contacts));
    if (k <= 0) return;
    btScalar dl = -dist * k;
    c.lambdaN += dl;
    move(c.normal * dl);
    if constexpr (Dynamic) {
      r = Offset<Dynamic>(c, b);
      point = b.pos + r;
    }
  }
  if (c.lambdaN <= 0) return;
  btScalar room = rope.m_desc.friction * c.lambdaN - c.lambdaT;
  if (room <= 0) return;

  // Static friction: undo the sliding of this substep, up to mu * normal.
  // Undoing all of it needs no square root before the move (the next
  // contact waits for the move; only the friction spent, read by the next
  // pass, takes the root).
  btVector3 slide = (ropePoint() - c.ropePrev) - (point - c.prevPoint);
  slide -= c.normal * c.normal.dot(slide);
  const btScalar len2 = slide.length2();
  if (len2 < 1e-18f) return;
  const btScalar whole = Share<Dynamic>(c, b.InverseMassAt(r, slide, len2)); // of the slide, to undo all of it
  if (whole <= 0) return;
  if (len2 * whole * whole <= room * room) {
    c.lambdaT += std::sqrt(len2) * whole;
    move(-slide * whole);
  } else {
    c.lambdaT += room;
    move(-slide * (room / std::sqrt(len2)));
  }
}

template <bool Dynamic> void RopeSolver::SolveVelocity(Contact& c, float h, EndCarry& carry) {
  Rope& rope = *c.rope;
  BodyState& b = m->states[c.state];
  SegmentEnds v(rope.m_v, c, carry);
  const btVector3 r = Offset<Dynamic>(c, b); // pushes do not turn the body
  // The rope point's velocity relative to the body point's.
  auto relative = [&] { return v.At(c.t) - (Dynamic ? b.v + b.w.cross(r) : c.stillVelocity); };
  // The rope point's velocity by +p, the body's by -p.
  auto push = [&](const btVector3& p) {
    v.Add(p);
    if constexpr (Dynamic) PushBody(b, r, p);
  };

  const btScalar kn = Share<Dynamic>(c, b.InverseMassAt(r, c.normal));
  if (kn <= 0) return;
  btScalar pn = -c.normal.dot(relative()) * kn;
  push(c.normal * pn);

  // Sliding: stopped where friction can, slowed by it elsewhere (no square
  // root before the push when it stops, as with the static friction).
  btVector3 vt = relative();
  vt -= c.normal * c.normal.dot(vt);
  const btScalar speed2 = vt.length2();
  if (speed2 < 1e-18f) return;
  const btScalar whole = Share<Dynamic>(c, b.InverseMassAt(r, vt, speed2)); // of the sliding velocity, to stop it
  if (whole <= 0) return;
  const btScalar limit = rope.m_desc.dynamicFriction * (c.lambdaN / h + std::fabs(pn));
  if (speed2 * whole * whole <= limit * limit) push(-vt * whole);
  else push(-vt * (limit / std::sqrt(speed2)));
}

} // namespace Engine
