/*
 * Deactivates its own entity on the first frame, not at creation.
 */
#include "widgets/quick_disabler.h"

#include "platform/entity.h"

namespace borvak {

void QuickDisabler::OnFirstFrame() { GetEntity()->SetActive(false); }

}  // namespace borvak
