#include "core/level_link.h"

namespace borvak {

Event<> LevelLink::destroyObjects;

namespace {
Ref<Component> g_owner;
LevelLink* g_link = nullptr;
}  // namespace

LevelLink* LevelLink::Current() { return g_owner ? g_link : nullptr; }

Component* LevelLink::CurrentOwner() { return g_owner.Get(); }

void LevelLink::Register(Component* owner, LevelLink* link) {
  g_owner = owner;
  g_link = link;
}

void LevelLink::Unregister(const Component* owner) {
  if (g_owner.Get() == owner) {
    g_owner = nullptr;
    g_link = nullptr;
  }
}

}  // namespace borvak
