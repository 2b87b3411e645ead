/*
 * Steps a sign through its four states from OnFrame, at most one state a frame, by comparing its
 * height with the thresholds. Each state sets its own picture again every frame, so a change of
 * state shows from the next frame on.
 */
#include "bosses/rsd.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

void RSD::OnCreate() {
  _renderer = GetComponent<SpriteRenderer>();
  if (!ready || !steady || !dodge || !_renderer) {
    Entity::Destroy(GetEntity());
    return;
  }
  _state = RSDstate::START;
}

float RSD::GetPositionY() const { return GetTransform().Position().y; }

void RSD::Show(const AssetRef<Sprite>& sprite) {
  SpriteRenderer* r = _renderer.Get();
  if (!r) return;
  r->SetEnabled(true);
  r->SetSprite(sprite);
}

void RSD::OnFrame() {
  const float y = GetPositionY();
  switch (_state) {
    case RSDstate::START:
      // With readyPoint 8, a sign at 7.9 becomes READY; at exactly 8 it still waits.
      if (y < readyPoint) _state = RSDstate::READY;
      break;
    case RSDstate::READY:
      Show(ready);
      if (y < steadyPoint) _state = RSDstate::STEADY;
      break;
    case RSDstate::STEADY: {
      Show(steady);
      const LevelLink* level = LevelLink::Current();
      // This step waits for the player and not for a height: while there is no level, the steady
      // picture stays.
      if (level && level->PlayerActive()) _state = RSDstate::DODGE;
      break;
    }
    case RSDstate::DODGE:
      Show(dodge);
      if (y < deathPoint) {
        if (SpriteRenderer* r = _renderer.Get()) r->SetEnabled(false);
        Entity::Destroy(GetEntity());
      }
      break;
  }
}

}  // namespace borvak
