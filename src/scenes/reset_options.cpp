/*
 * Resets the arcade choices in both places that hold them, so that neither keeps a choice the
 * other has dropped.
 */
#include "scenes/reset_options.h"

#include "persistence/options_manager.h"
#include "scenes/arcade_loader.h"

namespace borvak {

void ResetOptions::OnCreate() {
  OptionsManager::ResetArcadeOptions();
  ArcadeLoader::Reset();
}

}  // namespace borvak
