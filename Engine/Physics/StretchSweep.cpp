// The ropes' stretch systems solved side by side: four ropes to a block of
// lanes (one SSE register on x86-64), up to two blocks swept together, with
// rows past a rope's end (and lanes without a rope) made identity rows that
// no row couples to.
#include "Engine/Physics/detail/StretchSweep.h"

#include "Engine/Physics/Rope.h"
#include "Engine/Physics/detail/Lanes.h"

#include <algorithm>
#include <vector>

namespace Engine {

using detail::kLanes;
using detail::Lanes;

namespace {
constexpr std::size_t kMaxBlocks = 2;
// Rows reserved up front: ropes of up to this many segments never allocate.
constexpr std::size_t kReservedRows = 256;
} // namespace

// The rows of a group of ropes, row j of block b at j * blocks + b. The
// sweep turns diag into the modified upper band and rhs into the modified
// right-hand side, then into the multipliers.
struct StretchSweep::Rows {
  std::vector<Lanes> diag, upper, rhs;
};

namespace {
// The sweep over `rows` rows of `Blocks` blocks, each block's chain of
// divisions beside the other's.
template <std::size_t Blocks>
void Sweep(Lanes* diag, const Lanes* upper, Lanes* rhs, std::size_t rows) {
  const Lanes one = Lanes{} + 1.0f;
  // Forward sweep, the row before kept in registers. The matrix is
  // diagonally dominant, so no pivoting; the first pivot is positive (the
  // compliance term is never zero).
  Lanes r[Blocks], band[Blocks];
  for (std::size_t b = 0; b < Blocks; ++b) {
    const Lanes inverse = one / diag[b];
    r[b] = rhs[b] * inverse;
    band[b] = upper[b] * inverse;
    rhs[b] = r[b];
    diag[b] = band[b];
  }
  for (std::size_t j = 1; j < rows; ++j) {
    for (std::size_t b = 0; b < Blocks; ++b) {
      const std::size_t at = j * Blocks + b;
      const Lanes upperBefore = upper[at - Blocks];
      const Lanes inverse = one / (diag[at] - upperBefore * band[b]);
      r[b] = (rhs[at] - upperBefore * r[b]) * inverse;
      band[b] = upper[at] * inverse;
      rhs[at] = r[b];
      diag[at] = band[b];
    }
  }
  // Back substitution into rhs. A lane's first row past its rope's end
  // solves to zero, so the rope's last row solves to its own right-hand side.
  for (std::size_t j = rows - 1; j-- > 0;) {
    for (std::size_t b = 0; b < Blocks; ++b) {
      const std::size_t at = j * Blocks + b;
      r[b] = rhs[at] - diag[at] * r[b];
      rhs[at] = r[b];
    }
  }
}
} // namespace

StretchSweep::StretchSweep() : m_rows(std::make_unique<Rows>()) {
  for (auto* v : {&m_rows->diag, &m_rows->upper, &m_rows->rhs}) v->reserve(kReservedRows * kMaxBlocks);
}
StretchSweep::~StretchSweep() = default;

void StretchSweep::Solve(std::span<Rope* const> ropes) {
  constexpr std::size_t kGroup = kLanes * kMaxBlocks;
  for (std::size_t first = 0; first < ropes.size(); first += kGroup)
    SolveGroup(ropes.subspan(first, std::min(kGroup, ropes.size() - first)));
}

void StretchSweep::SolveGroup(std::span<Rope* const> group) {
  Rows& s = *m_rows;
  const std::size_t blocks = (group.size() + kLanes - 1) / kLanes;
  std::size_t rows = 0;
  for (const Rope* rope : group) rows = std::max(rows, rope->m_rest.size());
  const std::size_t size = rows * blocks;
  if (s.diag.size() < size)
    for (auto* v : {&s.diag, &s.upper, &s.rhs}) v->resize(size);

  for (std::size_t at = 0; at < size; ++at) {
    s.diag[at] = Lanes{} + 1.0f;
    s.upper[at] = Lanes{};
    s.rhs[at] = Lanes{};
  }
  for (std::size_t k = 0; k < group.size(); ++k) {
    const Rope& rope = *group[k];
    const float *diag = rope.Lane(Rope::kDiag), *upper = rope.Lane(Rope::kUpper), *rhs = rope.Lane(Rope::kRhs);
    const std::size_t block = k / kLanes, lane = k % kLanes;
    for (std::size_t j = 0; j < rope.m_rest.size(); ++j) {
      const std::size_t at = j * blocks + block;
      s.diag[at][lane] = diag[j];
      s.upper[at][lane] = upper[j];
      s.rhs[at][lane] = rhs[j];
    }
  }

  if (blocks == 1)
    Sweep<1>(s.diag.data(), s.upper.data(), s.rhs.data(), rows);
  else
    Sweep<2>(s.diag.data(), s.upper.data(), s.rhs.data(), rows);

  for (std::size_t k = 0; k < group.size(); ++k) {
    Rope& rope = *group[k];
    float* lambda = rope.Lane(Rope::kLambda);
    const std::size_t block = k / kLanes, lane = k % kLanes;
    for (std::size_t j = 0; j < rope.m_rest.size(); ++j) lambda[j] = s.rhs[j * blocks + block][lane];
  }
}

} // namespace Engine
