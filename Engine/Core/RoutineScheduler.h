// Runs the timed routines and delayed calls of the current world, each bound
// to a component: resumed in the loop's routine, fixed-step and end-of-frame
// phases; ended when the component's object is destroyed or deactivated.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RoutineScheduler {
public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  InvokeHandle Invoke(Component& owner, std::function<void()> call, double atGameTime);
  void CancelInvoke(InvokeHandle handle);
  void CancelAllInvokes(const Component& owner);

  // Phases of the player loop.
  void RunDelayedCalls(double gameTime);
  void ResumeFramePhase();
  void ResumeFixedPhase();
  void ResumeEndOfFramePhase();

  std::size_t RoutineCount() const;

private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle handle;
    std::uint64_t parent = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct DelayedCall {
    std::uint64_t id = 0;
    Ref<Component> owner;
    double at = 0.0;
    std::function<void()> call;
  };

  std::uint64_t StartEntry(Component& owner, Routine::Handle handle, std::uint64_t parent);
  // Resumes one entry; finishes it when it ended or threw, and starts the
  // child routine it awaits.
  void Resume(std::size_t index);
  void Finish(std::size_t index);
  Entry* FindEntry(std::uint64_t id);
  bool Ready(const Entry& entry, WaitKind phase) const;
  void ResumePhase(WaitKind phase);
  void Compact();

  std::vector<Entry> m_entries;
  std::vector<DelayedCall> m_calls;
  std::uint64_t m_nextId = 1;
  int m_depth = 0; // resumption nesting, compaction waits for the outermost
};

} // namespace Engine
