#pragma once
// One look an arcade character button offers for one level.
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "scenes/scene_graph.h"

namespace borvak {

struct CharacterAnimationController {
  SceneGraph::ArcadeScene level = SceneGraph::ArcadeScene::JUNGLE;
  AssetRef<AnimController> character;
  bool useAdvanceSFX = true;
};

}  // namespace borvak
