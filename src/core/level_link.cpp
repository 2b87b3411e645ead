/*
 * Defines the static sweep event and hands lookup and registration to CurrentLink<LevelLink>; a
 * link is withdrawn by its owner, not by the link itself.
 */
#include "core/level_link.h"

#include "core/current_link.h"

namespace borvak {

Event<> LevelLink::destroyObjects;

LevelLink* LevelLink::Current() { return CurrentLink<LevelLink>::Get(); }
Component* LevelLink::CurrentOwner() { return CurrentLink<LevelLink>::Owner(); }
void LevelLink::Register(Component* owner, LevelLink* link) { CurrentLink<LevelLink>::Set(owner, link); }
void LevelLink::Unregister(const Component* owner) { CurrentLink<LevelLink>::Clear(owner); }

}  // namespace borvak
