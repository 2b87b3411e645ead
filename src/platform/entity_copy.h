#pragma once
// Copies a live entity of the scene, the way a template is instantiated: the copy has the original's
// children, names, tags, own active flags and transforms, and every component of a registered type with its
// serialised fields. Run-time state that is not serialised starts from the class's initial values, so a copy
// of something that has been playing for a while starts fresh. A reference inside the copy that pointed into
// the original subtree points at the matching part of the copy; one that pointed elsewhere keeps its target.
//
// The copy's root is named "<original name>(Clone)", is placed under `parent` (a root when null) at the
// original's world position and rotation with the original's local scale, and does not survive scene loads.
// Nothing of the copy hears a hook before all of it is in place; then, when it is active, its creation and
// enable hooks run at once, as for World::Instantiate. Components of types that are not registered (or have
// no factory) are left out. A destroyed original gives no copy.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace borvak {

class Entity;

Entity* CopyEntity(const Entity& original, Entity* parent = nullptr);

// A template's prepared entity (EntityTemplate) into the world, as World::Instantiate puts one there: the
// root is called name, goes under parent (a root when null) with the template's own local transform, then
// moves to the world position, and turns to rotation when one is given. It survives scene loads when the
// template says so.
Entity* CopyPrepared(const Entity& prepared, std::string name, Vec3 position, std::optional<float> rotation,
                     Entity* parent);

// The same copy made outside the world, for a scene's stock (World::Stock): the entities in the order
// CopyPrepared makes them (the root first, then depth first, each entity's components before its children),
// with every component and serialised field, and none of it in the world: no hook has run and nothing is
// numbered in the world's order. The root is named `name`, is inactive, has the template's own local
// transform and room for one more component. World::Instantiate finishes what CopyPrepared would do.
void CopyOutside(const Entity& prepared, std::string name, std::vector<std::unique_ptr<Entity>>& out);

}  // namespace borvak
