/*
 * Plays one dialogue at a time: StartDialogue finds a node among the loaded scripts and starts the
 * coroutine Run, which walks the node's steps by index and waits for the presenter's routine on a
 * line, an option set or a command without a handler. A choice comes back through Choose, which
 * only stores it; Run acts on it after the wait. The serial number moves on at each start and each
 * end, so the coroutine and the choosers of an ended dialogue can tell that they are out of date.
 * Stopping, failing and completing close a running dialogue through End.
 */
#include "platform/dialogue/dialogue_runner.h"

#include <cstdio>

#include "platform/dialogue/dialogue_presenter.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

namespace {

void Report(const std::string& message, std::string_view script) {
  std::fprintf(stderr, "dialogue: %s\n", message.c_str());
  if (Trace::Enabled()) {
    nlohmann::json fields = {{"message", message}};
    if (!script.empty()) fields["script"] = script;
    Trace::Emit("dialogue_error", fields);
  }
}

bool StepRunning(RoutineHandle h) { return h && World::Get().Routines().IsRunning(h); }

}  // namespace

// Empty references are skipped, and a script that fails to load does not keep the later ones from
// loading.
void DialogueRunner::OnCreate() {
  for (const AssetRef<TextAsset>& s : scripts)
    if (s) AddScript(*s);
}

void DialogueRunner::OnDisable() { Stop(); }

bool DialogueRunner::AddScript(const TextAsset& asset) { return AddScript(asset.text, asset.name, asset.file); }

bool DialogueRunner::AddScript(std::string_view text, std::string_view name, std::string_view file) {
  DialogueParseResult parsed = ParseDialogueScript(text, name, file);
  if (parsed.ok) {
    // The parser has ruled out duplicates within this script; this loop rules them out against the
    // scripts loaded before. One clash rejects the whole script, so a node name has a single
    // holder and FindNode does not depend on load order.
    for (const DialogueNode& n : parsed.script->nodes) {
      const DialogueScript* holder = nullptr;
      if (FindNode(n.name, &holder)) {
        parsed.ok = false;
        parsed.error = std::string(file) + ":" + std::to_string(n.line) + ": the node '" + n.name +
                       "' is already loaded from " + holder->file;
        break;
      }
    }
  }
  if (!parsed.ok) {
    _loadErrors.push_back(parsed.error);
    Report(parsed.error, name);
    return false;
  }
  _scripts.push_back(std::move(parsed.script));
  return true;
}

void DialogueRunner::Clear() {
  Stop();
  _scripts.clear();
  _loadErrors.clear();
}

// The returned node lives inside its script, so a caller that keeps it must also keep a shared
// pointer to that script. When nothing is found, `script` is left as it was.
const DialogueNode* DialogueRunner::FindNode(std::string_view node, const DialogueScript** script) const {
  for (const auto& s : _scripts)
    if (const DialogueNode* n = s->FindNode(node)) {
      if (script) *script = s.get();
      return n;
    }
  return nullptr;
}

bool DialogueRunner::StartDialogue(std::string_view node) {
  // The earlier dialogue ends even when the new node turns out not to exist.
  Stop();
  const DialogueScript* holder = nullptr;
  const DialogueNode* start = FindNode(node, &holder);
  if (!start) {
    std::string why = "no loaded script has a node named '" + std::string(node) + "'";
    if (_scripts.empty()) why += " (no script is loaded)";
    // A node may be missing because its script failed to load, so the load errors go into the
    // message too.
    for (const std::string& e : _loadErrors) why += "; " + e;
    Fail(why);
    return false;
  }
  // Run needs a share in the script, not just the raw pointer: Clear() empties the list while a
  // dialogue may still hold its node and steps.
  std::shared_ptr<const DialogueScript> script;
  for (const auto& s : _scripts)
    if (s.get() == holder) script = s;
  _running = true;
  _node = start->name;
  // From 0, a first start gives 1, its end 2 and the next start 3, so no two dialogues share a
  // serial.
  const std::uint64_t serial = ++_serial;
  if (Trace::Enabled()) Trace::Emit("dialogue_start", {{"script", script->name}, {"node", _node}});
  _run = StartRoutine(Run(std::move(script), start, serial));
  return true;
}

void DialogueRunner::Stop() {
  if (!_running) return;
  StopStep();
  StopRoutine(_run);
  _run = {};
  End(EndReason::STOPPED);
}

// The presenter hears of the stop only if its routine was still running, and only after that
// routine has been stopped.
void DialogueRunner::StopStep() {
  if (!StepRunning(_step)) return;
  DialoguePresenter* presenter = nullptr;
  if (Component* c = Presenter(&presenter)) {
    c->StopRoutine(_step);
    presenter->DialogueStopped();
  }
  _step = {};
}

void DialogueRunner::End(EndReason reason) {
  _running = false;
  // From here Choose refuses a chooser that belongs to the dialogue just ended. The node name
  // stays, for the trace below and for CurrentNode().
  ++_serial;
  if (Trace::Enabled()) {
    const char* why = reason == EndReason::COMPLETE ? "complete" : reason == EndReason::STOPPED ? "stopped" : "error";
    Trace::Emit("dialogue_end", {{"node", _node}, {"reason", why}});
  }
}

void DialogueRunner::Fail(const std::string& message) {
  Report(message, {});
  if (_running) {
    StopStep();
    End(EndReason::ERROR);
  }
  // Raised last, when the runner is already idle, so a listener may start another dialogue from
  // here.
  failed.Raise(message);
}

