#pragma once
// A character that a conversation moves about the stage: the dialogue's "workshop" command shows, hides,
// animates, places and walks it. The hub's characters (workshop/workshop_character.h) are the ones there
// are; the dialogue reaches them through this base, since the workshop is built on top of the dialogue.
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class ScriptedCharacter : public Component {
 public:
  virtual void SetVisibility(bool setTo) = 0;
  virtual void SetAnimation(std::string_view anim) = 0;
  virtual void PlaceAt(Vec2 location) = 0;
  // Abandons a walk under way and walks from where it stands; plays the state on arrival when given.
  virtual void MoveTo(Vec2 dest, std::optional<std::string> animationOnStop) = 0;
};

}  // namespace borvak
