#include "app/autoplay.h"

#include <cmath>
#include <vector>

#include "app/input_script.h"
#include "core/lane_object.h"
#include "core/time_manager.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/tutorial.h"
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

// What the bot looks at, kept: it looks every frame. Made with room for more than any wave puts on the
// field at once (Autoplay's constructor), so that the bot allocates nothing in play.
constexpr std::size_t LOOKED_AT_AHEAD = 512;
std::vector<Entity*> g_threats, g_pickups;

// Everything that hurts, looked up once a frame: the bot asks about up to three lanes.
void CollectThreats(std::vector<Entity*>& out) {
  out.clear();
  for (const char* tag : THREAT_TAGS) Entity::FindAllWithTag(tag, out);
}

// Whether something that hurts is coming at lane x from ahead (or, running down, from below).
bool ThreatIn(float laneX, float y, bool up, const std::vector<Entity*>& threats) {
  for (const Entity* e : threats) {
    const Vec3 p = e->transform.Position();
    const float ahead = up ? p.y - y : y - p.y;
    if (std::abs(p.x - laneX) <= Autoplay::LANE_TOLERANCE && ahead > -0.5f && ahead < Autoplay::LOOK_AHEAD)
      return true;
  }
  return false;
}
}  // namespace

void Autoplay::QueueTap() { QueueTapAt(CENTRE); }

Autoplay::Autoplay() {
  g_threats.reserve(LOOKED_AT_AHEAD);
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
    // splitmix64: a short, well-mixed sequence of its own
    std::uint64_t z = (_choices += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const int pick = static_cast<int>(z % static_cast<std::uint64_t>(sd->OfferedOptions()));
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
      std::vector<Entity*>& threats = g_threats;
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
  std::vector<Entity*>& threats = g_threats;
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
    if (ThreatIn(x, at.y, up, threats) || !ThreatIn(x, at.y, up, pickups)) continue;
    QueueSwipe(side > 0);
    Push();
    return true;
  }
  return false;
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

void Autoplay::Frame() {
  ++_frame;
  if (_next < _queued) {
    Input::Push(_queue[static_cast<std::size_t>(_next++)]);
    return;
  }
  if (FollowTutorial() || TalkThrough() || LeaveWonStoryLevel()) return;
  const GameManager* gm = GameManager::instance();
  const PlayerController* pc = gm ? gm->Player() : nullptr;
  if (!pc || !gm->PlayerActive() || gm->IsBetweenWaves()) return;
  using PS = PlayerController::PlayerState;
  if (pc->State() != PS::JOGGING && pc->State() != PS::CHARGES) return;

  std::vector<Entity*>& scratch = g_threats;
  const Vec3 at = pc->GetTransform().Position();
  const bool up = pc->DoesPlayerMoveUp();
  const int lane = pc->GetCurrentLane();
  const auto& lanes = LaneObject::lanes();
  const int count = LaneObject::laneCount();
  CollectThreats(scratch);
  if (lane >= 0 && lane < count && ThreatIn(lanes[static_cast<std::size_t>(lane)], at.y, up, scratch)) {
    const bool leftOpen = lane > 0 && !ThreatIn(lanes[static_cast<std::size_t>(lane - 1)], at.y, up, scratch);
    const bool rightOpen = lane + 1 < count && !ThreatIn(lanes[static_cast<std::size_t>(lane + 1)], at.y, up, scratch);
    if (rightOpen || leftOpen) {
      // Towards the middle when both are open, so the bot does not get pinned at an edge.
      const bool right = rightOpen && (!leftOpen || lane < count / 2);
      QueueSwipe(right);
      Input::Push(_queue[static_cast<std::size_t>(_next++)]);
      return;
    }
  }
  if (_frame - _lastTap >= TAP_EVERY) {
    _lastTap = _frame;
    QueueTap();
    Input::Push(_queue[static_cast<std::size_t>(_next++)]);
  }
}

}  // namespace borvak
