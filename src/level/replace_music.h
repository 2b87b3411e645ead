#pragma once
// Gives a story level other music at chosen story positions.
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace borvak {

class ReplaceMusic : public Component {
 public:
  AssetRef<AudioClip> replaceMusic;
  std::vector<int> progressionsToReplace;

  // Whether the clip applies at this story position in this mode.
  bool Applies(bool storyMode, int progression) const;

  void OnFirstFrame() override;

 private:
  static int StoryPosition();
};

}  // namespace borvak
