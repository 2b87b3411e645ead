/*
 * Makes the dialogue runner known to the registry by text name, with its start node and script
 * list as fields and starting, stopping and clearing as operations.
 */
#include "platform/dialogue/dialogue_registration.h"

#include "platform/dialogue/dialogue_runner.h"
#include "platform/registry.h"

namespace borvak {

void RegisterDialogueRuntime() {
  Registry::Get()
      .Component<DialogueRunner>("DialogueRunner")
      .Field("startNode", &DialogueRunner::startNode)
      .Field("scripts", &DialogueRunner::scripts)
      .Op("StartDialogue", &DialogueRunner::StartDialogueNamed)
      .Op("StartAtStartNode", &DialogueRunner::StartDialogueAtStartNode)
      .Op("Stop", &DialogueRunner::Stop)
      .Op("Clear", &DialogueRunner::Clear);
}

}  // namespace borvak
