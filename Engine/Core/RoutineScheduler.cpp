// Resumption of timed routines by phase, nested routines, and delayed calls.
#include "Engine/Core/RoutineScheduler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine {

namespace detail {
// Keeps each started routine as an entry in a list and resumes it when the phase that the player
// loop runs matches its wait. Start and nested awaits both go through StartEntry, which appends an
// entry and resumes it at once. Resume then reads what the routine left in its promise, and
// finishes it, starts its child or leaves it waiting; Finish hands control back to a waiting
// parent. Running a routine can grow the list, so entries are reached by index, and ended ones
// stay as empty slots until the outermost resumption is over. Delayed calls sit in a second list,
// run by game time.
std::int64_t CurrentFrame() { return Time::frameCount(); }
double CurrentGameTime() { return Time::timeAsDouble(); }
double CurrentRealTime() { return Time::realtimeSinceStartupAsDouble(); }
} // namespace detail

// Just records the child in the caller's promise. Resume starts it after the caller's resume() has
// returned, so the parent is fully suspended before its child runs.
void Routine::await_suspend(Handle caller) noexcept {
  caller.promise().wait = WaitKind::Child;
  caller.promise().child = Release();
}

RoutineScheduler::RoutineScheduler() {
  m_entries.reserve(64);
  m_calls.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : m_entries)
    if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!owner.GetGameObject() || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner.GetGameObject() ? owner.gameObject().GetName() : std::string()) + "' is inactive!",
               &owner);
    return {};
  }
  if (owner.IsDestroyRequested()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().GetName() +
                   "' is being destroyed",
               &owner);
    return {};
  }
  // Ownership leaves the parameter only after both checks, so a refused routine is still held by
  // it.
  auto handle = routine.Release();
  if (!handle) return {};
  return {StartEntry(owner, handle, 0)};
}

// A parent of 0 means a top-level routine; ids count from 1, so 0 never names an entry.
std::uint64_t RoutineScheduler::StartEntry(Component& owner, Routine::Handle handle, std::uint64_t parent) {
  Entry e;
  e.id = m_nextId++;
  e.owner = &owner;
  e.handle = handle;
  e.parent = parent;
  m_entries.push_back(std::move(e));
  // Read before Resume, which may compact the list and erase this entry if the routine ends in its
  // first run.
  std::uint64_t id = m_entries.back().id;
  Resume(m_entries.size() - 1);
  return id;
}

void RoutineScheduler::Resume(std::size_t index) {
  auto handle = m_entries[index].handle;
  if (!handle || m_entries[index].stopRequested) return;
  m_entries[index].running = true;
  // Cleared so that the value read after resume() comes from the new suspension, not the previous
  // one.
  handle.promise().wait = WaitKind::None;
  // A depth above zero holds back Compact in nested resumptions, so `index` still names this entry
  // afterwards.
  ++m_depth;
  handle.resume();
  --m_depth;
  // Looked up again after resume(), because a routine that starts another may have reallocated
  // m_entries.
  Entry& e = m_entries[index];
  e.running = false;
  auto& promise = handle.promise();
  // A throw also goes through Finish, so a waiting parent resumes just as it does after a normal
  // end.
  if (promise.error) {
    LogThrown(promise.error, e.owner.Get());
    Finish(index);
  } else if (handle.done()) {
    Finish(index);
  } else if (e.stopRequested) {
    handle.destroy();
    e.handle = {};
  } else if (promise.wait == WaitKind::Child) {
    auto child = std::exchange(promise.child, {});
    if (!child) {
      // Awaiting an empty routine costs one frame: suspended in frame 10, the caller is ready in
      // frame 11.
      promise.wait = WaitKind::NextFrame;
      promise.frame = Time::frameCount();
    } else {
      // The child shares its parent's owner, so StopAll reaches both. It may end at once and
      // resume the parent inside this call, so `e` must not be used afterwards.
      StartEntry(*e.owner.GetUnchecked(), child, e.id);
    }
  }
  if (m_depth == 0) Compact();
}

void RoutineScheduler::Finish(std::size_t index) {
  Entry& e = m_entries[index];
  e.handle.destroy();
  e.handle = {};
  std::uint64_t parent = std::exchange(e.parent, 0);
  if (!parent) return;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& p = m_entries[i];
    if (p.id == parent && p.handle && !p.running && p.handle.promise().wait == WaitKind::Child &&
        p.owner) {
      Resume(i);
      return;
    }
  }
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  for (auto& e : m_entries)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  Entry* e = handle ? FindEntry(handle.id) : nullptr;
  if (!e) return;
  // A coroutine cannot be destroyed while its body executes; the flag lets Resume destroy it once
  // it suspends.
  if (e->running) {
    e->stopRequested = true;
  } else {
    e->handle.destroy();
    e->handle = {};
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : m_entries)
    if (e.owner.GetUnchecked() == &owner && e.handle) Stop({e.id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.id == handle.id && e.handle && !e.stopRequested; });
}

