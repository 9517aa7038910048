// Instance ids and lifetime tokens of engine objects, and the report of a
// handle used after its object is gone.
#include "Engine/Core/Object.h"

#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/TypeName.h"


namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++) {}

Object::Object(const Object&) : m_instanceId(g_nextInstanceId++) {}

Object::~Object() {
  if (m_lifetime) m_lifetime->alive = false;
}

void Object::MakeLifetime() const { m_lifetime = std::allocate_shared<Lifetime>(ObjectMemory::Allocator<Lifetime>()); }

void* Object::operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Free(block, size); }

namespace detail {
void ThrowDeadHandle(const std::type_info& type, const Lifetime* life) {
  if (!life) throw DeadHandleError("An empty handle to " + ReadableTypeName(type) + " was used");
  throw DeadHandleError("A destroyed " + ReadableTypeName(type) + (life->name.empty() ? "" : " ('" + life->name + "')") +
                        " was used through a handle");
}
} // namespace detail

} // namespace Engine
