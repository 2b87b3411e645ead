#pragma once
// The scene flow as the folders below scenes/ see it: whether play is story or arcade, where the story
// stands, and the way back to the menu. The scene flow (scenes/scene_graph.h) registers itself; Current() is
// null while there is none.
#include "core/current_link.h"
#include "platform/component.h"

namespace borvak {

class FlowLink {
 public:
  virtual ~FlowLink() = default;
  virtual bool IsStory() const = 0;
  virtual int StoryPosition() const = 0;  // -1 until a save has been read or a story started
  virtual void ReturnToMenu(bool sendAnalytics) = 0;

  static FlowLink* Current() { return CurrentLink<FlowLink>::Get(); }
  static void Register(Component* owner, FlowLink* link) { CurrentLink<FlowLink>::Set(owner, link); }
  static void Unregister(const Component* owner) { CurrentLink<FlowLink>::Clear(owner); }
};

}  // namespace borvak
