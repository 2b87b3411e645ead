/*
 * Sets the shared switch on enable and its opposite on disable; no earlier value is restored, so
 * the last activator to run decides.
 */
#include "workshop/workshop_activator.h"

#include "workshop/workshop_component.h"

namespace borvak {

void WorkshopActivator::OnEnable() { WorkshopComponent::ComponentsActive = enableActive; }

void WorkshopActivator::OnDisable() { WorkshopComponent::ComponentsActive = !enableActive; }

}  // namespace borvak
