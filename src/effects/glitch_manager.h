#pragma once
// The glitch: one intensity scales every glitch object of the scene (flickering sprites, noise overlays,
// box-resample and chromatic-aberration sprites). In a level it rises one step with every won wave and every
// Borvak hit, applied as (count / (numGlitches - 1)) ^ applyPow, and from step numGlitches on every step
// announces that the maximum was reached. Scripts can also set it outright or switch it off.
//
// The scaled values are always the designer's, recorded on creation, times the intensity; the flicker
// probability shows at once, the material values from their component's next creation.
#include <vector>

#include "effects/box_resample.h"
#include "effects/chroma_aber.h"
#include "effects/chroma_aber_props.h"
#include "effects/glitch_noise.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/event.h"
#include "platform/object.h"
#include "widgets/prob_sprite.h"

namespace borvak {

class LevelLink;

class GlitchManager : public Component {
 public:
  int numGlitches = 8;  // the number of times the intensity rises
  float applyPow = 3;   // 0.5 .. 4 in the editor
  std::vector<Ref<Entity>> glitchObjects;

  Event<> maxGlitchAttained;

  void IncreaseGlitch();
  // Shows every glitch object at the given intensity.
  void SetMaxGlitch(float glitch);
  // Hides every glitch object and zeroes every value.
  void DisableGlitch();
  void ApplyGlitch(float intensity);

  float GlitchIntensity() const { return _glitchIntensity; }
  float GlitchCount() const { return _glitchCount; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Activate(bool active);
  void TraceGlitch(float applied) const;

  float _glitchIntensity = 0;
  float _glitchCount = 0;
  LevelLink* _level = nullptr;  // valid while _levelOwner is alive
  Ref<Component> _levelOwner;
  std::vector<Ref<ProbSprite>> _probSprites;
  std::vector<float> _probSpriteRenderProb;
  std::vector<Ref<GlitchNoise>> _glitchNoises;
  std::vector<float> _glitchNoisesIntensities;
  std::vector<Ref<BoxResample>> _boxResamples;
  std::vector<float> _boxResamplesX, _boxResamplesY;
  std::vector<Ref<ChromaAber>> _chromaAbers;
  std::vector<ChromaAberProps> _chromaAberProps;
};

}  // namespace borvak
