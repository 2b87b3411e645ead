#pragma once
// One entry of the menu's background choice: the background shown from a story progression on.
#include "platform/object.h"

namespace borvak {

class Entity;

struct BackgroundSpan {
  int minimumProgression = 0;
  Ref<Entity> background;
};

}  // namespace borvak
