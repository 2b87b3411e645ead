#pragma once
// The pool of point popups, added to the level controller's entity on creation.
#include "generation/object_pool.h"

namespace borvak {

class PopupManager : public ObjectPool {
 public:
  Entity* CreatePopup(const Template& tpl, Vec2 location, float rotation) {
    return AcquireObject(tpl, location, rotation);
  }
  void Pregenerate(const Template& tpl) { GenerateObject(tpl); }
};

}  // namespace borvak
