#pragma once
// An entity: a name, a tag, a place in a hierarchy, a transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fast_cast.h"
#include "platform/transform.h"

namespace borvak {

class World;

class Entity : public Object {
 public:
  ~Entity() override;

  std::string name;
  std::string tag;
  Transform transform;

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }  // destruction requested; it happens at the end of the frame

  Entity* Parent() const { return _parent; }
  // Re-parents, keeping the world position unless told otherwise. A null parent makes a root.
  void SetParent(Entity* parent, bool keepWorldPosition = true);
  const std::vector<Entity*>& Children() const { return _children; }
  // Room for this many children, so that adding them later allocates nothing.
  void ReserveChildren(std::size_t count) { _children.reserve(count); }
  Entity* FindChild(std::string_view childName) const;
  Entity* Root();
  // Surviving entities are kept when another scene loads, with everything below them.
  void SetSurvivesSceneLoad(bool survives);
  bool SurvivesSceneLoad() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = FastCast<T>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (auto* t = FastCast<T>(c.get()); t && !c->_destroyed) out.push_back(t);
  }
  // This entity first, then its descendants depth first. Inactive entities are searched only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Entity* ch : _children)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (const Entity* ch : _children) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->_parent)
      if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds a component; its creation and enable hooks run at once when the entity is active.
  Component* AttachComponent(std::unique_ptr<Component> c);
  // Removes a component at once: its disable and destruction hooks run now.
  void RemoveComponent(Component* c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Lookup in the world. By name: inactive entities too, an active one first when several share the name.
  // By tag: active entities only.
  static Entity* Find(std::string_view name);
  static Entity* FindWithTag(std::string_view tag);
  static void FindAllWithTag(std::string_view tag, std::vector<Entity*>& out);
  static void Destroy(Entity* e);
  // Changes whenever a component is added or removed or an entity changes parent anywhere, so lookups
  // through the hierarchy can be cached until it moves.
  static std::uint64_t StructureVersion() { return _structureVersion; }
  static void NoteStructureChange() { ++_structureVersion; }

 private:
  friend class World;
  friend struct BuildAccess;
  friend class Component;
  Entity() = default;
  void LinkParent(Entity* parent) {
    _parent = parent;
    transform._parent = parent ? &parent->transform : nullptr;
  }

  static inline std::uint64_t _structureVersion = 1;
  Entity* _parent = nullptr;
  std::vector<Entity*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // set by the world when the entity enters it
  bool _destroyed = false;
  bool _survives = false;
  bool _inWorld = false;
};

template <class T>
T* Component::GetComponent() const {
  return _entity ? _entity->GetComponent<T>() : nullptr;
}

}  // namespace borvak
