#pragma once
// Shows a player what in the room can be tapped and what a tap reached: the object breathes (a slow swell)
// while the hub interface's button over it holds the keyboard's selection, and pops when it is tapped. The
// button (anchored at the screen's bottom-left corner) is kept over the object's collider, so it follows a
// character that walks.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class WorkshopComponent;

class WorkshopHighlight : public Component {
 public:
  static constexpr float POP_TIME = 0.18f;

  Ref<Entity> button;  // the interface button over the object
  float selectedSwell = 0.06f;
  float popSwell = 0.15f;
  bool followObject = true;

  bool IsSelected() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Pop() { _pop = POP_TIME; }
  void Follow();
  Ref<WorkshopComponent> _object;
  Vec3 _rest{1, 1, 1};
  float _pop = 0;
  float _phase = 0;
};

}  // namespace borvak
