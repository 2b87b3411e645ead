#pragma once

namespace borvak {
// Registers the asset kinds (sprites, textures, animation controllers, sound clips, text) and the engine's
// presentation components (camera, sprite renderer, image effect).
void RegisterPresentation();
}
