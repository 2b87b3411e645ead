/*
 * Drives a group of animators and images as one unit. Collect has to run first, because the other
 * calls only loop over the lists it fills; entries that no longer resolve are skipped.
 */
#include "level/sequence_parts.h"

#include "platform/entity.h"

namespace borvak {

void SequenceParts::Collect(Entity& root) {
  // Emptied first, so a holder that outlives its scene can collect again without keeping old
  // entries.
  anims.clear();
  imgs.clear();
  std::vector<Animator*> a;
  root.GetComponentsInChildren(a, true);
  for (Animator* x : a) anims.emplace_back(x);
  std::vector<UiImage*> i;
  root.GetComponentsInChildren(i, true);
  for (UiImage* x : i) {
    x->SetEnabled(false);
    imgs.emplace_back(x);
  }
}

void SequenceParts::Play(std::string_view state) {
  for (const Ref<Animator>& r : anims)
    if (Animator* a = r.Get()) {
      a->SetEnabled(true);
      a->Play(state, -1, 0);
    }
}

void SequenceParts::ShowImages(bool show) {
  for (const Ref<UiImage>& r : imgs)
    if (UiImage* i = r.Get()) i->SetEnabled(show);
}

void SequenceParts::EnableAnims(bool enable) {
  for (const Ref<Animator>& r : anims)
    if (Animator* a = r.Get()) a->SetEnabled(enable);
}

}  // namespace borvak
