#pragma once
// The pool of the boss's globs: it makes its stock a frame apart once it is first switched on (the spit's
// entity shows for its first wind-up) and hands the globs out placed at the foot of a lane.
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

  void OnPrepare() override;
  void OnEnable() override;

 private:
  bool _pregenStarted = false;
};

}  // namespace borvak
