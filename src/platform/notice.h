#pragma once
// A short message to the player over everything on the screen, for a few seconds of real time, whatever
// scene is up: what the player must know and no scene is built to show (a save that could not be written or
// read). One at a time; a newer one replaces the one showing. The program draws it over every finished frame
// (after the fade), and the trace records each as `notice`. Main thread only.
#include <string>

namespace borvak {

class Renderer;

class Notice {
 public:
  static constexpr double SHOW_SECONDS = 8;
  static constexpr int FONT_SIZE = 20;
  static constexpr int MARGIN = 12;   // pixels from the screen's sides and foot to the box
  static constexpr int PADDING = 10;  // pixels from the box to its text

  static void Show(std::string text);
  // The text showing now; empty when none is.
  static const std::string& Current();
  // Into the finished frame: a dark, outlined box across the foot of the screen holding the text.
  static void Draw(Renderer& renderer);
  static void Clear();
};

}  // namespace borvak
