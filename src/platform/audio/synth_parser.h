#pragma once
// Reads synthesis descriptions (JSON, format in docs/audio-format.md). Every problem is an error value
// naming the file and the place: line and column for broken JSON, the field path for a bad value, and the
// column inside a note sequence. Unknown fields are errors too, so a misspelt "atack" is not silently lost.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth_description.h"

namespace borvak {

struct SynthParseResult {
  bool ok = false;
  std::string error;  // "file: place: problem" when !ok
  SynthDescription description;
};

struct NoteParseResult {
  bool ok = false;
  std::string error;  // "column N: problem" when !ok
  std::vector<SynthNote> notes;
  double lengthBeats = 0.0;
};

class SynthParser {
 public:
  static SynthParseResult LoadFile(const std::string& path);
  // sourceName stands for the file in messages.
  static SynthParseResult Parse(std::string_view text, std::string_view sourceName);
  // One note sequence, e.g. "C4 8, E4 8, [G4 16, - 16] x2, - 4"; startBeats offsets every note.
  static NoteParseResult ParseNotes(std::string_view text, double startBeats = 0.0);
  // "A4" → 440, "C#5", "Eb3"; octaves 0..10. Returns 0 for anything else.
  static double NoteFrequency(std::string_view name);
};

}  // namespace borvak
