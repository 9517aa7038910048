// Base of everything the engine owns in a scene (game objects, components):
// an instance id, and a lifetime token that handles watch, so a Ref
// reads as empty once its object is destroyed. The token is made with the
// object's first handle.
#pragma once
#include <concepts>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

// Shared between an object and every handle to it; `alive` turns false when
// the engine really destroys the object (at the end of the frame).
struct Lifetime {
  // True from the object's making until the engine frees it; read by Ref::Get.
  bool alive = true;
  // Once the object is freed: its name (a component's is its game
  // object's), so a handle used afterwards can say which object it was.
  std::string name;
};

// The base class of game objects and components: instance id, name, and the
// lifetime token their handles (Ref) watch.
class Object {
public:
  // Takes the next instance id. Game code does not make objects directly:
  // World::CreateObject and GameObject::AddComponent do.
  Object();
  // Turns the lifetime token dead, so every handle to the object reads empty.
  virtual ~Object();
  // Objects are not assigned: a copy (Instantiate) is a new object.
  Object& operator=(const Object&) = delete;

  // Objects live in the engine's object memory (see ObjectMemory.h); the
  // virtual destructor hands the dynamic type's size to the delete.
  static void* operator new(std::size_t size);
  // Returns the block to the object memory; `size` is the dynamic type's.
  static void operator delete(void* block, std::size_t size) noexcept;
  // Over-aligned types keep the ordinary heap's aligned forms.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  // The unsized form: clang only declares the sized one with -fsized-deallocation.
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

  // A game object's own name; a component reports its object's.
  virtual const std::string& GetName() const = 0;
  // A number unique to this object within the run (1, 2, 3, ... in the order
  // objects are made, never reused; a copy gets a new one). A stable key for
  // maps of objects; it is not kept in saves.
  int GetInstanceID() const { return m_instanceId; }
  // True while the object is due to be destroyed: Destroy was asked for it,
  // or it sits in a tree or scene being destroyed (it still exists until
  // the end of the frame). An object that leaves such a tree in time is no
  // longer due, unless Destroy was asked for it itself.
  bool IsDestroyRequested() const { return m_destroyRequested; }
  // The token handles watch, made on the first call (most objects never get
  // a handle, so never pay for one). Code that keeps its own weak reference
  // to an object (a callback's owner, say) holds this and checks `alive`.
  const std::shared_ptr<Lifetime>& LifetimeToken() const {
    if (!m_lifetime) MakeLifetime();
    return m_lifetime;
  }

protected:
  // A copy is a new object with its own id and lifetime.
  Object(const Object& other);
  // For the destructors of game objects and components: keeps `name` in
  // the lifetime token (when there is one) for the handles that outlive
  // the object. Nothing is copied for an object no handle watches.
  void KeepNameForHandles(const std::string& name) const {
    if (m_lifetime) m_lifetime->name = name;
  }
  // The same, taking the name over.
  void KeepNameForHandles(std::string&& name) const {
    if (m_lifetime) m_lifetime->name = std::move(name);
  }
  friend class World;
  friend class GameObject;

private:
  // Destroy asked for this object itself (InheritDestroy then sets the flag).
  void RequestDestroy() { m_destroySelf = true; }
  // Sets the due flag from the object's own request and `inherited` (its
  // parent's or scene's); true when the flag changed.
  bool InheritDestroy(bool inherited) {
    const bool was = m_destroyRequested;
    m_destroyRequested = m_destroySelf || inherited;
    return was != m_destroyRequested;
  }

  int m_instanceId;
  bool m_destroySelf = false;
  bool m_destroyRequested = false;
  mutable std::shared_ptr<Lifetime> m_lifetime;

  void MakeLifetime() const;
};

// Thrown when code reaches through a handle whose object is gone (or that was
// never set); the message names the type, and the object a destroyed one
// was ("A destroyed Doors::Lock ('Gate') was used through a handle"). The
// engine's guarded calls log it as one error line with the calling object's name.
class DeadHandleError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

namespace detail {
// Throws DeadHandleError for a handle to `type`: destroyed (`life` says
// which object it was), or never set (`life` is null).
[[noreturn]] void ThrowDeadHandle(const std::type_info& type, const Lifetime* life);
} // namespace detail

// The one weak handle: to an engine-owned object, or to an interface or part
// of one (the two-argument form). Empty when default-made or once the
// object is destroyed. Copying it never allocates. Get() reads an empty handle
// as null; -> and * on one throw DeadHandleError.
template <class T> class Ref {
public:
  // An empty handle: Get() is null, -> throws DeadHandleError ("an empty handle").
  Ref() = default;
  // The same empty handle, so `Ref<Door> door = nullptr;` and `ref = nullptr` read naturally.
  Ref(std::nullptr_t) {}
  // A handle to `object` (null gives an empty one), which reads empty once
  // the object is destroyed. `object` must be alive at the call.
  // Unconstrained: a constraint on T would be decided (and remembered) where
  // T is still incomplete; a T without a lifetime fails in the body instead.
  Ref(T* object) : m_ptr(object), m_life(object ? object->LifetimeToken() : nullptr) {}
  // A handle to a part of `owner` (an interface it implements, say) that
  // lives exactly as long as `owner` does.
  Ref(T* part, const Object& owner) : m_ptr(part), m_life(part ? owner.LifetimeToken() : nullptr) {}
  // A handle to a derived type converts to one to its base (Ref<Door> to
  // Ref<Component>), watching the same object.
  template <class U>
  requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : m_ptr(other.GetUnchecked()), m_life(other.Token()) {}

  // The object, or null when the handle is empty or its object was
  // destroyed. For optional references: `if (auto* d = door.Get()) ...`.
  T* Get() const { return (m_life && m_life->alive) ? m_ptr : nullptr; }
  // The object; throws DeadHandleError naming T (and the object, once
  // destroyed) when there is none (the engine's guarded calls log it as one
  // error line with the caller's name).
  T* operator->() const { return Checked(); }
  // As ->, for a reference. Not for Ref<void>, a handle of unnamed type.
  auto& operator*() const { return *Checked(); }
  // True while the object lives: `if (door) door->Open();`.
  explicit operator bool() const { return Get() != nullptr; }
  // Same live object, or both empty: a handle to a destroyed object equals an empty one.
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  // True when the handle is empty or its object was destroyed.
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  // Empties the handle; the object is not touched.
  void Reset() { m_ptr = nullptr; m_life.reset(); }

  // The pointer as stored, even when its object is gone: for comparing
  // identities only (a gone object's memory must not be read).
  T* GetUnchecked() const { return m_ptr; }
  // The lifetime token watched (null for a handle never set).
  const std::shared_ptr<Lifetime>& Token() const { return m_life; }

private:
  T* Checked() const {
    T* object = Get();
    if (!object) detail::ThrowDeadHandle(typeid(T), m_life.get());
    return object;
  }

  T* m_ptr = nullptr;
  std::shared_ptr<Lifetime> m_life;
};

} // namespace Engine