std::size_t RoutineScheduler::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

bool RoutineScheduler::Ready(const Entry& e, WaitKind phase) const {
  if (!e.handle || e.running || e.stopRequested || !e.owner) return false;
  const auto& p = e.handle.promise();
  switch (p.wait) {
  case WaitKind::NextFrame: return phase == WaitKind::NextFrame && Time::frameCount() > p.frame;
  // The wait ends in the first later frame whose clock has reached `until`: with 2.5, a frame at
  // 2.49 passes it over and one at 2.51 resumes it.
  case WaitKind::GameSeconds:
    return phase == WaitKind::NextFrame && Time::frameCount() > p.frame && Time::timeAsDouble() >= p.until;
  case WaitKind::RealSeconds:
    return phase == WaitKind::NextFrame && Time::frameCount() > p.frame &&
           Time::realtimeSinceStartupAsDouble() >= p.until;
  case WaitKind::Condition: return phase == WaitKind::NextFrame && Time::frameCount() > p.frame;
  case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
  case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
  // A routine waiting for a child is not resumed by any phase; Finish does that.
  default: return false;
  }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
  ++m_depth;
  // Entries added during the pass lie beyond this count. They have already run to their first wait
  // and are not resumed again in the same pass.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!Ready(m_entries[i], phase)) continue;
    auto& promise = m_entries[i].handle.promise();
    if (promise.wait == WaitKind::Condition) {
      bool met = true;
      if (!CallGuarded(m_entries[i].owner.GetUnchecked(), [&] { met = !promise.predicate || promise.predicate(); })) {
        // A wait that cannot be decided ends its routine (the throw is its one line).
        Stop({m_entries[i].id});
        continue;
      }
      if (!met) continue;
      promise.predicate = nullptr;
    }
    Resume(i);
  }
  --m_depth;
  if (m_depth == 0) Compact();
}

void RoutineScheduler::ResumeFramePhase() { ResumePhase(WaitKind::NextFrame); }
void RoutineScheduler::ResumeFixedPhase() { ResumePhase(WaitKind::FixedStep); }
void RoutineScheduler::ResumeEndOfFramePhase() { ResumePhase(WaitKind::EndOfFrame); }

// Ended entries go, and so do those whose component is gone: a routine never
// outlives its owner.
void RoutineScheduler::Compact() {
  for (auto& e : m_entries)
    if (e.handle && !e.running && !e.owner) {
      e.handle.destroy();
      e.handle = {};
    }
  // remove_if keeps the order, so older routines still resume first.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.handle; }),
                  m_entries.end());
}

InvokeHandle RoutineScheduler::Invoke(Component& owner, std::function<void()> call, double atGameTime) {
  if (!call) return {};
  DelayedCall d;
  d.id = m_nextId++;
  d.owner = &owner;
  d.at = atGameTime;
  d.call = std::move(call);
  m_calls.push_back(std::move(d));
  return {m_calls.back().id};
}

void RoutineScheduler::CancelInvoke(InvokeHandle handle) {
  // The slot stays until RunDelayedCalls erases it, which keeps indices stable if a running call
  // cancels another.
  for (auto& c : m_calls)
    if (c.id == handle.id) c.call = nullptr;
}

void RoutineScheduler::CancelAllInvokes(const Component& owner) {
  for (auto& c : m_calls)
    if (c.owner.GetUnchecked() == &owner) c.call = nullptr;
}

void RoutineScheduler::RunDelayedCalls(double gameTime) {
  // Calls added by a running call wait for the next phase, even when already due, so a call that
  // asks for itself again cannot loop here.
  const std::size_t count = m_calls.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!m_calls[i].call || m_calls[i].at > gameTime) continue;
    if (!m_calls[i].owner) {
      m_calls[i].call = nullptr;
      continue;
    }
    // Moved out before it runs, because the call may add to m_calls and relocate its own slot. A
    // moved-from std::function has no specified content, hence the explicit null that marks the
    // slot as spent.
    auto call = std::move(m_calls[i].call);
    m_calls[i].call = nullptr;
    CallGuarded(m_calls[i].owner.Get(), call);
  }
  m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [](const DelayedCall& c) { return !c.call; }),
                m_calls.end());
}

} // namespace Engine
