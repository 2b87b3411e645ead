#pragma once
// The raw pointer events of the element it sits on (or of a child's graphic below it), with the finger's screen
// position (origin at the bottom left). A press gives pointerDown; moving past a few pixels starts a drag
// (drag on every move after, wherever the finger is); lifting gives endDrag after a drag, otherwise click
// when the finger is still over the element.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace borvak {

class PointerEvents : public Component {
 public:
  Event<Vec2> pointerDown;
  Event<Vec2> drag;
  Event<Vec2> click;
  Event<Vec2> endDrag;
};

}  // namespace borvak
