#pragma once

namespace borvak {

// The story graph, the menu's scene loaders and the small scene-flow components.
void RegisterScenesComponents();

}  // namespace borvak
