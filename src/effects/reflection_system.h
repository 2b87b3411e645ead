#pragma once
// Gives a render texture the screen's shape at a fixed width: its height becomes screen height / screen
// width x `renderWidth`, truncated.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/render/render_texture.h"

namespace borvak {

class ReflectionSystem : public Component {
 public:
  AssetRef<RenderTexture> renderTexture;
  int renderWidth = 256;  // used to size the texture

  void OnCreate() override;
};

}  // namespace borvak
