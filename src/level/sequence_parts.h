#pragma once
// What the sequence overlays share: every animator and interface image of an entity and its children,
// gathered once so that a sequence can be shown and hidden as one.
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/object.h"
#include "platform/ui/ui_image.h"

namespace borvak {

class Entity;

struct SequenceParts {
  std::vector<Ref<Animator>> anims;
  std::vector<Ref<UiImage>> imgs;

  // Collects and hides the images, as the overlays start hidden.
  void Collect(Entity& root);
  void Play(std::string_view state);  // enables every animator and plays the state from the start
  void ShowImages(bool show);
  void EnableAnims(bool enable);
};

}  // namespace borvak
