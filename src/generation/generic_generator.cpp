/*
 * Switches the generator off on its first frame if it has no template to drop.
 */
#include "generation/generic_generator.h"

namespace borvak {

void GenericGenerator::OnFirstFrame() {
  if (!template_) active = false;
}

}  // namespace borvak
