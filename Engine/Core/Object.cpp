// Instance ids and lifetime tokens of engine objects.
#include "Engine/Core/Object.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_lifetime(std::make_shared<Lifetime>()) {}

Object::Object(const Object& other)
    : m_name(other.m_name), m_instanceId(g_nextInstanceId++), m_lifetime(std::make_shared<Lifetime>()) {}

Object::~Object() { m_lifetime->alive = false; }

} // namespace Engine
