/*
 * Turns taps into stopping and starting the hub's music. _jukeIndex is the song the next start
 * will play, and _isPlaying picks which half of the toggle a tap runs. A start saves the index,
 * plays the song and only then advances, so the record keeps the song being heard and not the one
 * after it.
 */
#include "workshop/jukebox_cycle.h"

#include "audio/sound_manager.h"
#include "core/effect_link.h"
#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/trace.h"
#include "workshop/saved_index.h"

namespace borvak {

void JukeboxCycle::OnFirstFrame() {
  const StatManager* sm = StatManager::instance();
  // Checked before PlaySong uses it as a subscript: with five songs a saved 7 becomes 0 and a
  // saved 4 stays 4.
  _jukeIndex = SavedIndex::InRange(sm ? sm->workshopSong() : 0, jukeSongs.size());
  PlaySong();
  _isPlaying = true;
  _sr = GetComponent<SpriteRenderer>();
  _anim = GetComponent<Animator>();
}

void JukeboxCycle::PlaySong() {
  if (jukeSongs.empty()) return;
  const AssetRef<AudioClip>& song = jukeSongs[static_cast<std::size_t>(_jukeIndex)];
  if (SoundManager* sound = SoundManager::instance()) sound->PlayMusic(song);
  Trace::Emit("jukebox", {{"song", song ? nlohmann::json(song.Name()) : nlohmann::json()}});
}

void JukeboxCycle::TapReceived() {
  const AssetRef<AudioClip>* cue = nullptr;
  if (_isPlaying) {
    if (Animator* a = _anim.Get()) a->speed = 0;
    if (SoundManager* sound = SoundManager::instance()) sound->StopMusic();
    Trace::Emit("jukebox", {{"song", nullptr}});
    cue = &jukeSongStopSound;
    _isPlaying = false;
  } else {
    if (StatManager* sm = StatManager::instance()) sm->workshopSong(_jukeIndex);
    if (Animator* a = _anim.Get()) a->speed = 1;
    PlaySong();
    IncrementJukeIndex();
    cue = &jukeSongStartSound;
    _isPlaying = true;
  }
  if (*cue)
    if (SoundManager* sound = SoundManager::instance()) sound->PlayMenuClip(*cue);
  if (EffectLink* effects = EffectLink::Current()) effects->TriggerDeviceVibration(-1);
}

void JukeboxCycle::IncrementJukeIndex() {
  if (jukeSongs.empty()) return;
  // With three songs the index runs 0, 1, 2, 0. The return above also keeps an empty list from
  // giving a remainder by zero.
  _jukeIndex = (_jukeIndex + 1) % static_cast<int>(jukeSongs.size());
}

}  // namespace borvak
