#pragma once
// A text label laid out in its entity's interface rectangle: '\n' breaks lines, <color=#RRGGBBAA>...</color>
// colours runs, and with wrap on, words move to the next line to fit the rectangle's width.
#include <string>

#include "platform/component.h"
#include "platform/gfx/text_renderer.h"
#include "platform/render/graphic.h"

namespace borvak {

class UiText : public Component, public Graphic {
 public:
  std::string text;
  int fontSize = 24;
  bool bold = false;
  Color color = Color::White();
  TextAlign alignment = TextAlign::LEFT;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::TOP;
  bool wrap = true;
  bool raycastTarget = false;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetText(std::string t) { text = std::move(t); }
  TextStyle Style() const;
  // Opens the face it draws with (when drawing is on): at load, awake or asleep, so that play opens none.
  void OnPrepare() override { OpenFace(); }
  // Lays the current text out in the rectangle's present width and counts the lines it makes.
  int LineCount();
  // Of those lines, how many the rectangle's height shows whole; 0 outside any canvas.
  int FittingLineCount();

 private:
  void OpenFace() const;
};

}  // namespace borvak
