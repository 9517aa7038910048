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
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// False in sanitizer builds, where every block comes from the ordinary heap.
bool Pooled();

// A standard allocator over the same memory (for std::allocate_shared).
template <class T> struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U> Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

} // namespace Engine::ObjectMemory
