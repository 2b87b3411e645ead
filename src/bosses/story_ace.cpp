/*
 * Sorts contacts by tag; the count goes up before Event is called, so the first marker is number
 * 1.
 */
#include "bosses/story_ace.h"

#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

void StoryAce::OnContactBegin(Collider& other) {
  const std::string& tag = other.GetEntity()->tag;
  if (tag == "Stop") {
    EndMove();
  } else if (tag == "Event") {
    _eventNum += 1;
    Event(_eventNum);
  }
}

}  // namespace borvak
