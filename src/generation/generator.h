#pragma once
// A pool that decides by itself, every frame, when to hand out its next entity and where. The level
// controller drives every generator through this interface.
#include "generation/object_pool.h"

namespace borvak {

class Generator : public ObjectPool {
 public:
  bool active = false;
  int remaining = 0;

  virtual void SetActive(bool set) { active = set; }
  void SetRemaining(int set) { remaining = set; }
  float GetFarthestObjectValue() const;
  Entity* GetFarthestObject() const;
  // Creates at most one entity ahead of time.
  virtual void Pregenerate() = 0;
  void OnFrame() override = 0;

 protected:
  Generator() = default;
};

}  // namespace borvak
