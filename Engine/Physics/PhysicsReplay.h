// Plays a recorded log into a fresh physics world, call by call, naming each
// recorded body and rope by the handle the new world gave it: the same calls
// in the same order, so the same floats come out.
#pragma once
#include "Engine/Physics/PhysicsRecording.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace Engine {

class PhysicsReplay {
public:
  // Makes the world with the recorded settings; the log must outlive the replay.
  explicit PhysicsReplay(const PhysicsRecording& recording);

  // Applies every call. A call the log cannot hold (an object never made or
  // already gone, a description or collider range outside the log, a value
  // the world refuses) throws std::invalid_argument naming it; the world
  // then holds the calls before it.
  void Run();

  PhysicsWorld& world() { return *m_world; }
  const PhysicsWorld& world() const { return *m_world; }
  // The replayed body or rope of a recorded handle (null when not live).
  BodyHandle BodyFor(BodyHandle recorded) const { return Find(m_bodies, recorded); }
  RopeHandle RopeFor(RopeHandle recorded) const { return Find(m_ropes, recorded); }
  // Visits every live recorded object with its replayed handle.
  template <class F> void ForEachBody(F&& f) const { Visit(m_bodies, f); }
  template <class F> void ForEachRope(F&& f) const { Visit(m_ropes, f); }

private:
  template <class H> struct Mapped {
    std::uint32_t generation = 0; // of the recorded handle; 0: none live
    H replayed{};
  };
  template <class H> static H Find(const std::vector<Mapped<H>>& map, H recorded) {
    if (recorded.slot == 0 || recorded.slot > map.size()) return {};
    const Mapped<H>& m = map[recorded.slot - 1];
    return m.generation == recorded.generation ? m.replayed : H{};
  }
  template <class H, class F> static void Visit(const std::vector<Mapped<H>>& map, F& f) {
    for (std::size_t i = 0; i < map.size(); ++i)
      if (map[i].generation != 0) f(H{static_cast<std::uint32_t>(i + 1), map[i].generation}, map[i].replayed);
  }

  void Apply(const PhysicsCall& call);
  BodyHandle LiveBody(const PhysicsCall& call) const;
  Rope& LiveRope(const PhysicsCall& call);
  void CreateBody(const PhysicsCall& call);
  void CreateRope(const PhysicsCall& call);
  std::span<const Collider> Colliders(std::uint32_t first, std::uint32_t count) const;

  const PhysicsRecording& m_recording;
  std::unique_ptr<PhysicsWorld> m_world;
  std::vector<Mapped<BodyHandle>> m_bodies; // by recorded slot
  std::vector<Mapped<RopeHandle>> m_ropes;
  BodyDesc m_desc; // reused for every body made
};

} // namespace Engine
