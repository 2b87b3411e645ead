#include "persistence/reset_options.h"

#include "persistence/options_manager.h"

namespace borvak {

void ResetOptions::OnCreate() {
  OptionsManager::ResetArcadeOptions();
  // ArcadeLoader::Reset() follows here once the story graph's arcade loader exists.
}

}  // namespace borvak
