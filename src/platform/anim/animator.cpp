/*
 * Drives an AnimatorRuntime once a frame and writes the resulting pose onto the entity. OnFrame
 * binds the present controller through Live(), advances the runtime, whose events come back
 * through OnEvent, and then runs ApplyPose unless the animator has been switched off meanwhile.
 * Transform values are layered over a rest pose kept in four channels: ReleaseRest has to take
 * that layer off before the controller changes or the animator goes idle, and the next ApplyPose
 * captures it anew. Preparation and playback share the sprite cache, so a name fetched early is
 * not loaded again in play.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/anim/animator_behaviours.h"
#include "platform/entity.h"
#include "platform/registry.h"
#include "platform/render/graphic.h"
#include "platform/time.h"

namespace borvak {

namespace {
// A null pointer and a monostate value both end as a default OpArg, the form for an event without
// an argument.
OpArg ToOpArg(const AnimValue* v) {
  if (!v) return {};
  if (auto* i = std::get_if<int>(v)) return OpArg::Int(*i);
  if (auto* f = std::get_if<float>(v)) return OpArg::Float(*f);
  if (auto* s = std::get_if<std::string>(v)) return OpArg::String(*s);
  if (auto* b = std::get_if<bool>(v)) return OpArg::Bool(*b);
  return {};
}
}  // namespace

// ---- rest pose --------------------------------------------------------------------------------------

void Animator::Channel::Capture(float current) {
  rest = expected = current;
  // The neutral value makes later corrections come out right before anything is animated: a scale
  // captured at 2 and then set to 3 by game code gives rest 3 / 1 = 3.
  applied = scale ? 1.0f : 0.0f;
}

float Animator::Channel::Apply(float current, float animated) {
  // A move game code made since the last frame shifts the rest value, so scrolling or re-placing an
  // animated entity keeps working.
  if (current != expected) {
    // Position: rest 10 with offset 3 shows 13; if game code writes 18, rest becomes 15 and a next
    // offset of 4 shows 19. Scale: rest 2 at factor 0.5 shows 1; a write of 3 makes rest 3 / 0.5 =
    // 6. A factor of 0 cannot be divided out, so the written value itself becomes rest.
    if (!scale) rest += current - expected;
    else rest = applied != 0 ? current / applied : current;
  }
  const float value = scale ? rest * animated : rest + animated;
  expected = value;
  applied = animated;
  return value;
}

float Animator::Channel::Release(float current) {
  if (current != expected) {
    if (!scale) rest += current - expected;
    else if (applied != 0) rest = current / applied;
  }
  // Capturing the rest value again makes the applied part neutral, so a second release would
  // return the same number instead of removing the offset twice.
  Capture(rest);
  return rest;
}

void Animator::CaptureRest() {
  Transform& t = GetTransform();
  const Vec3 p = t.LocalPosition();
  const Vec3 s = t.LocalScale();
  _posX.Capture(p.x);
  _posY.Capture(p.y);
  _scaleX.Capture(s.x);
  _scaleY.Capture(s.y);
  _restPending = false;
}

// Does nothing while no rest pose is held, which makes repeated calls harmless. A channel the
// animation never drove still has a neutral applied value, so writing all four back keeps moves
// game code made on it.
void Animator::ReleaseRest() {
  if (_restPending || !GetEntity()) return;
  Transform& t = GetTransform();
  Vec3 p = t.LocalPosition();
  Vec3 s = t.LocalScale();
  p.x = _posX.Release(p.x);
  p.y = _posY.Release(p.y);
  s.x = _scaleX.Release(s.x);
  s.y = _scaleY.Release(s.y);
  t.SetLocalPosition(p);
  t.SetLocalScale(s);
  _restPending = true;
}

// ---- controller -------------------------------------------------------------------------------------

Animator::Animator() {
  // The runtime starts without a controller because the field is still empty here; Live() hands it
  // over later. The event callback holds this, which is sound as _runtime is owned by the
  // animator.
  AnimatorCallbacks callbacks;
  callbacks.onEvent = [this](const AnimEventCall& call) { OnEvent(call); };
  callbacks.makeBehaviour = [](const AnimBehaviourDesc& desc) { return AnimatorBehaviours::Make(desc); };
  _runtime = std::make_unique<AnimatorRuntime>(nullptr, std::move(callbacks));
}

Animator::~Animator() = default;

AnimatorRuntime& Animator::Live() {
  // The loader fills `controller` after construction; binding on first use also covers code that calls
  // before the creation hook.
  if (_runtime->Controller() != controller.Shared()) {
    // Must come before the swap: the offsets on the transform belong to the old controller, and
    // would otherwise be taken for part of the rest pose.
    ReleaseRest();
    _runtime->SetController(controller.Shared());
    Prime();
  }
  return *_runtime;
}

// Fetches now, while a controller is being set up anyway, what playing it would otherwise add on the way:
// every sprite it shows, room for the event targets, the list of graphics.
void Animator::Prime() {
  // Sprites go first, since ReserveForEntity measures the longest name in the cache they fill.
  const auto& c = _runtime->Controller();
  if (!c) return;
  FetchSprites(*c);
  ReserveForEntity();
}

void Animator::FetchSprites(const AnimController& c) {
  for (const AnimLayerDef& layer : c.layers)
    for (const AnimStateDef& st : layer.states)
      for (const std::string& name : st.spriteNames) SpriteNamed(name);
}

void Animator::ReserveForEntity() {
  if (Entity* e = GetEntity()) {
    // One more: a pool adds its way back to what it makes after the copy's hooks have run.
    if (const std::size_t n = e->Components().size(); _eventTargets.capacity() < n) {
      _eventTargets.reserve(n + 1);
      _eventRefs.reserve(n + 1);
    }
    // Fills _graphics for the loop below. The length covers the whole cache, including sprites of
    // controllers that were only prepared.
    RefreshGraphics();
    std::size_t longest = 0;
    for (const auto& [name, sprite] : _sprites) longest = std::max(longest, name.size());
    for (Graphic* g : _graphics) g->ReserveSpriteName(longest);
  }
}

void Animator::Prepare(const AssetRef<AnimController>& other) {
  const auto& c = other.Shared();
  if (!c) return;
  // Goes to the runtime directly and not through Live(), so preparing never swaps the controller
  // that is playing.
  _runtime->Prepare(c);
  FetchSprites(*c);
}

void Animator::PrepareAll() {
  Prepare(controller);
  for (const AssetRef<AnimController>& c : otherControllers) Prepare(c);
  ReserveForEntity();
}

// Const only in its signature: if the controller field has changed, a getter swaps the runtime's
// controller and writes the rest pose back to the transform.
const AnimatorRuntime& Animator::Peek() const {
  // Reading binds too, so a scene's animator answers before its first frame.
  return const_cast<Animator*>(this)->Live();
}

void Animator::SetController(AssetRef<AnimController> newController) {
  controller = std::move(newController);
  Live();
}

// Leaves the transform alone, relying on OnDisable to have released the rest pose first.
void Animator::Restart() {
  if (_runtime->Controller() == controller.Shared()) {
    _runtime->Restart();
    return;
  }
  // Through an empty controller, so parameters go back to their defaults as well.
  _runtime->SetController(nullptr);
  _runtime->SetController(controller.Shared());
  Prime();
}

// Setters bind through Live() first, so a value set right after the controller field was assigned
// reaches the new controller and not the one being replaced.
void Animator::SetTrigger(std::string_view name) { Live().SetTrigger(name); }
void Animator::SetTrigger(int hash) { Live().SetTrigger(hash); }
void Animator::ResetTrigger(std::string_view name) { Live().ResetTrigger(name); }
void Animator::ResetTrigger(int hash) { Live().ResetTrigger(hash); }
void Animator::SetFloat(std::string_view name, float value) { Live().SetFloat(name, value); }
void Animator::SetFloat(int hash, float value) { Live().SetFloat(hash, value); }
float Animator::GetFloat(std::string_view name) const { return Peek().GetFloat(name); }
float Animator::GetFloat(int hash) const { return Peek().GetFloat(hash); }
void Animator::SetBool(std::string_view name, bool value) { Live().SetBool(name, value); }
void Animator::SetBool(int hash, bool value) { Live().SetBool(hash, value); }
bool Animator::GetBool(std::string_view name) const { return Peek().GetBool(name); }
bool Animator::GetBool(int hash) const { return Peek().GetBool(hash); }
void Animator::SetInteger(std::string_view name, int value) { Live().SetInt(name, value); }
void Animator::SetInteger(int hash, int value) { Live().SetInt(hash, value); }
int Animator::GetInteger(std::string_view name) const { return Peek().GetInt(name); }
int Animator::GetInteger(int hash) const { return Peek().GetInt(hash); }
bool Animator::IsTriggerSet(std::string_view name) const { return Peek().IsTriggerSet(name); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Live().Play(state, layer, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) { Live().Play(stateHash, layer, normalizedTime); }
bool Animator::IsInState(std::string_view state, int layer) const { return Peek().IsInState(state, layer); }
bool Animator::IsInState(int stateHash, int layer) const { return Peek().IsInState(stateHash, layer); }
int Animator::CurrentStateHash(int layer) const { return Peek().CurrentStateHash(layer); }
std::string_view Animator::CurrentStateName(int layer) const { return Peek().CurrentStateName(layer); }
float Animator::NormalizedTime(int layer) const { return Peek().NormalisedTime(layer); }
int Animator::LayerCount() const { return Peek().LayerCount(); }

// ---- frame ------------------------------------------------------------------------------------------

void Animator::OnDisable() {
  ReleaseRest();
  // A pooled entity that comes back starts its animation afresh; state set while disabled is kept.
  if (GetEntity() && !GetEntity()->IsDestroyed()) Restart();
}

void Animator::OnFrame() {
  AnimatorRuntime& runtime = Live();
  if (!runtime.Controller()) return;
  // Copied every frame because speed is a public field that can be written without any call.
  runtime.SetSpeed(speed);
  runtime.Update(unscaledTime ? Time::RealDeltaTime() : Time::DeltaTime());
  // An event may have switched this animator off; its pose was put back then.
  if (!IsActiveAndEnabled()) return;
  ApplyPose();
}

void Animator::OnEvent(const AnimEventCall& call) {
  Entity* e = GetEntity();
  if (!e) return;
  // Refs, because an operation may remove components of this entity.
  _eventTargets.clear();
  e->GetComponents(_eventTargets);
  // The raw pointers serve only to fill the refs; the loop below asks each ref again, so a
  // component removed by an earlier operation is skipped.
  _eventRefs.assign(_eventTargets.begin(), _eventTargets.end());
  const OpArg arg = ToOpArg(call.arg);
  // The name lives in the controller, which the runtime keeps alive until its update returns.
  bool heard = false;
  for (const Ref<Component>& ref : _eventRefs)
    if (Component* c = ref.Get()) heard = c->CallOperation(call.function, arg) || heard;
  if (!heard) ReportUnheardEvent(call);
}

// A content mistake that play survives: said once per controller, state and event, not every time it fires.
void Animator::ReportUnheardEvent(const AnimEventCall& call) const {
  // Shared by all animators, so many copies of one entity report a mistake once. Controller
  // "hero", state "run" and event "Step" give the key "hero/run/Step".
  static std::set<std::string, std::less<>> reported;
  std::string key = controller.Name() + "/" + std::string(call.state) + "/" + std::string(call.function);
  if (!reported.insert(std::move(key)).second) return;
  // The state and function names are string views without a guaranteed terminator, hence the
  // explicit lengths.
  std::fprintf(stderr, "animation '%s', state '%.*s': the event '%.*s' names no operation of entity '%s'\n",
               controller.Name().c_str(), static_cast<int>(call.state.size()), call.state.data(),
               static_cast<int>(call.function.size()), call.function.data(), GetEntity()->name.c_str());
}

void Animator::RefreshGraphics() {
  // The cached pointers are raw and own nothing; they are reused only while the structure version
  // stands still, so this has to run before _graphics is walked.
  if (_graphicsVersion == Entity::StructureVersion()) return;
  _graphicsVersion = Entity::StructureVersion();
  _graphics.clear();
  for (const auto& c : GetEntity()->Components())
    if (auto* g = FastCast<Graphic>(c.get())) _graphics.push_back(g);
}

// Tries the last entry used, then the map, then loads. The result is stored even when it is empty,
// so a missing sprite costs one load and afterwards returns nullptr from the cache. Map insertions
// leave iterators and element addresses valid, which is what lets _lastSprite and returned
// pointers outlast later additions.
const AssetRef<Sprite>* Animator::SpriteNamed(std::string_view name) {
  if (_lastSprite != _sprites.end() && _lastSprite->first == name)
    return _lastSprite->second ? &_lastSprite->second : nullptr;
  auto it = _sprites.find(name);
  if (it == _sprites.end()) {
    std::string error;
    auto sprite = Assets::Load<Sprite>(name, error);
    // The controller's loader checked every frame name; a sprite gone since is skipped.
    it = _sprites.emplace(std::string(name), AssetRef<Sprite>(std::string(name), std::move(sprite))).first;
  }
  _lastSprite = it;
  return it->second ? &it->second : nullptr;
}

void Animator::ApplyPose() {
  const AnimPose& pose = _runtime->Pose();
  // Has to precede the first Apply after a release, while the transform still holds unanimated
  // values.
  if (_restPending) CaptureRest();

  if (pose.Has(AnimProperty::POSITION_X) || pose.Has(AnimProperty::POSITION_Y) ||
      pose.Has(AnimProperty::SCALE_X) || pose.Has(AnimProperty::SCALE_Y)) {
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    Vec3 s = t.LocalScale();
    // Components the pose does not drive pass through with the value just read, so writing both
    // vectors back leaves them unchanged.
    if (pose.Has(AnimProperty::POSITION_X)) p.x = _posX.Apply(p.x, pose.Get(AnimProperty::POSITION_X));
    if (pose.Has(AnimProperty::POSITION_Y)) p.y = _posY.Apply(p.y, pose.Get(AnimProperty::POSITION_Y));
    if (pose.Has(AnimProperty::SCALE_X)) s.x = _scaleX.Apply(s.x, pose.Get(AnimProperty::SCALE_X));
    if (pose.Has(AnimProperty::SCALE_Y)) s.y = _scaleY.Apply(s.y, pose.Get(AnimProperty::SCALE_Y));
    t.SetLocalPosition(p);
    t.SetLocalScale(s);
  }

  constexpr std::uint32_t COLOR_MASK = (1u << static_cast<unsigned>(AnimProperty::COLOR_R)) |
                                       (1u << static_cast<unsigned>(AnimProperty::COLOR_G)) |
                                       (1u << static_cast<unsigned>(AnimProperty::COLOR_B)) |
                                       (1u << static_cast<unsigned>(AnimProperty::COLOR_A));
  // Sprite and colour replace what the graphic holds; unlike the transform they have no rest value
  // to return to.
  if (pose.hasSprite || (pose.setMask & COLOR_MASK) != 0) {
    RefreshGraphics();
    const AssetRef<Sprite>* sprite = pose.hasSprite ? SpriteNamed(pose.spriteName) : nullptr;
    for (Graphic* g : _graphics) {
      if (sprite) g->SetGraphicSprite(*sprite);
      if ((pose.setMask & COLOR_MASK) == 0) continue;
      Color c = g->GetColor();
      if (pose.Has(AnimProperty::COLOR_R)) c.r = pose.Get(AnimProperty::COLOR_R);
      if (pose.Has(AnimProperty::COLOR_G)) c.g = pose.Get(AnimProperty::COLOR_G);
      if (pose.Has(AnimProperty::COLOR_B)) c.b = pose.Get(AnimProperty::COLOR_B);
      if (pose.Has(AnimProperty::COLOR_A)) c.a = pose.Get(AnimProperty::COLOR_A);
      g->SetColor(c);
    }
  }

  // A name with no matching child is passed over, and SetActive runs only on a real change, not
  // every frame the flag is held.
  for (const AnimChildActive& child : pose.children)
    if (Entity* ch = GetEntity()->FindChild(child.child); ch && ch->ActiveSelf() != child.active)
      ch->SetActive(child.active);
}

}  // namespace borvak
