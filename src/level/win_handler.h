#pragma once
// Plays the "MissionComplete" animation of every animator under its entity and shows their images, at most once
// per level: `playing` stays set until the next scene's first frame, so its end is reported only after it began.
#include "level/sequence_parts.h"
#include "platform/component.h"

namespace borvak {

class WinHandler : public Component {
 public:
  static bool playing;

  static void StartSequence();
  static void Hide();

  void OnFirstFrame() override;

 private:
  static SequenceParts _parts;
};

}  // namespace borvak
