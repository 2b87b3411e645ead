#pragma once
// One costume's look: its animation controller and the name the shop shows.
#include <string>

#include "persistence/definitions.h"
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"

namespace borvak {

struct CostumeEntry {
  Definitions::Costume costume = Definitions::Costume::ACE;
  AssetRef<AnimController> controller;
  std::string name = "ACE";
};

}  // namespace borvak
