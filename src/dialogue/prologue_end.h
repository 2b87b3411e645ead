#pragma once
// The end of the prologue, started by the conversation's "prologue" command: a white fade, the teleport
// animation (the white vanishes at once, everything else goes quiet and the teleport is heard), the crash,
// then the closing lines one after the other, each revealed letter by letter (spaces too) over the black
// picture that replaces the animation, then the logo with the title track, and the story moves on.
//
// Every step is its own call by name after its delay in scaled time, so the steps overlap as their delays
// say; the letters come in unscaled time. A CutsceneSkip on the same entity is switched on with the ending:
// until then a tap belongs to the conversation.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class GlitchManager;
class ScreenFitSprite;
class SignaledAnimation;
class Transition;
class UiText;

class PrologueEnd : public Component {
 public:
  float fadeToWhiteDelay = 0.5f;
  float teleAnimationDelay = 1.5f;
  float crashAudioDelay = 1.75f;
  float textStartDelay = 2.0f;
  float intertextDelay = 0.5f;
  float aftertextAddDelay = 0.5f;
  float logoTime = 1.25f;
  bool upperCase = false;
  float letterTime = 0;
  std::vector<std::string> textLines;
  Ref<Transition> transition;
  AssetRef<AudioClip> teleSound;
  Ref<SignaledAnimation> teleAnimation;
  AssetRef<AudioClip> planeCrashSound;
  Ref<ScreenFitSprite> sfs;
  Ref<UiText> scrollText;
  AssetRef<Sprite> black;
  AssetRef<AudioClip> titleTrack;  // optional
  Ref<Entity> logoDisplay;
  Ref<GlitchManager> glitchManager;  // optional

  void TriggerPrologueEnding();
  void PerformFadeToWhite();
  void PerformTeleAnimation();
  void ReplaceTeleAnimation();
  void PerformCrashAudio();
  void PerformTextScroll();
  void PerformLogoDisplay();
  void EndScene();
  // The skip: whatever is still to come is dropped and the story moves on as EndScene does.
  void SkipToEnd();

  // The line with its first `index` bytes shown and the rest transparent; lives until the next call.
  const std::string& ConstructPartiallyRevealed(int index, std::string_view text);
  int CurrentTextLine() const { return _currTextLine; }
  bool Triggered() const { return _triggered; }

 private:
  Routine AppearingText(Ref<UiText> textbox, std::string text);

  int _currTextLine = 0;
  bool _triggered = false;
  std::string _sb;
};

}  // namespace borvak
