/*
 * Emits the step with the active scene's name, which is looked up only while tracing is on.
 */
#include "scenes/cutscene_trace.h"

#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

void TraceCutsceneStep(std::string_view step) {
  if (Trace::Enabled()) Trace::Emit("cutscene", {{"scene", World::Get().ActiveSceneName()}, {"step", step}});
}

}  // namespace borvak
