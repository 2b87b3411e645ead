#pragma once
// Reads animation controller assets (JSON, format in docs/animation-format.md). Every problem is an
// error value naming the file and the place in it; nothing throws.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/anim_controller.h"

namespace borvak {

// Sprite name → the owner's sprite id; nullopt for a sprite that does not exist (a load error).
using AnimSpriteResolver = std::function<std::optional<int>(std::string_view spriteName)>;
// Whether a sub-machine behaviour type is known; unknown types are a load error.
using AnimBehaviourCheck = std::function<bool(std::string_view type)>;

struct AnimLoadOptions {
  AnimSpriteResolver resolveSprite;     // empty: every sprite name is accepted, with id -1
  AnimBehaviourCheck knowsBehaviour;  // empty: every behaviour type is accepted
};

struct AnimLoadResult {
  bool ok = false;
  std::string error;  // "file: place: problem" when !ok
  std::shared_ptr<const AnimController> controller;
};

class AnimControllerLoader {
 public:
  static AnimLoadResult LoadFile(const std::string& path, const AnimLoadOptions& options = {});
  // sourceName stands for the file in messages.
  static AnimLoadResult Parse(std::string_view text, std::string_view sourceName,
                              const AnimLoadOptions& options = {});
};

}  // namespace borvak
