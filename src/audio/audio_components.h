#pragma once

namespace borvak {

// The sound service, the menu's music pieces and the volume sliders.
void RegisterAudioComponents();

}  // namespace borvak
