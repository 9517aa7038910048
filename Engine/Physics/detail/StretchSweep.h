// Solves the stretch systems of a substep's ropes together. Each rope's
// system is tridiagonal, and its forward sweep and back substitution are
// chains in which every row waits on the division of the row before, so one
// rope alone leaves the processor idle. Here the ropes sit side by side in
// lanes and row j of every rope advances at once: their chains overlap
// instead of following one another. Each lane does exactly the operations
// of its rope's own sweep, in the same order, so the result is the same to
// the last bit. Private to the physics world.
#pragma once
#include <memory>
#include <span>

namespace Engine {

class Rope;

class StretchSweep {
public:
  StretchSweep();
  ~StretchSweep();
  StretchSweep(const StretchSweep&) = delete;
  StretchSweep& operator=(const StretchSweep&) = delete;

  // The rows each rope built (Rope::BuildStretchRows) solved into its
  // multipliers (Rope::m_lambda). Allocates only when a rope has more
  // segments than any before.
  void Solve(std::span<Rope* const> ropes);

private:
  struct Rows;
  void SolveGroup(std::span<Rope* const> group);

  std::unique_ptr<Rows> m_rows;
};

} // namespace Engine
