#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/entity.h"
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

int UiText::LineCount() {
  Rect r;
  int width = 0;
  if (GetEntity() && UiRect::ContentRect(GetEntity(), r)) width = static_cast<int>(std::lround(r.w));
  return TextRenderer::Shared().LineCount(text, Style(), width);
}

}  // namespace borvak
