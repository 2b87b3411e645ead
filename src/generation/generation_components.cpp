/*
 * Tells the registry how level data names the pools, generators and their settings, and which
 * values it may give them. A few shared rules bound pregeneration counts, intervals and random
 * spreads; cross-field checks then compare settings whose limits depend on each other. Each kind
 * states its base and binds only what it adds or names differently, so a setting shared by several
 * kinds is one C++ member reached under several data names.
 */
#include "generation/generation_components.h"

#include <functional>

#include "core/value_bounds.h"
#include "generation/bird_generator.h"
#include "generation/borvak_generator.h"
#include "generation/falling_generator.h"
#include "generation/fluff_generator.h"
#include "generation/generation_algorithm.h"
#include "generation/generator.h"
#include "generation/generic_generator.h"
#include "generation/incoming_manager.h"
#include "generation/indicator.h"
#include "generation/object_pool.h"
#include "generation/pickup_generator.h"
#include "generation/rock_generator.h"
#include "generation/single_template_generator.h"
#include "generation/splatter_generator.h"
#include "generation/spook_generator.h"
#include "platform/anim/animator.h"
#include "platform/registry.h"

namespace borvak {

namespace {

using VB = ValueBounds;
// Caps how many entities a pool may make ahead of time. The count is a limit, not an exact number:
// IncomingManager compares with <=, so 3 there gives four indicators and 0 still gives one.
const FieldRule<int> PREGEN = Between(0, VB::MAX_PREGEN);
// Zero is excluded because IntervalGenerator spawns as soon as the elapsed time reaches the
// interval; with 0 that would hold on every frame.
const FieldRule<float> INTERVAL = AboveAtMost(0.0f, VB::MAX_INTERVAL);
// The spread reaches to both sides of the interval, from minus the value to plus the value, so a
// negative one would swap the ends of the draw. Zero is a fixed interval.
const FieldRule<float> SPREAD = Between(0.0f, VB::MAX_INTERVAL);

// With random timing the next interval is drawn within the spread around the interval; a spread as wide as the
// interval can draw nothing, and the generator would hand one out every frame.
template <class T, class Owner>
std::function<bool(const T&, LoadContext&)> SpreadBelowInterval(const char* intervalName, const char* spreadName,
                                                                 bool Owner::*randomTiming, float Owner::*interval,
                                                                 float Owner::*spread) {
  // The member pointers and the two name pointers are captured by value and used after this
  // function has returned, so the names must be string literals or live as long.
  return [=](const T& g, LoadContext& ctx) {
    // An interval of 2 with a spread of 1.5 can shrink to 0.5 and passes; a spread of 2 could
    // shrink it to 0 and fails. With random timing off, any spread passes.
    if (!(g.*randomTiming) || g.*spread < g.*interval) return true;
    return ctx.FailField(spreadName, RuleValueText(g.*spread) +
                                         " is out of bounds: with random timing it must stay below " + intervalName +
                                         " (" + RuleValueText(g.*interval) + ")");
  };
}
// T is the registered kind while the three members belong to its base CreatureGenerator. Only the
// names differ from kind to kind, so that a failure quotes the field as the level data spells it.
template <class T>
std::function<bool(const T&, LoadContext&)> CreatureSpread(const char* intervalName, const char* spreadName) {
  return SpreadBelowInterval<T, CreatureGenerator>(intervalName, spreadName, &CreatureGenerator::randomTiming,
                                                   &CreatureGenerator::secBtwn, &CreatureGenerator::maxSecBtwnRand);
}

}  // namespace

// Every Base below names a type registered further up in this function, and records and enums come
// before the components that follow them. Keep that order when adding a kind.
void RegisterGenerationComponents() {
  Registry& r = Registry::Get();
  r.Component<ObjectPool>("ObjectPool");
  r.Component<Generator>("Generator").Base<ObjectPool>().Field("active", &Generator::active).Field("remaining", &Generator::remaining);
  using GA = GenerationAlgorithm;
  using BG = BorvakGenerator;
  // The element type of the five difficulty curves in GenerationAlgorithm, registered ahead of it
  // so that the curves can be read point by point.
  r.Record<DifficultyPoint>("DifficultyPoint").Field("wave", &DifficultyPoint::wave).Field("value", &DifficultyPoint::value);
  // The strings are what the data spells and the enumerators what the code uses. Nothing ties the
  // two together, so a new mode needs its own entry here.
  r.Enum<BG::GenModes>("GenModes", {{"TESTING", BG::GenModes::TESTING},
                                    {"FULL_RANDOM", BG::GenModes::FULL_RANDOM},
                                    {"DISCOURAGE_SAME", BG::GenModes::DISCOURAGE_SAME},
                                    {"PREVENT_SAME", BG::GenModes::PREVENT_SAME},
                                    {"PLAYER_BIAS", BG::GenModes::PLAYER_BIAS},
                                    {"SEEKING_ATTACK", BG::GenModes::SEEKING_ATTACK},
                                    {"FIVE_LANE_PROPRIETARY_MADNESS_MODE", BG::GenModes::FIVE_LANE_PROPRIETARY_MADNESS_MODE},
                                    {"FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE",
                                     BG::GenModes::FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE}});
  // Field rules see one value at a time, which is enough to keep both DevDiv settings above zero
  // and bossWaveInterval at 1 or more. Whether the herd thins to nothing at some wave depends on
  // several settings at once, so that is left to CheckLoaded, which gets the whole component.
  r.Component<GA>("GenerationAlgorithm")
      .Field("zps_dps", &GA::zps_dps)
      .Field("speed_dps", &GA::speed_dps)
      .Field("crack_dps", &GA::crack_dps)
      .Field("crackDevDiv", &GA::crackDevDiv, AboveAtMost(0.0f, 1e6f))
      .Field("fallingDiff_dps", &GA::fallingDiff_dps)
      .Field("fallingSpeed_dps", &GA::fallingSpeed_dps)
      .Field("fallingDevDiv", &GA::fallingDevDiv, AboveAtMost(0.0f, 1e6f))
      .Field("goovakOnlyBoss", &GA::goovakOnlyBoss)
      .Field("firstBossWave", &GA::firstBossWave)
      .Field("bossWaveInterval", &GA::bossWaveInterval, Between(1, VB::MAX_WAVES))
      .Field("bossDecreaseZPS", &GA::bossDecreaseZPS)
      .Field("bossDecreaseSpeed", &GA::bossDecreaseSpeed)
      .Field("goovakOverride", &GA::goovakOverride)
      .Field("bossMusix", &GA::bossMusix)
      .Field("beforeBossFadeTime", &GA::beforeBossFadeTime)
      .SceneCheck(&GA::CheckLoaded);

  // The active and remaining settings come with the Generator base and are not repeated here.
  r.Component<BG>("BorvakGenerator")
      .Base<Generator>()
      .Field("ga", &BG::ga)
      .Field("borvakTemplate", &BG::borvakTemplate)
      .Field("borvakDefaultAnimator", &BG::borvakDefaultAnimator)
      .Field("maxPregenBorvaks", &BG::maxPregenBorvaks, PREGEN)
      .Field("borvakStart", &BG::borvakStart)
      .Field("firstGenScale", &BG::firstGenScale);
  // Has no fields of its own: it asks for interval, spread and timing through virtual methods, and
  // each subclass answers from its own members. The INTERVAL and SPREAD rules are therefore bound
  // on those subclasses.
  r.Component<IntervalGenerator>("IntervalGenerator").Base<Generator>();
  using STG = SingleTemplateGenerator;
  // The member carries a trailing underscore because template is a C++ keyword; the data uses the
  // plain word.
  r.Component<STG>("SingleTemplateGenerator")
      .Base<IntervalGenerator>()
      .Field("template", &STG::template_)
      .Field("startPoint", &STG::startPoint)
      .Field("secsBtwn", &STG::secsBtwn, INTERVAL)
      .Field("maxDev", &STG::maxDev, SPREAD)
      .Field("randTime", &STG::randTime)
      .Field("pregenNum", &STG::pregenNum, PREGEN);
  // Adds no settings to its base; it differs in its spawn kind and in switching itself off when it
  // has no template.
  r.Component<GenericGenerator>("GenericGenerator").Base<STG>();
  // Sits directly on IntervalGenerator, so it binds its own interval, spread and pregeneration
  // members, under the same three rules as the single-template generators.
  r.Component<RockGenerator>("RockGenerator")
      .Base<IntervalGenerator>()
      .Field("m_RockTemplates", &RockGenerator::m_RockTemplates)
      .Field("m_StartPoint", &RockGenerator::m_StartPoint)
      .Field("m_SecsBtwnRock", &RockGenerator::m_SecsBtwnRock, INTERVAL)
      .Field("m_MaxTimeDev", &RockGenerator::m_MaxTimeDev, SPREAD)
      .Field("m_RandRockTime", &RockGenerator::m_RandRockTime)
      .Field("m_MaxPregenRocks", &RockGenerator::m_MaxPregenRocks, PREGEN)
      .Field("m_firstGenScale", &RockGenerator::m_firstGenScale);
  // An abstract class, registered for the two fields that the falling and splatter generators
  // share. The fallingSpeed given here is only a starting value, since ConfigureDifficulty
  // overwrites it.
  r.Component<LaneDropGenerator>("LaneDropGenerator")
      .Base<STG>()
      .Field("firstGenScale", &LaneDropGenerator::firstGenScale)
      .Field("fallingSpeed", &LaneDropGenerator::fallingSpeed);
  r.Component<FallingGenerator>("FallingGenerator").Base<LaneDropGenerator>();
  r.Component<SplatterGenerator>("SplatterGenerator").Base<LaneDropGenerator>();
  // The check needs three fields together: an interval of 10 with a spread of 10 is refused while
  // randPickupTime is on and accepted while it is off.
  r.Component<PickupGenerator>("PickupGenerator")
      .Base<IntervalGenerator>()
      .Field("yStartingPoint", &PickupGenerator::yStartingPoint)
      .Field("secsBtwnPickup", &PickupGenerator::secsBtwnPickup, INTERVAL)
      .Field("maxTimeDev", &PickupGenerator::maxTimeDev, SPREAD)
      .Field("randPickupTime", &PickupGenerator::randPickupTime)
      .Field("maxPregenPickups", &PickupGenerator::maxPregenPickups, PREGEN)
      .Field("immediateGen", &PickupGenerator::immediateGen)
      .Field("pickups", &PickupGenerator::pickups)
      .Field("relativeProb", &PickupGenerator::relativeProb)
      .Check(SpreadBelowInterval<PickupGenerator>("secsBtwnPickup", "maxTimeDev", &PickupGenerator::randPickupTime,
                                                  &PickupGenerator::secsBtwnPickup, &PickupGenerator::maxTimeDev));

  using CG = CreatureGenerator;
  // Range is nested in CreatureGenerator, and the dotted name keeps it apart from other records
  // that might be called Range.
  r.Record<CG::Range>("CreatureGenerator.Range").Field("min", &CG::Range::min).Field("max", &CG::Range::max);
  // Only the positions are bound here. The template, pregeneration and timing members also live in
  // CreatureGenerator, but each kind below binds them under its own names; binding them here too
  // would give the data two names for one member.
  r.Component<CG>("CreatureGenerator")
      .Base<Generator>()
      .Field("yPosition", &CG::yPosition)
      .Field("leftPosition", &CG::leftPosition)
      .Field("rightPosition", &CG::rightPosition);
  // The same settings under each kind's own names.
  r.Component<BirdGenerator>("BirdGenerator")
      .Base<CG>()
      .Field("birdTemplate", &CG::creatureTemplate)
      .Field("maxPregenBirds", &CG::maxPregen, PREGEN)
      .Field("secBtwnBirds", &CG::secBtwn, INTERVAL)
      .Field("randomBirdTiming", &CG::randomTiming)
      .Field("maxSecBtwnBirdRand", &CG::maxSecBtwnRand, SPREAD)
      .Check(CreatureSpread<BirdGenerator>("secBtwnBirds", "maxSecBtwnBirdRand"));
  // The strings given to CreatureSpread serve only the error message. The compiler does not
  // compare them with the field names above, so rename both together.
  r.Component<FluffGenerator>("FluffGenerator")
      .Base<CG>()
      .Field("fluffTemplate", &CG::creatureTemplate)
      .Field("maxPregenFluff", &CG::maxPregen, PREGEN)
      .Field("secBtwnFluffs", &CG::secBtwn, INTERVAL)
      .Field("randomFluffTiming", &CG::randomTiming)
      .Field("maxSecBtwnFluffRand", &CG::maxSecBtwnRand, SPREAD)
      .Check(CreatureSpread<FluffGenerator>("secBtwnFluffs", "maxSecBtwnFluffRand"));
  // With randomSpookTiming on, 4 for both secBtwnSpooks and maxSecBtwnSpookRand is refused, and
  // the message names these two fields.
  r.Component<SpookGenerator>("SpookGenerator")
      .Base<CG>()
      .Field("spookTemplate", &CG::creatureTemplate)
      .Field("maxPregenSpooks", &CG::maxPregen, PREGEN)
      .Field("secBtwnSpooks", &CG::secBtwn, INTERVAL)
      .Field("randomSpookTiming", &CG::randomTiming)
      .Field("maxSecBtwnSpookRand", &CG::maxSecBtwnRand, SPREAD)
      .Check(CreatureSpread<SpookGenerator>("secBtwnSpooks", "maxSecBtwnSpookRand"));

  // A frameLatency of zero or less is accepted and means that no lane is ever scanned, as OnStep
  // returns at once.
  r.Component<IncomingManager>("IncomingManager")
      .Base<ObjectPool>()
      .Field("indicator", &IncomingManager::indicator)
      .Field("maxPregenIndicators", &IncomingManager::maxPregenIndicators, PREGEN)
      .Field("topOffset", &IncomingManager::topOffset)
      .Field("frameLatency", &IncomingManager::frameLatency)
      .Field("warnDistance", &IncomingManager::warnDistance)
      .Field("warnOffset", &IncomingManager::warnOffset);
  // The animation reaches EndOfAnimation by this string. If the two stop matching, a finished
  // warning is not handed back and its lane stays marked as indicating.
  r.Component<Indicator>("Indicator")
      .Field("_anim", &Indicator::_anim)
      .Op("EndOfAnimation", &Indicator::EndOfAnimation);
}

}  // namespace borvak
