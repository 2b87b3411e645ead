#pragma once
// The dialogue-script runtime: a component that holds loaded scripts (docs/dialogue-format.md), runs one
// from a named node, and hands its presenter (a DialoguePresenter on the same entity) one line, one option
// set or one command at a time. Commands go to handlers registered by name; a command nobody handles goes to
// the presenter. A script that does not parse, a start node or jump target that does not exist, or a
// presenter that has gone ends the dialogue: the message goes to the log and the trace, and `failed` is
// raised, so the game can end the scene instead of leaving the player in a frozen one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/dialogue/dialogue_script.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/text_asset.h"

namespace borvak {

class DialoguePresenter;
struct DialogueCommand;

class DialogueRunner : public Component {
 public:
  using CommandHandler = std::function<void(const DialogueCommand& command)>;

  std::string startNode = "Start";
  std::vector<AssetRef<TextAsset>> scripts;  // loaded on creation

  // Raised with the message when a dialogue cannot start or go on.
  Event<const std::string&> failed;

  // Parses and adds a script; false (with the error logged and traced) when it does not parse or names a
  // node that a loaded script already has.
  bool AddScript(const TextAsset& asset);
  bool AddScript(std::string_view text, std::string_view name, std::string_view file);
  // Stops a running dialogue and forgets every loaded script.
  void Clear();
  // Stops a running dialogue first. False when the node does not exist (the dialogue fails).
  bool StartDialogue(std::string_view node);
  void StartDialogueAtStartNode() { StartDialogue(startNode); }
  void StartDialogueNamed(std::string node) { StartDialogue(node); }  // for bindings
  void Stop();
  bool IsDialogueRunning() const { return _running; }
  const std::string& CurrentNode() const { return _node; }

  // A handler belongs to `owner` and is passed over once the owner is gone.
  void AddCommandHandler(std::string name, Component* owner, CommandHandler handler);
  void RemoveCommandHandlers(const Component* owner);
  bool HasCommandHandler(std::string_view name) const { return FindHandler(name) != nullptr; }

  const std::vector<std::shared_ptr<const DialogueScript>>& LoadedScripts() const { return _scripts; }
  // The node of that name in any loaded script, with the script that holds it.
  const DialogueNode* FindNode(std::string_view node, const DialogueScript** script = nullptr) const;

  void OnCreate() override;
  void OnDisable() override;

 private:
  struct Handler {
    std::string name;
    Ref<Component> owner;
    CommandHandler run;
  };
  enum class EndReason { COMPLETE, STOPPED, ERROR };

  Routine Run(std::shared_ptr<const DialogueScript> script, const DialogueNode* node, std::uint64_t serial);
  Component* Presenter(DialoguePresenter** presenter) const;
  const Handler* FindHandler(std::string_view name) const;
  bool Choose(std::uint64_t serial, int index, int count);
  void StopStep();
  void End(EndReason reason);
  void Fail(const std::string& message);

  std::vector<std::shared_ptr<const DialogueScript>> _scripts;
  std::vector<std::string> _loadErrors;
  std::vector<Handler> _handlers;
  bool _running = false;
  std::string _node;
  std::uint64_t _serial = 0;  // one a dialogue: a routine or chooser of an older one sees it has ended
  RoutineHandle _run;
  RoutineHandle _step;  // the presenter's routine now running
  int _chosen = -1;
};

}  // namespace borvak
