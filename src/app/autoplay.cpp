#include "app/autoplay.h"

#include <cmath>
#include <vector>

#include "app/input_script.h"
#include "core/lane_object.h"
#include "core/time_manager.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/tutorial.h"
#include "generation/incoming_manager.h"
#include "level/game_manager.h"
#include "player/player_controller.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/entity.h"
#include "platform/ui/event_system.h"

namespace borvak {

namespace {
constexpr Vec2 CENTRE{InputScript::SCREEN_WIDTH / 2, InputScript::SCREEN_HEIGHT / 2};
constexpr float SWIPE_PIXELS = 80;
constexpr const char* THREAT_TAGS[] = {"Borvak", "Rock", "Falling", "Splatter"};
// The boss's attack under way: its arm's shadow or its spit's wind-up marks a whole lane.
constexpr const char* LANE_THREAT_TAG = "BossAttack";
// A glob the boss spat, rising up its lane from behind.
constexpr const char* RISING_THREAT_TAG = "BossGlob";

struct Threats {
  std::vector<Entity*> ahead, lanes, rising;
  void Reserve(std::size_t n) {
    ahead.reserve(n);
    lanes.reserve(n);
    rising.reserve(n);
  }
};

// What the bot looks at, kept: it looks every frame. Made with room for more than any wave puts on the
// field at once (Autoplay's constructor), so that the bot allocates nothing in play.
constexpr std::size_t LOOKED_AT_AHEAD = 512;
Threats g_threats;
std::vector<Entity*> g_pickups;

// Everything that hurts, looked up once a frame: the bot asks about up to three lanes.
void CollectThreats(Threats& out) {
  out.ahead.clear();
  for (const char* tag : THREAT_TAGS) Entity::FindAllWithTag(tag, out.ahead);
  out.lanes.clear();
  Entity::FindAllWithTag(LANE_THREAT_TAG, out.lanes);
  out.rising.clear();
  Entity::FindAllWithTag(RISING_THREAT_TAG, out.rising);
}

bool InLane(const Entity* e, float laneX) { return std::abs(e->transform.Position().x - laneX) <= Autoplay::LANE_TOLERANCE; }

// What of the boss threatens lane x: its attack falls on the whole lane (the arm's shadow, the spit's wind-up)
// or a glob rises at the player from behind; null when nothing does.
const Entity* BossThreatIn(float laneX, float y, bool up, const Threats& threats, const Entity* ignored = nullptr) {
  for (const Entity* e : threats.lanes)
    if (e != ignored && InLane(e, laneX)) return e;
  for (const Entity* e : threats.rising) {
    const float py = e->transform.Position().y;
    const float behind = up ? y - py : py - y;
    if (e != ignored && InLane(e, laneX) && behind > -1.5f && behind < Autoplay::LOOK_BEHIND) return e;
  }
  return nullptr;
}

// splitmix64: a short, well-mixed sequence of its own.
std::uint64_t Mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One of `objects` coming at lane x from ahead (or, running down, from below); null when none is.
const Entity* AheadIn(float laneX, float y, bool up, const std::vector<Entity*>& objects,
                      const Entity* ignored = nullptr) {
  for (const Entity* e : objects) {
    const float py = e->transform.Position().y;
    const float ahead = up ? py - y : y - py;
    if (e != ignored && InLane(e, laneX) && ahead > -0.5f && ahead < Autoplay::LOOK_AHEAD) return e;
  }
  return nullptr;
}

// Something that hurts coming at lane x from ahead, or the boss's threat to it; null when there is none.
const Entity* ThreatIn(float laneX, float y, bool up, const Threats& threats, const Entity* ignored = nullptr) {
  if (const Entity* e = AheadIn(laneX, y, up, threats.ahead, ignored)) return e;
  return BossThreatIn(laneX, y, up, threats, ignored);
}
}  // namespace

void Autoplay::QueueTap() { QueueTapAt(CENTRE); }

Autoplay::Autoplay() {
  g_threats.Reserve(LOOKED_AT_AHEAD);
  g_pickups.reserve(LOOKED_AT_AHEAD);
}

void Autoplay::QueueTapAt(Vec2 at) {
  _queue[0] = {FINGER, TouchPhase::BEGAN, at};
  _queue[1] = {FINGER, TouchPhase::ENDED, at};
  _queued = 2;
  _next = 0;
}

void Autoplay::QueueSwipe(bool right) {
  const Vec2 to = CENTRE + Vec2(right ? SWIPE_PIXELS : -SWIPE_PIXELS, 0);
  _queue[0] = {FINGER, TouchPhase::BEGAN, CENTRE};
  _queue[1] = {FINGER, TouchPhase::MOVED, to};
  _queue[2] = {FINGER, TouchPhase::ENDED, to};
  _queued = 3;
  _next = 0;
}

bool Autoplay::TalkThrough() {
  const ScriptDialogue* sd = ScriptDialogue::Active();
  const DialogueRunner* runner = sd ? sd->Runner() : nullptr;
  if (!runner || !runner->IsDialogueRunning()) {
    _offerSince = 0;
    return false;
  }
  if (sd->IsChoicePending() && sd->OfferedOptions() > 0) {
    if (_offerSince == 0) _offerSince = _frame;
    if (_frame - _offerSince < CHOOSE_AFTER) return true;
    _offerSince = 0;
    const int pick = static_cast<int>(Mix(_choices) % static_cast<std::uint64_t>(sd->OfferedOptions()));
    Vec2 at;
    if (EventSystem::FindElementCentre("ButtonOption" + std::to_string(pick + 1), at)) {
      QueueTapAt(at);
      Input::Push(_queue[static_cast<std::size_t>(_next++)]);
    }
    return true;
  }
  _offerSince = 0;
  if (_frame - _lastTap >= LINE_TAP_EVERY) {
    _lastTap = _frame;
    QueueTap();
    Input::Push(_queue[static_cast<std::size_t>(_next++)]);
  }
  return true;
}

void Autoplay::Push() { Input::Push(_queue[static_cast<std::size_t>(_next++)]); }

bool Autoplay::FollowTutorial() {
  const Tutorial* tut = Tutorial::Live();
  if (!tut) return false;
  const TimeManager* tm = TimeManager::instance();
  const bool held = tm && tm->IsGamePaused();
  using TS = TutorialState;
  const TS state = tut->State();
  if (state == TS::START || state == TS::WAVE || state == TS::END) return false;
  // A line is read to its end first: gestures during a reveal go unheard.
  if (tut->IsRevealing()) return held;
  switch (state) {
    case TS::DIALOGUE:
      if (_frame - _lastTap >= LINE_TAP_EVERY) {
        _lastTap = _frame;
        QueueTap();
        Push();
      }
      return true;
    case TS::SWIPE: {
      if (!held) return false;
      const GameManager* gm = GameManager::instance();
      const PlayerController* pc = gm ? gm->Player() : nullptr;
      if (!pc) return true;
      Threats& threats = g_threats;
      CollectThreats(threats);
      const auto& lanes = LaneObject::lanes();
      const int lane = pc->GetCurrentLane(), count = LaneObject::laneCount();
      const float y = pc->GetTransform().Position().y;
      const bool up = pc->DoesPlayerMoveUp();
      const bool leftOpen = lane > 0 && !ThreatIn(lanes[static_cast<std::size_t>(lane - 1)], y, up, threats);
      const bool rightOpen = lane + 1 < count && !ThreatIn(lanes[static_cast<std::size_t>(lane + 1)], y, up, threats);
      QueueSwipe(rightOpen || (!leftOpen && lane + 1 < count));
      Push();
      return true;
    }
    case TS::TAP:
      if (tut->PlayerTapCount() > 0) return false;
      QueueTap();
      Push();
      return true;
    case TS::MULTITAP:
      if (tut->PlayerTapCount() > tut->multiTapCount) return false;
      if (_frame - _lastTap >= TAP_EVERY) {
        _lastTap = _frame;
        QueueTap();
        Push();
      }
      return true;
    case TS::PICKUP:
      if (held) {
        if (_frame - _lastTap >= LINE_TAP_EVERY) {
          _lastTap = _frame;
          QueueTap();
          Push();
        }
        return true;
      }
      return SeekPickup();
    default: return false;
  }
}

bool Autoplay::SeekPickup() {
  const GameManager* gm = GameManager::instance();
  const PlayerController* pc = gm ? gm->Player() : nullptr;
  if (!pc || !gm->PlayerActive() || pc->State() != PlayerController::PlayerState::JOGGING) return false;
  Threats& threats = g_threats;
  std::vector<Entity*>& pickups = g_pickups;
  CollectThreats(threats);
  pickups.clear();
  Entity::FindAllWithTag("Collectable", pickups);
  const auto& lanes = LaneObject::lanes();
  const int lane = pc->GetCurrentLane(), count = LaneObject::laneCount();
  if (lane < 0 || lane >= count) return false;
  const Vec3 at = pc->GetTransform().Position();
  const bool up = pc->DoesPlayerMoveUp();
  if (ThreatIn(lanes[static_cast<std::size_t>(lane)], at.y, up, threats)) return false;
  for (int side : {-1, 1}) {
    const int next = lane + side;
    if (next < 0 || next >= count) continue;
    const float x = lanes[static_cast<std::size_t>(next)];
    if (ThreatIn(x, at.y, up, threats) || !AheadIn(x, at.y, up, pickups)) continue;
    QueueSwipe(side > 0);
    Push();
    return true;
  }
  return false;
}

bool Autoplay::LeaveWorkshop() {
  Vec2 door;
  if (!EventSystem::FindElementCentre("ButtonLeaveWorkshop", door)) {
    _doorSince = 0;
    return false;
  }
  if (_doorSince == 0) _doorSince = _frame;
  // The door ignores a second press while it fades; one every half second is enough.
  if (_frame - _doorSince >= LOOK_AROUND && _frame - _lastTap >= SHEET_TAP_EVERY) {
    _lastTap = _frame;
    QueueTapAt(door);
    Push();
  }
  return true;
}

bool Autoplay::LeaveWonStoryLevel() {
  const GameManager* gm = GameManager::instance();
  if (!gm || GameManager::IsArcadeMode() || gm->State() != GameManager::GameState::GAME_WIN) return false;
  // The statistics sheet takes a tap anywhere once it is up; taps before that go unheard.
  if (_frame - _lastTap >= SHEET_TAP_EVERY) {
    _lastTap = _frame;
    QueueTap();
    Input::Push(_queue[static_cast<std::size_t>(_next++)]);
  }
  return true;
}

double Autoplay::Draw() { return static_cast<double>(Mix(_reflexes) >> 11) / 9007199254740992.0; }

void Autoplay::PlayLikeAPerson(const Entity* threat, bool canSwipe, bool right) {
  if (threat && canSwipe) {
    if (Draw() >= HUMAN_MISS_CHANCE) {
      const std::uint64_t spread = HUMAN_REACTION_MAX - HUMAN_REACTION_MIN + 1;
      _swipeAt = _frame + HUMAN_REACTION_MIN + std::min(static_cast<std::uint64_t>(Draw() * spread), spread - 1);
      _swipeRight = right;
      return;
    }
    _ignored = threat;
    _ignoredUntil = _frame + HUMAN_FORGET_AFTER;
  }
  if (_frame >= _nextTap) {
    // Ten to fourteen frames apart: a person's rhythm is never exact.
    _nextTap = _frame + HUMAN_TAP_EVERY - 2 + std::min(static_cast<std::uint64_t>(Draw() * 5), std::uint64_t{4});
    QueueTap();
    Push();
  }
}

void Autoplay::Frame() {
  ++_frame;
  if (_next < _queued) {
    Push();
    return;
  }
  if (FollowTutorial() || TalkThrough() || LeaveWonStoryLevel() || LeaveWorkshop()) return;
  const GameManager* gm = GameManager::instance();
  const PlayerController* pc = gm ? gm->Player() : nullptr;
  if (!pc || !gm->PlayerActive() || gm->IsBetweenWaves()) {
    _swipeAt = 0;
    return;
  }
  if (_human && _swipeAt != 0) {
    // Reacting: the swipe comes when it comes, whatever has happened meanwhile.
    if (_frame >= _swipeAt) {
      _swipeAt = 0;
      QueueSwipe(_swipeRight);
      Push();
    }
    return;
  }
  using PS = PlayerController::PlayerState;
  if (pc->State() != PS::JOGGING && pc->State() != PS::CHARGES) return;

  Threats& scratch = g_threats;
  const Vec3 at = pc->GetTransform().Position();
  const bool up = pc->DoesPlayerMoveUp();
  const int lane = pc->GetCurrentLane();
  const auto& lanes = LaneObject::lanes();
  const int count = LaneObject::laneCount();
  CollectThreats(scratch);
  const Entity* threat = nullptr;
  bool canSwipe = false, right = false;
  // A person also watches the incoming-lane warnings: an animal is on its way before it is on the field.
  const IncomingManager* warnings = _human ? IncomingManager::instance() : nullptr;
  auto warned = [warnings](int l) { return warnings && warnings->IsIndicating(l); };
  if (lane >= 0 && lane < count) {
    const Entity* ignored = _human && _frame < _ignoredUntil ? _ignored : nullptr;
    threat = ThreatIn(lanes[static_cast<std::size_t>(lane)], at.y, up, scratch, ignored);
    if (!threat && warned(lane) && _frame >= _ignoredUntil) threat = warnings->GetEntity();
    if (threat) {
      bool leftOpen =
          lane > 0 && !ThreatIn(lanes[static_cast<std::size_t>(lane - 1)], at.y, up, scratch) && !warned(lane - 1);
      bool rightOpen = lane + 1 < count && !ThreatIn(lanes[static_cast<std::size_t>(lane + 1)], at.y, up, scratch) &&
                       !warned(lane + 1);
      // With nowhere clear, an animal's knock is better than the boss's knockout: into a lane the boss spares.
      if (!leftOpen && !rightOpen && BossThreatIn(lanes[static_cast<std::size_t>(lane)], at.y, up, scratch)) {
        leftOpen = lane > 0 && !BossThreatIn(lanes[static_cast<std::size_t>(lane - 1)], at.y, up, scratch);
        rightOpen = lane + 1 < count && !BossThreatIn(lanes[static_cast<std::size_t>(lane + 1)], at.y, up, scratch);
      }
      canSwipe = rightOpen || leftOpen;
      // Towards the middle when both are open, so the bot does not get pinned at an edge.
      right = rightOpen && (!leftOpen || lane < count / 2);
    }
  }
  if (_human) {
    PlayLikeAPerson(threat, canSwipe, right);
    return;
  }
  if (threat && canSwipe) {
    QueueSwipe(right);
    Push();
    return;
  }
  if (_frame - _lastTap >= TAP_EVERY) {
    _lastTap = _frame;
    QueueTap();
    Push();
  }
}

}  // namespace borvak
