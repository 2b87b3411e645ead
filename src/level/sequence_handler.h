#pragma once
// The end-of-level overlays, the loss (GameOverHandler, the "gameover" animation) and the victory
// (WinHandler, "MissionComplete"): each plays its animation on every animator under its entity and shows their
// images, at most once per level. `playing` stays set until the next scene's first frame, so the end of the
// overlay is reported only after it began. The state is class-wide: the level starts and hides an overlay
// by its kind.
#include "level/sequence_parts.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

enum class EndSequence { GAME_OVER, VICTORY };

template <EndSequence KIND>
class SequenceHandler : public Component {
 public:
  static constexpr const char* ANIMATION = KIND == EndSequence::GAME_OVER ? "gameover" : "MissionComplete";
  static constexpr const char* TRACE_NAME = KIND == EndSequence::GAME_OVER ? "game_over" : "victory";
  static inline bool playing = false;

  static void StartSequence() {
    if (playing) return;
    playing = true;
    _parts.Play(ANIMATION);
    _parts.ShowImages(true);
    if (Trace::Enabled()) Trace::Emit("sequence", {{"name", TRACE_NAME}});
  }
  static void Hide() {
    _parts.ShowImages(false);
    _parts.EnableAnims(false);
  }
  void OnFirstFrame() override {
    _parts.Collect(*GetEntity());
    playing = false;
  }

 private:
  static inline SequenceParts _parts;
};

using GameOverHandler = SequenceHandler<EndSequence::GAME_OVER>;
using WinHandler = SequenceHandler<EndSequence::VICTORY>;

}  // namespace borvak
