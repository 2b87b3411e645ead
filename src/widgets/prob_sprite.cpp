/*
 * Hides the sprite at creation, then draws its visibility anew whenever the frame count is a
 * multiple of framesInState.
 */
#include "widgets/prob_sprite.h"

#include "platform/entity.h"
#include "platform//random.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

void ProbSprite::OnCreate() {
  _sr = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* sr = _sr.Get()) sr->SetEnabled(false);
  _frameCnt = framesOffset;
}

void ProbSprite::OnFrame() {
  // The count before the increment is tested: with framesInState 3 and framesOffset 1, the first
  // draw falls on the third frame.
  const unsigned count = _frameCnt++;
  if (framesInState == 0 || count % framesInState != 0) return;
  _rand = Random::Value();
  if (SpriteRenderer* sr = _sr.Get()) sr->SetEnabled(_rand <= renderProb);
}

void ProbSprite::SetRenderProb(float newRenderProb) {
  if (newRenderProb >= 0 && newRenderProb <= 1) renderProb = newRenderProb;
}

}  // namespace borvak
