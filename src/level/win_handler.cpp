/*
 * Keeps its state class-wide, so the static calls need no instance. OnFirstFrame must come first:
 * it gathers the parts and clears the flag that would block the start in a later level.
 */
#include "level/win_handler.h"

#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

bool WinHandler::playing = false;
SequenceParts WinHandler::_parts;

void WinHandler::OnFirstFrame() {
  _parts.Collect(*GetEntity());
  playing = false;
}

void WinHandler::StartSequence() {
  if (playing) return;
  playing = true;
  _parts.Play("MissionComplete");
  _parts.ShowImages(true);
  if (Trace::Enabled()) Trace::Emit("sequence", {{"name", "victory"}});
}

// Leaves `playing` set, so hiding the overlay does not allow a second start.
void WinHandler::Hide() {
  _parts.ShowImages(false);
  _parts.EnableAnims(false);
}

}  // namespace borvak
