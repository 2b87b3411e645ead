#pragma once
// Files pooled entities under the scene entity named "_Dynamic", so the scene's top level stays readable.
#include "platform/object.h"

namespace borvak {

class Entity;

class DynamicRegister {
 public:
  static void RegisterDynamic(Entity* entity);
  // A fresh world (tests, a restarted program) may have a "_Dynamic" again; the game itself never calls this.
  static void Forget();

 private:
  static Ref<Entity> s_dynamic;
  // Once a search found nothing, no later scene is searched again.
  static bool s_dynamicNotFound;
};

}  // namespace borvak
