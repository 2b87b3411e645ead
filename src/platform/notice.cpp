/*
 * Keeps a single message with the real time at which it expires, and paints it as a box at the
 * foot of the frame. Showing one overwrites both; reading compares the clock with the deadline on
 * each call, so expiry needs no timer or update. Drawing takes its text through that same read.
 */
#include "platform/notice.h"

#include <algorithm>

#include "platform/gfx/renderer.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

namespace {
struct State {
  std::string text;
  double until = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Notice::Show(std::string text) {
  // Must come before the move below, which leaves `text` without its contents.
  Trace::Emit("notice", {{"text", text}});
  S().text = std::move(text);
  S().until = Time::RealTime() + SHOW_SECONDS;
}

const std::string& Notice::Current() {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  const State& s = S();
  return s.text.empty() || Time::RealTime() >= s.until ? none : s.text;
}

void Notice::Clear() { S() = {}; }

void Notice::Draw(Renderer& renderer) {
  const std::string& text = Current();
  if (text.empty()) return;
  TextStyle style;
  style.fontSize = FONT_SIZE;
  style.bold = true;
  style.color = Color::White();
  style.align = TextAlign::CENTER;
  style.verticalAlign = TextVerticalAlign::MIDDLE;
  const int boxWidth = renderer.Width() - 2 * MARGIN;
  const int textWidth = boxWidth - 2 * PADDING;
  const TextLayout layout = renderer.Text().Layout(text, style, textWidth);
  const int textHeight = std::max(layout.height, FONT_SIZE);
  const float boxHeight = static_cast<float>(textHeight + 2 * PADDING);
  // Screen y grows downwards here: with a height of 720, a box 40 high starts at 720 - 12 - 40 =
  // 668.
  const Rect box{static_cast<float>(MARGIN), static_cast<float>(renderer.Height() - MARGIN) - boxHeight,
                 static_cast<float>(boxWidth), boxHeight};
  const OrthoView view = renderer.MakeView({0, 0}, 10);
  renderer.Draw(RectDraw{box, DrawSpace::SCREEN, Color{0.06f, 0.05f, 0.08f, 0.88f}}, view);
  renderer.Draw(RectDraw{box, DrawSpace::SCREEN, Color{1.0f, 0.88f, 0.3f, 1.0f}, false}, view);
  TextDraw label;
  label.text = text;
  label.style = style;
  label.box = {box.x + PADDING, box.y + PADDING, static_cast<float>(textWidth), static_cast<float>(textHeight)};
  renderer.Draw(label, view);
}

}  // namespace borvak
