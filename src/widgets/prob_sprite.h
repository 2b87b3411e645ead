#pragma once
// A sprite that flickers: every framesInState frames it is shown with probability renderProb.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

class ProbSprite : public Component {
 public:
  float renderProb = 0.5f;
  unsigned framesInState = 1;  // at least 1
  unsigned framesOffset = 0;

  void SetRenderProb(float newRenderProb);
  unsigned FrameCount() const { return _frameCnt; }
  float LastDraw() const { return _rand; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<SpriteRenderer> _sr;
  float _rand = 0;
  unsigned _frameCnt = 0;
};

}  // namespace borvak