// Gives the same object twice, as the component that can start routines and as the presenter
// interface. Run asks again for each step that needs it, so a different component can take over
// between steps.
Component* DialogueRunner::Presenter(DialoguePresenter** presenter) const {
  if (Entity* e = GetEntity())
    for (const auto& c : e->Components())
      if (auto* p = FastCast<DialoguePresenter>(c.get()); p && c->IsActiveAndEnabled()) {
        *presenter = p;
        return c.get();
      }
  return nullptr;
}

// Names may repeat: FindHandler takes the first entry whose owner is still alive, so an earlier
// handler hides a later one.
void DialogueRunner::AddCommandHandler(std::string name, Component* owner, CommandHandler handler) {
  _handlers.push_back({std::move(name), owner, std::move(handler)});
}

// Entries whose owner is already gone are swept out as well.
void DialogueRunner::RemoveCommandHandlers(const Component* owner) {
  std::erase_if(_handlers, [owner](const Handler& h) { return h.owner.Get() == owner || !h.owner; });
}

const DialogueRunner::Handler* DialogueRunner::FindHandler(std::string_view name) const {
  for (const Handler& h : _handlers)
    if (h.name == name && h.owner) return &h;
  return nullptr;
}

// With three options only 0, 1 and 2 pass. A `_chosen` of 0 or more means the choice has been
// made, and it is not replaced.
bool DialogueRunner::Choose(std::uint64_t serial, int index, int count) {
  if (serial != _serial || !_running || _chosen >= 0 || index < 0 || index >= count) return false;
  _chosen = index;
  if (Trace::Enabled()) Trace::Emit("dialogue_choice", {{"index", index}});
  return true;
}

// Each step that waits hands the presenter a routine of its own and waits for it to end. Stop() or a new
// start (possibly from inside a command handler called here) moves the serial on: the routine then ends at
// its next look at it, before it touches anything.
Routine DialogueRunner::Run(std::shared_ptr<const DialogueScript> script, const DialogueNode* node,
                            std::uint64_t serial) {
  std::size_t at = 0;
  while (serial == _serial) {
    // An index equal to the number of steps is a normal end; a GOTO after the last option set
    // leads there.
    if (at >= node->steps.size()) {
      End(EndReason::COMPLETE);
      co_return;
    }
    const DialogueStep& step = node->steps[at];
    if (step.kind == DialogueStep::Kind::GOTO) {
      at = static_cast<std::size_t>(step.target);
      continue;
    }
    if (step.kind == DialogueStep::Kind::JUMP) {
      const DialogueScript* holder = nullptr;
      // Jumps are resolved when they are reached, over all loaded scripts, so the target may be in
      // a script added after this one.
      const DialogueNode* next = FindNode(step.text, &holder);
      if (!next) {
        Fail(script->file + ":" + std::to_string(step.line) + ": the jump goes to '" + step.text +
             "', a node no loaded script has");
        co_return;
      }
      // Taking over the new script may release the old one, so `step` must not be used after this.
      for (const auto& s : _scripts)
        if (s.get() == holder) script = s;
      node = next;
      _node = node->name;
      at = 0;
      continue;
    }
    if (step.kind == DialogueStep::Kind::COMMAND) {
      if (Trace::Enabled()) Trace::Emit("script_command", {{"name", step.text}, {"arg", step.arg}});
      // A handled command runs to its end right here without a wait. Without a handler it falls
      // through to the presenter like a line.
      if (const Handler* h = FindHandler(step.text)) {
        const CommandHandler run = h->run;  // the handler may change the list
        run(DialogueCommand{step.text, step.arg, script->name, step.line});
        ++at;
        continue;
      }
    }
    DialoguePresenter* presenter = nullptr;
    Component* owner = Presenter(&presenter);
    if (!owner) {
      Fail(script->file + ":" + std::to_string(step.line) + ": the dialogue has no working presenter on '" +
           GetEntity()->name + "'");
      co_return;
    }
    // Stays null for lines and commands, which is how the code after the wait knows whether a
    // choice is due.
    const DialogueOptionSet* offer = nullptr;
    if (step.kind == DialogueStep::Kind::LINE) {
      _step = owner->StartRoutine(presenter->RunLine({step.text, script->name, step.line}));
    } else if (step.kind == DialogueStep::Kind::COMMAND) {
      _step = owner->StartRoutine(presenter->RunCommand({step.text, step.arg, script->name, step.line}));
    } else {
      offer = &node->optionSets[static_cast<std::size_t>(step.target)];
      const int count = static_cast<int>(offer->texts.size());
      if (Trace::Enabled()) Trace::Emit("dialogue_options", {{"options", offer->texts}});
      // Must come before the routine starts, since Choose refuses everything while an earlier
      // choice is still stored.
      _chosen = -1;
      _step = owner->StartRoutine(presenter->RunOptions(
          offer->texts, [self = Ref<DialogueRunner>(this), serial, count](int index) {
            DialogueRunner* r = self.Get();
            return r && r->Choose(serial, index, count);
          }));
    }
    co_await WaitUntil{[this] { return !StepRunning(_step); }};
    // Checked before `_step` is cleared, because by now that handle may belong to a newer
    // dialogue.
    if (serial != _serial) co_return;
    _step = {};
    if (!offer) {
      ++at;
    } else if (_chosen >= 0) {
      // Branches hold step indices: with branches 1 and 3, choosing option 1 goes on at step 3.
      at = static_cast<std::size_t>(offer->branches[static_cast<std::size_t>(_chosen)]);
    } else {
      Fail(script->file + ":" + std::to_string(step.line) + ": the options ended without a choice");
      co_return;
    }
  }
}

}  // namespace borvak
