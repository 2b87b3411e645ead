/*
 * Shows and hides the wave banner through static calls that need the instance registered by
 * OnFirstFrame and do nothing before it. With useChildren on, the shared parts are played and
 * hidden together; otherwise StartSequence picks one override by wave number and remembers it for
 * Hide.
 */
#include "level/wave_clear.h"

#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

Ref<WaveClear> WaveClear::_us;
SequenceParts WaveClear::_parts;

void WaveClear::OnFirstFrame() {
  _parts.Collect(*GetEntity());
  _us = this;
}

void WaveClear::StartSequence(int wave, bool /*isPerfectWave*/) {
  WaveClear* us = _us.Get();
  if (!us) return;
  if (us->useChildren) {
    _parts.Play("WaveComplete");
    _parts.ShowImages(true);
  } else {
    // Waves count from 1, the list from 0: wave 3 uses overrides[2]. A wave without an entry shows
    // no banner and emits no trace.
    const int index = wave - 1;
    if (index < 0 || index >= static_cast<int>(us->overrides.size())) return;
    Entity* e = us->overrides[static_cast<std::size_t>(index)].Get();
    Animator* anim = e ? e->GetComponent<Animator>() : nullptr;
    UiImage* img = e ? e->GetComponent<UiImage>() : nullptr;
    // Both components are checked before either is touched, so a banner is never half shown.
    if (!anim || !img) return;
    anim->SetEnabled(true);
    anim->Play("WaveComplete", -1, 0);
    img->SetEnabled(true);
    us->_dispIndex = index;
  }
  if (Trace::Enabled()) Trace::Emit("sequence", {{"name", "wave_clear"}});
}

void WaveClear::Hide() {
  WaveClear* us = _us.Get();
  if (!us) return;
  if (us->useChildren) {
    _parts.ShowImages(false);
    _parts.EnableAnims(false);
    return;
  }
  // Still -1 if no override has been shown, in which case there is nothing to hide.
  const int index = us->_dispIndex;
  if (index < 0 || index >= static_cast<int>(us->overrides.size())) return;
  if (Entity* e = us->overrides[static_cast<std::size_t>(index)].Get()) {
    if (Animator* anim = e->GetComponent<Animator>()) anim->SetEnabled(false);
    if (UiImage* img = e->GetComponent<UiImage>()) img->SetEnabled(false);
  }
}

}  // namespace borvak
