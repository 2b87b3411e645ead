#include "core/dynamic_register.h"

#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

Ref<Entity> DynamicRegister::s_dynamic;
bool DynamicRegister::s_dynamicNotFound = false;

void DynamicRegister::RegisterDynamic(Entity* entity) {
  if (!entity) return;
  if (!s_dynamic && !s_dynamicNotFound) {
    s_dynamic = Entity::Find("_Dynamic");
    if (!s_dynamic) s_dynamicNotFound = true;
  }
  if (Entity* parent = s_dynamic.Get()) {
    // Everything a scene stocks is made by pools, and comes here: room for all of it at once.
    if (const std::size_t stocked = World::Get().StockedCopies(); stocked > 0)
      parent->ReserveChildren(parent->Children().size() + 1 + stocked);
    entity->SetParent(parent);
  }
}

void DynamicRegister::Forget() {
  s_dynamic = nullptr;
  s_dynamicNotFound = false;
}

}  // namespace borvak
