/*
 * Keeps an entity's place in the tree, its own active flag and its component list, and tells the
 * world about changes once the entity is in it. SetParent changes the child lists and the
 * transform's parent together, because lookups, activation and world positions all follow those
 * links. A removed component is handed to the world's graveyard, and lookups by name or tag go
 * straight to the world.
 */
#include "platform/entity.h"

#include <algorithm>

#include "platform/world.h"

namespace borvak {

Entity::~Entity() = default;

void Entity::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (_inWorld) World::Get().RefreshActivation(this);
}

void Entity::SetParent(Entity* parent, bool keepWorldPosition) {
  if (parent == _parent || parent == this) return;
  for (Entity* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // Read before relinking: once LinkParent swaps the transform's parent, the same local values can
  // stand for another place.
  const Vec3 world = transform.Position();
  const float rot = transform.Rotation();
  if (_parent) std::erase(_parent->_children, this);
  LinkParent(parent);
  NoteStructureChange();
  if (parent) parent->_children.push_back(this);
  if (keepWorldPosition) {
    transform.SetPosition(world);
    transform.SetRotation(rot);
  }
  // The new ancestors may be inactive where the old ones were not, so activity is worked out
  // again.
  if (_inWorld) World::Get().RefreshActivation(this);
}

Entity* Entity::FindChild(std::string_view childName) const {
  for (Entity* c : _children)
    if (c->name == childName) return c;
  return nullptr;
}

Entity* Entity::Root() {
  Entity* e = this;
  while (e->_parent) e = e->_parent;
  return e;
}

// The flag is kept on the topmost entity, so every entity of a tree gives the same answer.
void Entity::SetSurvivesSceneLoad(bool survives) { Root()->_survives = survives; }
bool Entity::SurvivesSceneLoad() const {
  const Entity* e = this;
  while (e->_parent) e = e->_parent;
  return e->_survives;
}

Component* Entity::AttachComponent(std::unique_ptr<Component> c) {
  c->_entity = this;
  _components.push_back(std::move(c));
  Component* raw = _components.back().get();
  if (_inWorld) {
    World::Get().OnComponentAttached(raw);
    World::Get().RefreshComponent(raw);
  }
  return raw;
}

void Entity::RemoveComponent(Component* c) {
  auto it = std::find_if(_components.begin(), _components.end(), [c](const auto& p) { return p.get() == c; });
  if (it == _components.end()) return;
  World& w = World::Get();
  if (c->_live) {
    w.SetLive(c, false);
    w.Routines().StopAll(c);
    w.CancelCalls(c, {});
    c->OnDisable();
  }
  // Marked before the hook runs, so GetComponent already passes over this component while
  // OnDestroyed is running.
  c->_destroyed = true;
  if (c->_created) c->OnDestroyed();
  // The hooks above may have changed the list; look again before taking it out.
  it = std::find_if(_components.begin(), _components.end(), [c](const auto& p) { return p.get() == c; });
  if (it == _components.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  if (_inWorld) w.OnComponentRemoved(c);
  w._graveyard.push_back(std::move(owned));  // freed at the end of the frame: a hook may still be running in it
}

Entity* Entity::Find(std::string_view name) { return World::Get().Find(name); }
Entity* Entity::FindWithTag(std::string_view tag) { return World::Get().FindWithTag(tag); }
void Entity::FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) { World::Get().FindAllWithTag(tag, out); }
void Entity::Destroy(Entity* e) { World::Get().Destroy(e); }

}  // namespace borvak
