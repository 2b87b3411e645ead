#pragma once
// What the dialogue-script runtime needs of the game: a component on the runner's entity that presents one
// step at a time as a timed routine of its own. The runner waits until each routine has ended before it
// takes the next step, so a presenter paces the dialogue simply by not returning yet.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/routine.h"

namespace borvak {

struct DialogueLine {
  std::string_view text;    // as written in the script, "Speaker(frame): text"
  std::string_view script;  // the script's name
  int line = 0;             // its line in the script file
};

struct DialogueCommand {
  std::string_view name;
  std::string_view arg;  // the one argument word; empty when there is none
  std::string_view script;
  int line = 0;
};

// Takes the index of the chosen option (0 for the first). False when the index is not one of the options
// on offer, or a choice has already been made: the offer then stands.
using DialogueOptionChooser = std::function<bool(int index)>;

class DialoguePresenter {
 public:
  virtual ~DialoguePresenter() = default;
  // The views stay valid until the routine ends: the runner keeps its script for as long.
  virtual Routine RunLine(DialogueLine line) = 0;
  virtual Routine RunOptions(std::span<const std::string> options, DialogueOptionChooser chooser) = 0;
  // Only commands that no handler took come here.
  virtual Routine RunCommand(DialogueCommand command) = 0;
  // The dialogue was stopped while one of the routines above ran; that routine has been stopped.
  virtual void DialogueStopped() {}
};

}  // namespace borvak
