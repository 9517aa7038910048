// Memory for engine objects (game objects, components), their lifetime
// tokens and the small lists they keep: blocks of one size class carved from
// large slabs, handed out lowest address first, so objects made together lie
// together in the order they were made and a scene's worth of them stays
// compact however many there are and however the last scene was torn down.
// Slabs are kept for the objects made next. Sanitizer builds use the
// ordinary heap, so a use after free is still caught.
#pragma once
#include <cstddef>
#include <memory>

namespace Engine::ObjectMemory {

// A block of at least `size` bytes, aligned for any ordinary type; `Free`
// takes the same size back. Blocks above 1 KiB come from the ordinary heap.
// Safe from any thread; throws std::bad_alloc when memory runs out.
void* Allocate(std::size_t size);
// Gives `block` back; `size` must be the one it was allocated with (a wrong
// size corrupts the pools). Null is ignored.
void Free(void* block, std::size_t size) noexcept;
// False in sanitizer builds, where every block comes from the ordinary heap.
bool Pooled();

// A standard allocator over the same memory (for std::allocate_shared).
template <class T> struct Allocator {
  // The type allocated.
  using value_type = T;
  Allocator() = default;
  // Any two allocators share the one memory, so they convert freely.
  template <class U> Allocator(const Allocator<U>&) {}
  // Room for `n` T, not constructed.
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  // Gives back room for `n` T allocated with allocate(n).
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  // Always equal: memory from one can be freed by another.
  template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

} // namespace Engine::ObjectMemory
