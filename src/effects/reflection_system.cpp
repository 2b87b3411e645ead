/*
 * Sets the texture's height on creation, from the screen size at that moment.
 */
#include "effects/reflection_system.h"

#include "platform/render/screen.h"

namespace borvak {

void ReflectionSystem::OnCreate() {
  const RenderTexture* t = renderTexture.Get();
  if (!t || Screen::Width() <= 0) return;
  // Dividing as floats keeps the fraction: 1080 by 1920 at width 256 gives 455.
  const float height = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()) * static_cast<float>(renderWidth);
  t->SetHeight(static_cast<int>(height));
}

}  // namespace borvak
