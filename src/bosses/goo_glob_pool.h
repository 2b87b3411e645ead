#pragma once
// The pool of the boss's globs: it makes its stock a frame apart when it is created and hands the globs out
// placed at the foot of a lane.
#include "generation/object_pool.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace borvak {

class GooGlobPool : public ObjectPool {
 public:
  Template glob;
  int numPregen = 5;

  void SendOutGlob(Vec2 pos, float xScale);
  Routine Pregenerate(int num);

  void OnCreate() override;
};

}  // namespace borvak
