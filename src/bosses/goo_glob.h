#pragma once
// A glob of goo the boss spits up a lane from below the field. It rises at its speed toward its
// destination and knocks out the player it touches, splatting; it goes back to its pool when the splat
// ends, when it has reached its destination, or when the level sweeps the field.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class KinematicBody;
class Transform;

class GooGlob : public Component {
 public:
  float speed = 1;  // world units a second
  float yDest = 15;

  void ConfigureGlob(Vec2 pos, float xScale);
  void GooSplatted();
  void DestroyGlob();

  // Room for `count` globs' subscriptions to the level's sweep, so that waking them allocates nothing.
  static void ReserveSweeps(std::size_t count);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnStep() override;
  void OnContactBegin(Collider& other) override;

 private:
  Transform* _tr = nullptr;
  Ref<Animator> _anim;
  Ref<KinematicBody> _rb;
  Vec2 _dest;
  Vec2 _newPos;
  Event<>::Token _sweep;
};

}  // namespace borvak
