/*
 * Copies the event system's current selection once, on the first nonzero vertical input; disabling
 * the component re-arms it.
 */
#include "widgets/select_on_input.h"

#include "platform/entity.h"
#include "platform/input.h"
#include "platform/ui/event_system.h"

namespace borvak {

void SelectOnInput::OnFrame() {
  if (Input::VerticalAxis() == 0 || btnSelected) return;
  if (EventSystem* es = eventSystem.Get()) selectedObject = es->Selected();
  btnSelected = true;
}

void SelectOnInput::OnDisable() { btnSelected = false; }

}  // namespace borvak
