#include "effects/reduced_motion_option.h"

#include <cstdio>
#include <string>

#include "effects/reduced_motion.h"

namespace borvak {

void ReducedMotionOption::OnFirstFrame() { UpdateReducedMotionText(); }

void ReducedMotionOption::UpdateReducedMotionText() {
  const bool on = ReducedMotion::Enabled();
  if (UiText* t = reducedMotionText.Get()) t->SetText(std::string(BASE_TEXT) + (on ? "ON" : "OFF"));
  if (UiImage* i = reducedMotionImage.Get())
    if (const AssetRef<Sprite>& s = on ? onSprite : offSprite) i->SetSprite(s);
}

// The new state holds for this run even when the settings file cannot be written; the player hears of
// nothing, the terminal does.
void ReducedMotionOption::ReducedMotionClick() {
  std::string error;
  if (!ReducedMotion::Set(!ReducedMotion::Enabled(), error)) std::fprintf(stderr, "borvak: %s\n", error.c_str());
  UpdateReducedMotionText();
}

}  // namespace borvak
