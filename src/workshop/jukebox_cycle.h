#pragma once
// The hub's jukebox. On arrival it plays the saved song; a tap stops it (the animation freezes), the next tap
// plays the same song again and saves its index, and each later start plays the next song, wrapping round,
// so the song started last is the one saved. A saved index the list does not reach starts at the first song;
// with no songs it plays nothing.
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "workshop/workshop_component.h"

namespace borvak {

class Animator;
class SpriteRenderer;

class JukeboxCycle : public WorkshopComponent {
 public:
  std::vector<AssetRef<AudioClip>> jukeSongs;  // "List of songs to cycle through"
  AssetRef<AudioClip> jukeSongStartSound;      // "Sound plays when starting a juke song"
  AssetRef<AudioClip> jukeSongStopSound;       // "Sound plays when stopping a juke song"

  void TapReceived() override;
  void IncrementJukeIndex();
  bool IsPlaying() const { return _isPlaying; }
  int JukeIndex() const { return _jukeIndex; }

  void OnFirstFrame() override;

 private:
  void PlaySong();

  bool _isPlaying = true;
  int _jukeIndex = 0;
  Ref<SpriteRenderer> _sr;
  Ref<Animator> _anim;
};

}  // namespace borvak
