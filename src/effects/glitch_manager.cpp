/*
 * Scales the glitch parts of a set of objects by a single intensity. Creation records each part
 * with its authored value, and every later change writes that value times the intensity, so
 * repeated changes do not compound. Level events raise the intensity step by step, while
 * SetMaxGlitch and DisableGlitch set it outright.
 */
#include "effects/glitch_manager.h"

#include <algorithm>
#include <cmath>

#include "core/level_link.h"
#include "platform/trace.h"

namespace borvak {

void GlitchManager::OnCreate() {
  // Entry i of a part list belongs to entry i of its value list, so both are pushed together. One
  // object may add parts of several kinds.
  for (const Ref<Entity>& ref : glitchObjects) {
    Entity* e = ref.Get();
    if (!e) continue;
    if (auto* p = e->GetComponent<ProbSprite>()) {
      _probSprites.emplace_back(p);
      _probSpriteRenderProb.push_back(p->renderProb);
    }
    if (auto* n = e->GetComponent<GlitchNoise>()) {
      _glitchNoises.emplace_back(n);
      _glitchNoisesIntensities.push_back(n->noiseIntensity);
    }
    if (auto* b = e->GetComponent<BoxResample>()) {
      _boxResamples.emplace_back(b);
      _boxResamplesX.push_back(b->resampleX);
      _boxResamplesY.push_back(b->resampleY);
    }
    if (auto* c = e->GetComponent<ChromaAber>()) {
      _chromaAbers.emplace_back(c);
      _chromaAberProps.push_back(c->shaderProperties);
    }
  }
}

// The level lives exactly as long as the scene, so these subscriptions are only dropped with the manager.
void GlitchManager::OnFirstFrame() {
  if (LevelLink* level = LevelLink::Current()) {
    level->waveCompleteEvent.Subscribe(this, &GlitchManager::IncreaseGlitch);
    level->borvakHit.Subscribe(this, &GlitchManager::IncreaseGlitch);
    _level = level;
    // The owner reference tells OnDestroyed whether the level still exists before _level is used.
    _levelOwner = LevelLink::CurrentOwner();
  }
  // The authored values are the full glitch, so they are scaled to nothing until the first step.
  // OnCreate must have read them before this.
  ApplyGlitch(0);
}

void GlitchManager::OnDestroyed() {
  if (_levelOwner) {
    _level->waveCompleteEvent.Unsubscribe(this, &GlitchManager::IncreaseGlitch);
    _level->borvakHit.Unsubscribe(this, &GlitchManager::IncreaseGlitch);
  }
  _levelOwner = nullptr;
  _level = nullptr;
}

void GlitchManager::IncreaseGlitch() {
  _glitchCount += 1;
  // With numGlitches 1 the quotient is infinite: the first step is already the whole glitch.
  _glitchIntensity = std::clamp(_glitchCount / static_cast<float>(numGlitches - 1), 0.0f, 1.0f);
  // With numGlitches 5 and applyPow 2, the third step gives 3 / 4 = 0.75 and applies 0.5625.
  const float applied = std::pow(_glitchIntensity, applyPow);
  ApplyGlitch(applied);
  TraceGlitch(applied);
  // With numGlitches 5 the intensity reaches 1 on the fourth step and the event comes on the
  // fifth, then again on each later step.
  if (_glitchCount >= static_cast<float>(numGlitches)) maxGlitchAttained.Raise();
}

// The given value is applied directly, without the power curve or the clamp, and the step count
// stays as it was.
void GlitchManager::SetMaxGlitch(float glitch) {
  Activate(true);
  _glitchIntensity = 1;
  ApplyGlitch(glitch);
  TraceGlitch(glitch);
}

// The objects stay inactive until SetMaxGlitch, as IncreaseGlitch does not activate them.
void GlitchManager::DisableGlitch() {
  Activate(false);
  _glitchIntensity = 0;
  ApplyGlitch(0);
  TraceGlitch(0);
}

void GlitchManager::Activate(bool active) {
  for (const Ref<Entity>& ref : glitchObjects)
    if (Entity* e = ref.Get()) e->SetActive(active);
}

void GlitchManager::ApplyGlitch(float intensity) {
  // A part that no longer exists is skipped but keeps its place, so the indexes still match.
  for (std::size_t i = 0; i < _probSprites.size(); ++i)
    if (ProbSprite* p = _probSprites[i].Get()) p->renderProb = _probSpriteRenderProb[i] * intensity;
  for (std::size_t i = 0; i < _glitchNoises.size(); ++i)
    if (GlitchNoise* n = _glitchNoises[i].Get()) n->noiseIntensity = _glitchNoisesIntensities[i] * intensity;
  for (std::size_t i = 0; i < _boxResamples.size(); ++i) {
    if (BoxResample* b = _boxResamples[i].Get()) {
      b->resampleX = _boxResamplesX[i] * intensity;
      b->resampleY = _boxResamplesY[i] * intensity;
    }
  }
  for (std::size_t i = 0; i < _chromaAbers.size(); ++i)
    if (ChromaAber* c = _chromaAbers[i].Get()) c->shaderProperties = _chromaAberProps[i].Scaled(intensity);
}

void GlitchManager::TraceGlitch(float applied) const {
  // The traced intensity is the one applied, after the power curve.
  if (Trace::Enabled()) Trace::Emit("glitch", {{"count", static_cast<int>(_glitchCount)}, {"intensity", applied}});
}

}  // namespace borvak
