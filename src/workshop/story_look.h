#pragma once
// The look the player wears in the story's levels, chosen in the workshop's shop among the owned looks. It
// is a setting of this machine, not part of the save record: the settings file's "storyLook" holds the
// costume's name (docs/settings.md). A name that is no costume is reported once and counts as no choice.
#include <string>

#include "persistence/definitions.h"

namespace borvak {

class StoryLook {
 public:
  static constexpr const char* SETTING = "storyLook";

  // False when nothing has been chosen.
  static bool Chosen(Definitions::Costume& costume);
  // Chosen for this run even when the file cannot be written; false then, with the reason.
  static bool Choose(Definitions::Costume costume, std::string& error);
};

}  // namespace borvak
