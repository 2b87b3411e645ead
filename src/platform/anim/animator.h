#pragma once
// Plays an animation controller on its entity: every frame it advances the controller and shows the pose on
// the entity's graphics (sprite, colour), its transform (position offsets and scale factors over a rest
// pose) and the active flags of named children. Animation events run named operations of the entity's
// components. See docs/animator-and-audio.md.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/anim/animator_runtime.h"
#include "platform/anim/name_hash.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class Graphic;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  AssetRef<AnimController> controller;
  float speed = 1;
  // Advances on real time, so menus shown while the game is paused still move.
  bool unscaledTime = false;
  // Controllers game code may give it in play (SetController), made ready with its own.
  std::vector<AssetRef<AnimController>> otherControllers;

  static int StringToHash(std::string_view name) { return NameHash(name); }

  // Replaces the whole controller; parameters that exist in both keep their values.
  void SetController(AssetRef<AnimController> newController);
  // Makes ready ahead what being given `other` later would need (its layers and sprites), so that the
  // swap allocates nothing; what plays does not change.
  void Prepare(const AssetRef<AnimController>& other);

  // Names and hashes the controller does not have are ignored.
  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int hash) const;
  bool IsTriggerSet(std::string_view name) const;

  // layer -1: the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0);
  bool IsInState(std::string_view state, int layer = 0) const;
  bool IsInState(int stateHash, int layer = 0) const;
  int CurrentStateHash(int layer = 0) const;
  std::string_view CurrentStateName(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;
  int LayerCount() const;

  // Entry points for named operations (button bindings, animation events, delayed calls).
  void PlayState(std::string state) { Play(state); }
  void SetTriggerNamed(std::string name) { SetTrigger(name); }
  void ResetTriggerNamed(std::string name) { ResetTrigger(name); }
  void SetSpeed(float newSpeed) { speed = newSpeed; }

  // Both make ready its controller and otherControllers, entering no state: a scene's animators when it
  // loads (asleep or awake), a stocked copy's before play.
  void OnCreate() override { PrepareAll(); }
  void OnPrepare() override { PrepareAll(); }
  void OnDisable() override;
  void OnFrame() override;

 private:
  // One transform property driven over a rest value that follows the moves game code makes meanwhile.
  struct Channel {
    float rest = 0;
    float expected = 0;  // what the transform held when the animator last looked
    float applied = 0;   // the offset (position) or factor (scale) last shown
    bool scale = false;
    void Capture(float current);
    float Apply(float current, float animated);
    float Release(float current);
  };

  AnimatorRuntime& Live();  // the runtime, given the present controller first
  const AnimatorRuntime& Peek() const;
  void Restart();
  void Prime();
  void PrepareAll();
  void FetchSprites(const AnimController& c);  // every sprite it shows, into the by-name cache
  void ReserveForEntity();
  void OnEvent(const AnimEventCall& call);
  void ReportUnheardEvent(const AnimEventCall& call) const;
  void ApplyPose();
  void CaptureRest();
  void ReleaseRest();
  const AssetRef<Sprite>* SpriteNamed(std::string_view name);
  void RefreshGraphics();

  std::unique_ptr<AnimatorRuntime> _runtime;
  bool _restPending = true;
  Channel _posX, _posY, _scaleX{1, 1, 1, true}, _scaleY{1, 1, 1, true};
  std::map<std::string, AssetRef<Sprite>, std::less<>> _sprites;
  std::map<std::string, AssetRef<Sprite>, std::less<>>::iterator _lastSprite = _sprites.end();  // a frame repeats
  std::vector<Graphic*> _graphics;
  std::uint64_t _graphicsVersion = 0;
  std::vector<Component*> _eventTargets;
  std::vector<Ref<Component>> _eventRefs;
};

}  // namespace borvak
