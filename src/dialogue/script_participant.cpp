/*
 * Keeps a static list of participants from creation to destruction and switches each one's box,
 * portrait and label face. ShowFrame only picks the sprite and records whether the portrait may
 * show; Display applies that record, so it has to run afterwards.
 */
#include "dialogue/script_participant.h"

#include <algorithm>

#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak {

namespace {
std::vector<Ref<ScriptParticipant>>& Live() {
  static std::vector<Ref<ScriptParticipant>> live;
  return live;
}
}  // namespace

void ScriptParticipant::OnCreate() {
  std::erase_if(Live(), [](const Ref<ScriptParticipant>& p) { return !p; });
  Live().emplace_back(this);
}

void ScriptParticipant::OnDestroyed() {
  std::erase_if(Live(), [this](const Ref<ScriptParticipant>& p) { return !p || p.Get() == this; });
}

void ScriptParticipant::SceneParticipants(std::vector<ScriptParticipant*>& out) {
  out.clear();
  for (const Ref<ScriptParticipant>& p : Live())
    if (ScriptParticipant* live = p.Get()) out.push_back(live);
}

void ScriptParticipant::Display(bool display) {
  for (const Ref<Entity>& e : objects)
    if (e) e->SetActive(display);
  // Done after the loop, since the portrait may be among the objects just switched on.
  if (!_frameDisplayActive)
    if (UiImage* f = frame.Get()) f->GetEntity()->SetActive(false);
}

void ScriptParticipant::ShowFrame(int index) {
  // Without frames even a negative index changes nothing. Otherwise a hidden portrait stays hidden
  // until an index within the list arrives: with three frames, 0 to 2.
  if (frames.empty()) return;
  if (index < 0) {
    _frameDisplayActive = false;
  } else if (index < static_cast<int>(frames.size())) {
    if (UiImage* f = frame.Get()) f->SetSprite(frames[static_cast<std::size_t>(index)]);
    _frameDisplayActive = true;
  }
}

void ScriptParticipant::SetFont() {
  if (dialogueFont == DialogueFont::NONE) return;
  for (UiText* t : {nameText.Get(), lineText.Get()})
    if (t) t->bold = dialogueFont == DialogueFont::BOLD;
}

void ScriptParticipant::GetTextElements(UiText*& nameOut, UiText*& textOut) const {
  nameOut = nameText.Get();
  textOut = lineText.Get();
}

std::string ScriptParticipant::ToString() const {
  std::string joined;
  // {"ANN", "BOB"} gives "ANNBOB", in which either name is found.
  for (const std::string& n : names) joined += n;
  return joined;
}

}  // namespace borvak
