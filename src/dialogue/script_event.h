#pragma once
// A parameterless multicast callback raised by the script commands ("end" in a scene that takes the ending
// over, "RESET_PROGRESS"); whoever runs its own dialogue subscribes.
#include "platform/event.h"

namespace borvak {

class ScriptEvent : public Event<> {};

}  // namespace borvak
