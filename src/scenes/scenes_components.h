#pragma once

namespace borvak {

// The story graph, the menu's scene loaders, the small scene-flow components and the screen fade.
void RegisterScenesComponents();

}  // namespace borvak
