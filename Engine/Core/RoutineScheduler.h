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

// Runs the routines and delayed calls of one world's components in the
// loop's phases. The world owns it (World::Routines); game code reaches it
// through the Component calls (StartCoroutine, Invoke, ...), which add the
// owner. Main thread only.
class RoutineScheduler {
public:
  // An empty scheduler.
  RoutineScheduler();
  // Frees every routine still held, unrun.
  ~RoutineScheduler();

  // Starts `routine` for `owner` and runs it to its first co_await at once.
  // Refused, with one error line naming the object and a none handle, when
  // the owner's object is inactive or being destroyed; an empty routine
  // gives a none handle.
  RoutineHandle Start(Component& owner, Routine routine);
  // Ends the routine (at its current co_await; from inside itself, when it
  // next suspends). A none, ended or unknown handle does nothing.
  void Stop(RoutineHandle handle);
  // Ends every routine `owner` started.
  void StopAll(const Component& owner);
  // True while the routine has not ended and is not stopped.
  bool IsRunning(RoutineHandle handle) const;

  // Calls `call` at game time `atGameTime` (seconds, Time::timeAsDouble's
  // clock), in the first delayed-call phase at or after it, if `owner`
  // still exists then. An empty `call` gives a none handle.
  InvokeHandle Invoke(Component& owner, std::function<void()> call, double atGameTime);
  // Drops the call unrun; an unknown or spent handle does nothing.
  void CancelInvoke(InvokeHandle handle);
  // Drops every pending call of `owner`.
  void CancelAllInvokes(const Component& owner);

  // Phases of the player loop.
  //
  // Runs the calls due at `gameTime`, in the order they were asked for;
  // each through a guarded call with its owner's name.
  void RunDelayedCalls(double gameTime);
  // Resumes routines waiting for the next frame, game or real seconds, or a condition.
  void ResumeFramePhase();
  // Resumes routines waiting for the fixed step (after its physics).
  void ResumeFixedPhase();
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFramePhase();

  // The routines not yet ended (nested ones count).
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
