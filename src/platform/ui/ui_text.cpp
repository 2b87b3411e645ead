/*
 * Gathers a label's fields into a text style and counts lines by laying the text out in the width
 * its entity has on the canvas at that moment.
 */
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "platform/entity.h"
#include "platform/gfx/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

TextStyle UiText::Style() const {
  TextStyle s;
  s.fontSize = fontSize;
  s.bold = bold;
  s.color = color;
  s.align = alignment;
  s.verticalAlign = verticalAlignment;
  s.wrap = wrap;
  return s;
}

void UiText::OpenFace() const {
  if (Screen::DrawingEnabled()) Screen::GetRenderer().Text().OpenFace(Style());
}

int UiText::LineCount() {
  Rect r;
  int width = 0;
  // Outside a canvas the width stays 0 and the lines are still counted, whereas FittingLineCount
  // returns 0 there.
  if (GetEntity() && UiRect::ContentRect(GetEntity(), r)) width = static_cast<int>(std::lround(r.w));
  return TextRenderer::Shared().LineCount(text, Style(), width);
}

int UiText::FittingLineCount() {
  Rect r;
  if (!GetEntity() || !UiRect::ContentRect(GetEntity(), r)) return 0;
  const TextLayout layout = TextRenderer::Shared().Layout(text, Style(), static_cast<int>(std::lround(r.w)));
  if (!layout.ok || layout.lineHeight <= 0) return 0;
  // Rounds down so that a row cut off at the bottom does not count: a height of 100 with lines of
  // 30 gives 3.
  const int rows = static_cast<int>(std::floor(r.h / static_cast<float>(layout.lineHeight)));
  return std::clamp(rows, 0, static_cast<int>(layout.lines.size()));
}

}  // namespace borvak
