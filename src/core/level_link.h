#pragma once
// The one way into the level from outside level/: the level's state, the reports of what happened on the
// field, and the level's events. The level controller is built on top of every other subsystem, so they
// reach it through this seam, and the level pushes to them what they need (it tells the sound service when
// the game is over) rather than being asked for its parts. Every call is skipped while the scene has no
// level controller: Current() is null then.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity_template.h"
#include "platform/event.h"
#include "platform/object.h"

namespace borvak {

class Entity;

// RSD_ANIM: the start animation ("ready, steady, dodge") in which the field pans into place while objects
// are made ahead. TRAN_WAV: the pan between two waves. GAMEOVER: lost or left; GAME_WIN: the victory run.
enum class LevelState { RSD_ANIM = 0, GAMEPLAY = 1, TRAN_WAV = 2, GAMEOVER = 3, GAME_WIN = 4 };

class LevelLink {
 public:
  using Template = AssetRef<EntityTemplate>;

  virtual ~LevelLink() = default;

  // State.
  virtual LevelState State() const = 0;
  bool IsRSDSequence() const { return State() == LevelState::RSD_ANIM; }
  bool IsGamePlaying() const { return State() == LevelState::GAMEPLAY; }
  bool IsBetweenWaves() const { return State() == LevelState::TRAN_WAV; }
  bool IsGameOver() const { return State() == LevelState::GAMEOVER; }  // not GAME_WIN
  virtual bool PlayerActive() const = 0;  // the player is in control: gestures count
  virtual int GetCurrentWave() const = 0;
  virtual bool IsArcadeLevel() const = 0;  // endless waves; false for a story level
  // The lanes the level is set up with: its own setting, so it answers before the level has started (a
  // scene's checks ask it).
  virtual int NumLanes() const = 0;
  // The song of the level's normal waves (the player's arcade choice, or the level's own).
  virtual AssetRef<AudioClip> GetLevelMusic() const = 0;

  // Reports from the player, the obstacles and the pickups.
  virtual void PlayerAdvance() = 0;
  virtual void PlayerDodge(int direction) = 0;
  virtual void BorvakDodged() = 0;
  virtual void RockDodged() = 0;
  virtual void SplatterDodged() = 0;
  virtual void CloseCall() = 0;
  virtual void BorvakHit() = 0;
  virtual void RockHit() = 0;
  virtual void SplatterHit() = 0;
  // A pickup was collected (the name is the game's own): its points, with its own popup or a standard one.
  virtual void PickedUpPickupPicklePecking(int pickupPts, const Template& popup) = 0;
  virtual void PickedUpPickupPicklePecking(int pickupPts) = 0;
  // A popup a pickup will show, made ahead of time.
  virtual void RegisterPopup(const Template& popup) = 0;
  virtual void AddTime(int timeBonus) = 0;
  virtual void PlayerWinWave() = 0;
  virtual void PlayerDeadLevel(bool setPlayerInvisible, const char* reason) = 0;
  // From a scene that must not keep a level controller.
  virtual void KillYourself() = 0;
  // The glitch has broken the level: play stops where it stands, with no sequence and no event.
  virtual void PlayerGlitchLevel() = 0;
  // The level's points go to its high-score slot, for a scene that ends the level its own way (the tutorial).
  virtual void RecordHighScore() = 0;

  // Events the level raises.
  Event<> pickupEvent;
  Event<> waveCompleteEvent;  // a wave was won; the wave number has already moved on
  Event<> newWaveBeginning;
  Event<> gameOverSequenceBegins;
  Event<> gameOverSequenceEnded;
  Event<> borvakHit;
  static Event<> destroyObjects;  // everything handed out is to be swept off the field

  // The link of the current level controller, or null when there is none (or it was destroyed).
  static LevelLink* Current();
  // The component that registered the link, for a Ref that outlives the frame; null with no link.
  static Component* CurrentOwner();
  static void Register(Component* owner, LevelLink* link);
  static void Unregister(const Component* owner);
};

}  // namespace borvak
