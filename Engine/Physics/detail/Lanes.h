// Four floats worked on together (one SSE register on x86-64, NEON on ARM,
// four floats where there is no vector unit): each lane's arithmetic is the
// single float operation it replaces, so results are the same to the last
// bit. Loads and stores go through memcpy (no alignment needed), and Vec3
// arrays are turned into one float array per coordinate and back.
#pragma once
#include "Engine/Math/Vector.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Engine::detail {

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16))); // all bits set where true
constexpr std::size_t kLanes = 4;

inline Lanes Broadcast(float f) { return Lanes{} + f; }
inline Lanes Load(const void* at) {
  Lanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
inline void Store(void* at, Lanes v) { std::memcpy(at, &v, sizeof v); }
// a where the mask is set, b elsewhere.
inline Lanes Select(LaneMask mask, Lanes a, Lanes b) {
  return std::bit_cast<Lanes>((std::bit_cast<LaneMask>(a) & mask) | (std::bit_cast<LaneMask>(b) & ~mask));
}

// The correctly rounded square root of each lane, as std::sqrt gives it.
inline Lanes Sqrt(Lanes v) {
#if defined(__SSE__)
  return _mm_sqrt_ps(v);
#else
  for (std::size_t k = 0; k < kLanes; ++k) v[k] = std::sqrt(v[k]);
  return v;
#endif
}

static_assert(sizeof(Vec3) == 3 * sizeof(float));

// from[0..n) into x, y and z.
inline void SplitCoordinates(const Vec3* from, std::size_t n, float* x, float* y, float* z) {
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const auto* at = reinterpret_cast<const unsigned char*>(from + i);
    const Lanes a = Load(at), b = Load(at + 16), c = Load(at + 32); // x0 y0 z0 x1, y1 z1 x2 y2, z2 x3 y3 z3
    const Lanes xs = __builtin_shufflevector(a, b, 0, 3, 6, 6), ys = __builtin_shufflevector(a, b, 1, 4, 7, 7),
                zs = __builtin_shufflevector(a, b, 2, 5, 5, 5);
    Store(x + i, __builtin_shufflevector(xs, c, 0, 1, 2, 5));
    Store(y + i, __builtin_shufflevector(ys, c, 0, 1, 2, 6));
    Store(z + i, __builtin_shufflevector(zs, c, 0, 1, 4, 7));
  }
  for (; i < n; ++i) {
    x[i] = from[i].x;
    y[i] = from[i].y;
    z[i] = from[i].z;
  }
}

// x, y and z into to[0..n).
inline void JoinCoordinates(const float* x, const float* y, const float* z, std::size_t n, Vec3* to) {
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const Lanes xs = Load(x + i), ys = Load(y + i), zs = Load(z + i);
    const Lanes xyLow = __builtin_shufflevector(xs, ys, 0, 4, 1, 5);  // x0 y0 x1 y1
    const Lanes yzMid = __builtin_shufflevector(ys, zs, 1, 5, 2, 6);  // y1 z1 y2 z2
    const Lanes xyHigh = __builtin_shufflevector(xs, ys, 3, 7, 3, 7); // x3 y3 x3 y3
    auto* at = reinterpret_cast<unsigned char*>(to + i);
    Store(at, __builtin_shufflevector(xyLow, zs, 0, 1, 4, 2));       // x0 y0 z0 x1
    Store(at + 16, __builtin_shufflevector(yzMid, xs, 0, 1, 6, 2));  // y1 z1 x2 y2
    Store(at + 32, __builtin_shufflevector(zs, xyHigh, 2, 4, 5, 3)); // z2 x3 y3 z3
  }
  for (; i < n; ++i) to[i] = {x[i], y[i], z[i]};
}

} // namespace Engine::detail
