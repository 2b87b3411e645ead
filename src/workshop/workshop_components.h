#pragma once

namespace borvak {
// Registers the components of the workshop and the costumes.
void RegisterWorkshopComponents();
}
