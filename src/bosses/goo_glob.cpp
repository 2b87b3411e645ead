#include "bosses/goo_glob.h"

#include "core/level_link.h"
#include "core/pooled_object.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace borvak {

// Subscribed for its whole life rather than while it flies, since a glob waiting in its pool ignores the sweep
// anyway, and through a handle: the sweep is static and outlives a world that goes without its hooks.
void GooGlob::OnCreate() {
  _tr = &GetTransform();
  _anim = GetComponent<Animator>();
  _rb = GetComponent<KinematicBody>();
  _dest = {_tr->Position().x, yDest};
  _sweep = LevelLink::destroyObjects.Subscribe([self = Ref<GooGlob>(this)] {
    if (GooGlob* g = self.Get()) g->DestroyGlob();
  });
}

void GooGlob::ReserveSweeps(std::size_t count) { LevelLink::destroyObjects.Reserve(count); }

void GooGlob::OnDestroyed() { LevelLink::destroyObjects.Unsubscribe(_sweep); }

void GooGlob::ConfigureGlob(Vec2 pos, float xScale) {
  _tr->SetPosition({pos.x, pos.y, 0});
  const Vec3 s = _tr->LocalScale();
  _tr->SetLocalScale({xScale, s.y, s.z});
  _dest.x = pos.x;
}

void GooGlob::OnStep() {
  const Vec2 at = _tr->Position().XY();
  const Vec2 toDest = _dest - at;
  const float reach = speed * Time::StepLength();
  const float left = toDest.Length();
  _newPos = left <= reach ? _dest : at + toDest * (reach / left);
  if (KinematicBody* rb = _rb.Get()) rb->MovePosition(_newPos);
  else _tr->SetPosition({_newPos.x, _newPos.y, 0});
  // Its destination lies beyond the field: a glob that got there has missed, and leaves the pool's stock
  // free for the next spit.
  if (left <= reach) DestroyGlob();
}

void GooGlob::OnContactBegin(Collider& other) {
  if (other.GetEntity()->tag != "Player") return;
  if (Animator* a = _anim.Get()) a->SetTrigger("Splat");
  if (LevelLink* level = LevelLink::Current()) level->PlayerDeadLevel(true, "boss");
}

void GooGlob::GooSplatted() { DestroyGlob(); }

void GooGlob::DestroyGlob() {
  if (!GetEntity()->ActiveSelf()) return;
  if (!PooledObject::ReturnToPool(*GetEntity())) GetEntity()->SetActive(false);
}

}  // namespace borvak
