#pragma once
// What the builders of entities that are not in the world yet (the scene builder, copies made ahead for a
// scene's stock) may do to them: reach the private parts that the world's own operations would otherwise
// keep in step with hooks.
#include <memory>

#include "platform/component.h"
#include "platform/entity.h"

namespace borvak {

struct BuildAccess {
  static Entity* MakeEntity() { return new Entity(); }
  static void LinkParent(Entity* e, Entity* parent) { e->LinkParent(parent); }
  static void SetParentRaw(Entity* e, Entity* parent) {
    e->LinkParent(parent);
    parent->_children.push_back(e);
  }
  static Component* AttachRaw(Entity* e, std::unique_ptr<Component> c) {
    c->_entity = e;
    e->_components.push_back(std::move(c));
    return e->_components.back().get();
  }
  static void SetEnabledRaw(Component* c, bool en) { c->_enabled = en; }
  static void SetActiveRaw(Entity* e, bool a) { e->_activeSelf = a; }
  static void SetSurvivesRaw(Entity* e, bool s) { e->_survives = s; }
  static void SetTypeRaw(Component* c, const ComponentType* t) { c->_type = t; }
  static void ReserveComponents(Entity* e, std::size_t n) { e->_components.reserve(n); }
};

}  // namespace borvak
