#pragma once
// Watches a short strip above the top of the screen in every lane and, when a charging animal enters it,
// shows one warning in that lane, once per animal. The indicators come from this pool.
#include <vector>

#include "generation/object_pool.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class BorvakGenerator;

class IncomingManager : public ObjectPool {
 public:
  static IncomingManager* instance() { return _instance.Get(); }

  Template indicator;
  int maxPregenIndicators = 3;
  float topOffset = 1;
  int frameLatency = 5;
  float warnDistance = 5.5f;
  float warnOffset = 0.5f;

  // One more warning made ahead of time while the count is at most maxPregenIndicators.
  void Pregenerate();
  void CleanupIndicators();
  void DeregisterIndicator(int laneIndex, Entity* entity);
  static float GetScreenTopY();
  bool IsIndicating(int lane) const;

  void OnFirstFrame() override;
  void OnStep() override;

 private:
  static Ref<IncomingManager> _instance;

  int _pregenIndicator = 0;
  int _cnt = 0;
  std::vector<float> _lanes;
  int _laneCount = 0;
  std::vector<bool> _currentIndications;
  float _screenTop = 0;
  Ref<BorvakGenerator> _zGen;
  float _initBorvakSpeed = -1;
  std::vector<Ref<Entity>> _scratch;
};

}  // namespace borvak
