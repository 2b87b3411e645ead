#pragma once
// Removes or hides an entity once it has passed a y threshold.
#include "platform/component.h"

namespace borvak {

class Transform;

enum class DestroyBorder { BELOW = 0, ABOVE = 1 };
enum class DestroyType { DESTROY = 0, SET_INACTIVE = 1 };

class DestroyAt : public Component {
 public:
  DestroyBorder destroyDirection = DestroyBorder::BELOW;
  DestroyType destroyType = DestroyType::DESTROY;
  float destroyY = 10;

  void OnCreate() override { _tr = &GetTransform(); }
  void OnStep() override;

 private:
  Transform* _tr = nullptr;
};

}  // namespace borvak
