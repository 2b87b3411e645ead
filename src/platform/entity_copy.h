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
namespace borvak {

class Entity;

Entity* CopyEntity(const Entity& original, Entity* parent = nullptr);

}  // namespace borvak
