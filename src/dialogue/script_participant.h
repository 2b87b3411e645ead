#pragma once
// One speaker of a dialogue scene: the names scripts address it by, its portrait frames, everything shown
// while it talks (text box, portrait, name plate), its two labels and its talk sound.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class UiImage;
class UiText;

// The face both labels take while this speaker talks; NONE leaves the labels as the scene made them.
enum class DialogueFont { NONE = 0, REGULAR = 1, BOLD = 2 };

class ScriptParticipant : public Component {
 public:
  std::vector<std::string> names;
  std::vector<AssetRef<Sprite>> frames;
  std::vector<Ref<Entity>> objects;
  Ref<UiText> nameText;
  Ref<UiImage> frame;  // the portrait image, optional
  Ref<UiText> lineText;
  AssetRef<AudioClip> dialogueSound;  // optional
  DialogueFont dialogueFont = DialogueFont::NONE;

  void Display(bool display);
  // A negative index hides the portrait from now on; one past the frames changes nothing.
  void ShowFrame(int index);
  void SetFont();
  const AssetRef<AudioClip>& GetDialogueSound() const { return dialogueSound; }
  void GetTextElements(UiText*& nameOut, UiText*& textOut) const;
  // All names joined in list order with no separator: what a speaker key is looked up in.
  std::string ToString() const;
  bool FrameDisplayActive() const { return _frameDisplayActive; }

  // Every participant of the scene, in the order they were created; for presenters given no list.
  static void SceneParticipants(std::vector<ScriptParticipant*>& out);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  bool _frameDisplayActive = true;
};

}  // namespace borvak
