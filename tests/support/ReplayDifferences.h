// Compares a replayed physics world with the world it was recorded from, bit
// for bit: every live body's pose and every live rope's points. Header only,
// so the benchmarks can use it too.
#pragma once
#include "Engine/Physics/PhysicsReplay.h"
#include "Engine/Physics/Rope.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace VexaTest {

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// One line per body or rope that differs or is missing from either side.
inline std::vector<std::string> ReplayDifferences(const Engine::PhysicsWorld& recorded,
                                                  const Engine::PhysicsReplay& replay) {
  using namespace Engine;
  std::vector<std::string> out;
  const PhysicsWorld& replayed = replay.world();
  std::size_t bodies = 0, ropes = 0;
  replay.ForEachBody([&](BodyHandle from, BodyHandle to) {
    ++bodies;
    if (!recorded.IsValid(from) || !replayed.IsValid(to)) {
      out.push_back("body " + std::to_string(from.slot) + " is not live on both sides");
      return;
    }
    if (!SameBits(recorded.GetPosition(from), replayed.GetPosition(to)) ||
        !SameBits(recorded.GetRotation(from), replayed.GetRotation(to)))
      out.push_back("body " + std::to_string(from.slot) + " ends elsewhere");
  });
  replay.ForEachRope([&](RopeHandle from, RopeHandle to) {
    ++ropes;
    const Rope* a = recorded.GetRope(from);
    const Rope* b = replayed.GetRope(to);
    if (!a || !b) {
      out.push_back("rope " + std::to_string(from.slot) + " is not live on both sides");
      return;
    }
    std::span<const Vec3> pa = a->Particles(), pb = b->Particles();
    if (pa.size() != pb.size() || std::memcmp(pa.data(), pb.data(), pa.size_bytes()) != 0)
      out.push_back("rope " + std::to_string(from.slot) + " ends in other points");
  });
  if (bodies != recorded.BodyCount() || bodies != replayed.BodyCount())
    out.push_back("body counts differ: " + std::to_string(recorded.BodyCount()) + " recorded, " +
                  std::to_string(replayed.BodyCount()) + " replayed");
  if (ropes != recorded.RopeCount() || ropes != replayed.RopeCount())
    out.push_back("rope counts differ: " + std::to_string(recorded.RopeCount()) + " recorded, " +
                  std::to_string(replayed.RopeCount()) + " replayed");
  return out;
}

} // namespace VexaTest
